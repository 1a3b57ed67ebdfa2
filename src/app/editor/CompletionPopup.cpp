// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CompletionPopup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>

#include "editor/CompletionItemDelegate.h"
#include "editor/CompletionWords.h"
#include "editor/ProgramHighlighter.h"

namespace {

// Offers words that complete the name before the editor's caret and puts the chosen one in its
// place. As the editor's key hook it gets a key twice: KeyBefore lets the open list take it, and
// KeyAfter, once the text has changed, works out the prefix again and opens, refilters or closes
// the list. ShowFor does the filtering and placing, while Accept and a click both end in Insert.
// The flag chosen_ records whether the user has moved within the list, which decides what Enter
// does.
constexpr int KindRole = Qt::UserRole + 1;

bool InName(QChar C) { return C.isLetterOrNumber() || C == QLatin1Char('_'); }

}  // namespace

TCompletionPopup::TCompletionPopup(TCodeEditor& Editor)
    : QObject(&Editor), editor_(Editor), model_(new QStandardItemModel(this)) {
    setObjectName(QStringLiteral("completion"));
    completer_ = new QCompleter(model_, this);
    completer_->setWidget(&editor_);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    // A promise to QCompleter, which then searches the rows by halving: CompletionWords has to
    // deliver them in case-insensitive order, or matches are missed.
    completer_->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    completer_->setWrapAround(false);
    completer_->setMaxVisibleItems(10);
    completer_->popup()->setObjectName(QStringLiteral("completionList"));
    completer_->popup()->setItemDelegate(new TCompletionItemDelegate(completer_->popup()));
    completer_->popup()->setAccessibleName(tr("Completion"));
    completer_->popup()->setAccessibleDescription(tr("Words that complete the name before the caret"));
    // A click in the list takes the word as Tab would.
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& Index) { Insert(Index.data().toString()); });
    // ShowFor selects the first row itself while showing_ is set; that must not count as the
    // user's choice, or Enter would take a word nobody picked.
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::highlighted), this, [this](const QModelIndex&) {
        if (!showing_) chosen_ = true;
    });
    Rebuild();
    editor_.SetKeyHook(this);
}

void TCompletionPopup::SetVariables(const QStringList& Names) {
    if (Names == variables_) return;
    variables_ = Names;
    Rebuild();
}

void TCompletionPopup::Rebuild() {
    model_->clear();
    // Added at once: the list of a run that left many variables is built in one step.
    QList<QStandardItem*> items;
    for (const TCompletionWord& word : CompletionWords(variables_)) {
        auto* item = new QStandardItem(word.Text);
        item->setToolTip(word.Hint);
        item->setData(word.Kind, KindRole);
        item->setEditable(false);
        items.append(item);
    }
    // The model takes ownership of the items here, and the clear() of the next rebuild deletes
    // them.
    model_->invisibleRootItem()->appendRows(items);
}

QStringList TCompletionPopup::Words() const {
    QStringList words;
    for (int row = 0; row < model_->rowCount(); ++row) words << model_->item(row)->text();
    return words;
}

bool TCompletionPopup::IsOpen() const { return completer_->popup()->isVisible(); }

QStringList TCompletionPopup::Offered() const {
    QStringList words;
    if (!IsOpen()) return words;
    const QAbstractItemModel* shown = completer_->completionModel();
    for (int row = 0; row < shown->rowCount(); ++row) words << shown->index(row, 0).data().toString();
    return words;
}

// Walks back from the caret over name characters. In "x = ab" with the caret at 6, Start becomes 4
// and the result is "ab". An empty string means no name stands there; nullopt means the run begins
// with a digit. Start is set in both cases.
std::optional<QString> TCompletionPopup::PrefixBeforeCaret(qsizetype* Start) const {
    const QTextCursor cursor = editor_.textCursor();
    const QString line = cursor.block().text();
    const qsizetype end = cursor.positionInBlock();
    qsizetype start = end;
    // A caret beyond the end of its line stands after blanks, not after a name.
    if (editor_.CaretColumn() == end)
        while (start > 0 && InName(line[start - 1])) --start;
    if (Start) *Start = start;
    // A name starts with a letter or an underscore: "2e" is a number being typed.
    if (start < end && line[start].isDigit()) return std::nullopt;
    return line.mid(start, end - start);
}

bool TCompletionPopup::CaretInComment() const {
    const QTextCursor cursor = editor_.textCursor();
    return TProgramHighlighter::IsInComment(cursor.block().text(),
                                            TProgramHighlighter::StartsInBlockComment(cursor.block()),
                                            cursor.positionInBlock());
}

// Opening on request has no minimum length: an empty prefix passes and lists every word.
void TCompletionPopup::Open() {
    if (editor_.isReadOnly() || CaretInComment()) return;
    if (const auto prefix = PrefixBeforeCaret()) ShowFor(*prefix);
}

void TCompletionPopup::Close() { completer_->popup()->hide(); }

void TCompletionPopup::ShowFor(const QString& Prefix) {
    completer_->setCompletionPrefix(Prefix);
    QAbstractItemModel* shown = completer_->completionModel();
    const int count = shown->rowCount();
    // Nothing to offer, or the name is already written out in full.
    if (count == 0 ||
        (count == 1 && !Prefix.isEmpty() && shown->index(0, 0).data().toString().compare(Prefix, Qt::CaseInsensitive) == 0)) {
        Close();
        return;
    }
    QAbstractItemView* list = completer_->popup();
    // In the editor's face and size, as it zooms.
    list->setFont(editor_.font());
    chosen_ = false;
    // Set around both the selection and complete(), so that highlights raised by either leave
    // chosen_ false.
    showing_ = true;
    list->setCurrentIndex(shown->index(0, 0));
    // Under the start of the name being completed.
    QTextCursor wordStart = editor_.textCursor();
    wordStart.setPosition(wordStart.position() - static_cast<int>(Prefix.size()));
    QRect at = editor_.cursorRect(wordStart);
    // cursorRect counts from the viewport, but complete() expects coordinates of the editor
    // widget, whose gutter shifts the viewport.
    at.translate(editor_.viewport()->pos());
    at.setWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 8);
    completer_->complete(at);
    showing_ = false;
}

// False means that nothing was inserted, and KeyBefore then passes the key on to the editor. The
// row is read before the list closes; without a current row the first one is taken.
bool TCompletionPopup::Accept() {
    if (!IsOpen()) return false;
    QModelIndex chosen = completer_->popup()->currentIndex();
    if (!chosen.isValid()) chosen = completer_->completionModel()->index(0, 0);
    Close();
    if (!chosen.isValid()) return false;
    Insert(chosen.data().toString());
    return true;
}

void TCompletionPopup::Insert(const QString& Word) {
    Close();
    qsizetype start = 0;
    if (!PrefixBeforeCaret(&start)) return;
    QTextCursor cursor = editor_.textCursor();
    cursor.beginEditBlock();
    cursor.clearSelection();
    // Selects from the caret back to the start of the name, so insertText replaces what was typed,
    // including its case. With "y = si" the "si" goes, and the word is written from column 4.
    cursor.setPosition(cursor.block().position() + static_cast<int>(start), QTextCursor::KeepAnchor);
    QString text = Word;
    const QList<QStandardItem*> found = model_->findItems(Word);
    const bool function = !found.isEmpty() && found.first()->data(KindRole).toInt() == TCompletionWord::Function;
    // A function comes with its opening bracket, so its hint shows at once.
    const QString line = cursor.block().text();
    // Asked of the editor's own cursor, as the local one has already moved to the start of the
    // name. If a bracket already follows the caret, no second one is added.
    const qsizetype after = editor_.textCursor().positionInBlock();
    if (function && !(after < line.size() && line[after] == QLatin1Char('('))) text += QLatin1Char('(');
    cursor.insertText(text);
    cursor.endEditBlock();
    editor_.setTextCursor(cursor);
}

// Returning true keeps the key from the editor. The keypad flag is masked out, so Enter on the
// keypad works like Return.
bool TCompletionPopup::KeyBefore(QKeyEvent* Event) {
    if (!IsOpen()) return false;
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (modifiers != Qt::NoModifier) return false;
    QAbstractItemView* list = completer_->popup();
    switch (Event->key()) {
    case Qt::Key_Tab:
        return Accept();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter takes a word only after the user has moved in the list; otherwise the list closes
        // and the editor still gets its line break.
        if (chosen_) return Accept();
        Close();
        return false;
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Reached only when the key is sent to the editor; the shown list moves itself.
        const int rows = completer_->completionModel()->rowCount();
        // Stops at both ends instead of wrapping: with 5 rows, Down on row 4 stays at 4. Without a
        // current row (-1), either key lands on row 0.
        const int row = std::clamp(list->currentIndex().row() + (Event->key() == Qt::Key_Up ? -1 : 1), 0, rows - 1);
        list->setCurrentIndex(completer_->completionModel()->index(row, 0));
        chosen_ = true;
        return true;
    }
    default:
        return false;
    }
}

// Runs after the editor has handled the key, so the caret and line read here already include the
// change.
void TCompletionPopup::KeyAfter(QKeyEvent* Event) {
    const Qt::KeyboardModifiers modifiers = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const QString text = Event->text();
    const bool typed = modifiers == Qt::NoModifier && !text.isEmpty() && text.at(0).isPrint();
    const bool erased = modifiers == Qt::NoModifier && (Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Delete);
    if (!typed && !erased) {
        // Shift alone leaves the list open, since it is pressed on the way to a capital letter;
        // other keys that neither type nor erase close it.
        if (IsOpen() && Event->key() != Qt::Key_Shift) Close();
        return;
    }
    if (CaretInComment()) {
        Close();
        return;
    }
    const QString prefix = PrefixBeforeCaret().value_or(QString());
    const bool nameTyped = typed && InName(text.at(text.size() - 1));
    // A closed list opens only when a name character was typed and the prefix has reached
    // TypedLength, so erasing never opens it. An open one stays for as long as a prefix is left,
    // even a shorter one.
    if (prefix.isEmpty() || (!IsOpen() && (!nameTyped || prefix.size() < TypedLength))) {
        Close();
        return;
    }
    ShowFor(prefix);
}
