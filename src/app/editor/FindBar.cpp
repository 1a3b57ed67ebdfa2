// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/PaletteTone.h"

namespace {

// Builds a search bar for a text pane and carries out its searches and replacements on that pane's
// document. Buttons and the Enter key lead to the same methods: Find moves the pane's selection to
// a match, ReplaceCurrent works on that selection and then searches on, and ReplaceAll walks the
// document from its start. The pane's selection is thus the one record of the current match, and
// the user may move it between two calls. Outcomes are reported through SetStatus, which also
// colours the find field.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Text) {
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setAutoDefault(false);
    // A click leaves the focus in the text field, so Enter pressed after it still searches or
    // replaces according to that field.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

TFindBar::TFindBar(QPlainTextEdit& Target, bool CanReplace, QWidget* Parent)
    : QWidget(Parent), target_(Target), canReplace_(CanReplace) {
    // The bar takes the width the pane has: shown, it never widens the window.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
    auto* findRow = new QWidget(this);
    auto* findLayout = new QHBoxLayout(findRow);
    findLayout->setContentsMargins(2, 1, 2, 1);
    auto* findLabel = new QLabel(tr("Find:"), findRow);
    findLayout->addWidget(findLabel);
    findText_ = new QLineEdit(findRow);
    findLabel->setBuddy(findText_);
    findText_->setToolTip(tr("The text to find; Enter finds the next"));
    findText_->setObjectName(QStringLiteral("findText"));
    findText_->setMinimumWidth(120);
    findLayout->addWidget(findText_, 1);
    // The two options and the status stand in the find row where it is wide enough, else in a row
    // of their own.
    options_ = new QWidget(this);
    options_->setObjectName(QStringLiteral("findOptions"));
    auto* optionsLayout = new QHBoxLayout(options_);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    matchCase_ = new QCheckBox(tr("Match case"), options_);
    matchCase_->setObjectName(QStringLiteral("matchCase"));
    optionsLayout->addWidget(matchCase_);
    wholeWord_ = new QCheckBox(tr("Whole word"), options_);
    wholeWord_->setObjectName(QStringLiteral("wholeWord"));
    matchCase_->setToolTip(tr("Capitals and small letters must match"));
    wholeWord_->setToolTip(tr("Only matches that are whole words"));
    optionsLayout->addWidget(wholeWord_);
    findLayout->addWidget(options_);
    for (QWidget* option : {static_cast<QWidget*>(matchCase_), static_cast<QWidget*>(wholeWord_)})
        option->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPushButton* previous = Button(findRow, "findPrevious", tr("Previous"));
    QPushButton* next = Button(findRow, "findNext", tr("Next"));
    previous->setToolTip(tr("The match before the caret (Shift+F3)"));
    next->setToolTip(tr("The match after the caret (F3)"));
    findLayout->addWidget(previous);
    findLayout->addWidget(next);
    // The status goes with the options, so a narrow bar keeps its field and buttons whole.
    status_ = new QLabel(options_);
    status_->setObjectName(QStringLiteral("findStatus"));
    status_->setAccessibleName(tr("Find status"));
    status_->setTextFormat(Qt::PlainText);
    // Its text never widens the bar (the window's face reports very wide characters).
    status_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The fixed width also keeps the sum in FitRows steady while the status changes: a text 90
    // pixels wide gives 98, and one 150 wide is capped at 140.
    status_->setFixedWidth(std::min(140, status_->fontMetrics().horizontalAdvance(tr("Wrapped round")) + 8));
    static_cast<QHBoxLayout*>(options_->layout())->addWidget(status_);
    auto* close = new QToolButton(findRow);
    close->setObjectName(QStringLiteral("closeFind"));
    close->setText(QStringLiteral("x"));
    close->setToolTip(tr("Close (Escape)"));
    close->setAccessibleName(tr("Close"));
    close->setAutoRaise(true);
    findLayout->addWidget(close);

    replaceRow_ = new QWidget(this);
    auto* replaceLayout = new QHBoxLayout(replaceRow_);
    replaceLayout->setContentsMargins(2, 1, 2, 1);
    auto* replaceLabel = new QLabel(tr("Replace:"), replaceRow_);
    replaceLayout->addWidget(replaceLabel);
    replaceText_ = new QLineEdit(replaceRow_);
    replaceLabel->setBuddy(replaceText_);
    replaceText_->setToolTip(tr("The text a match is replaced with"));
    replaceText_->setObjectName(QStringLiteral("replaceText"));
    replaceText_->setMinimumWidth(120);
    replaceLayout->addWidget(replaceText_, 1);
    QPushButton* replace = Button(replaceRow_, "replaceOne", tr("Replace"));
    QPushButton* replaceAll = Button(replaceRow_, "replaceAll", tr("Replace All"));
    replace->setToolTip(tr("Replace the selected match and find the next"));
    replaceAll->setToolTip(tr("Replace every match in one step of undo"));
    replaceLayout->addWidget(replace);
    replaceLayout->addWidget(replaceAll);
    replaceRow_->hide();

    // A row of its own for the options when the find row is too narrow to hold them.
    optionsRow_ = new QWidget(this);
    optionsRow_->setObjectName(QStringLiteral("findOptionsRow"));
    auto* optionsRowLayout = new QHBoxLayout(optionsRow_);
    optionsRowLayout->setContentsMargins(2, 0, 2, 1);
    optionsRowLayout->addStretch(1);
    // Hidden because the options start in the find row; FitRows shows this row just while it holds
    // them.
    optionsRow_->hide();

    findRow_ = findRow;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(findRow);
    layout->addWidget(optionsRow_);
    layout->addWidget(replaceRow_);
    // A label with the same "Find:" width keeps the two fields aligned.
    findRow->layout()->itemAt(0)->widget()->setMinimumWidth(replaceRow_->layout()->itemAt(0)->widget()->sizeHint().width());

    connect(next, &QPushButton::clicked, this, &TFindBar::FindNext);
    connect(previous, &QPushButton::clicked, this, &TFindBar::FindPrevious);
    connect(replace, &QPushButton::clicked, this, &TFindBar::ReplaceCurrent);
    connect(replaceAll, &QPushButton::clicked, this, &TFindBar::ReplaceAll);
    connect(close, &QToolButton::clicked, this, &TFindBar::Close);
    // textEdited comes from typing, not from setText, so SetFindText leaves the status as it is
    // and OpenFind has to clear it itself.
    connect(findText_, &QLineEdit::textEdited, this, [this] { SetStatus(QString()); });
    hide();
}

void TFindBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FitRows();
}

void TFindBar::FitRows() {
    // The find row's least width with the options in it, whichever row holds them now.
    auto* findLayout = static_cast<QHBoxLayout*>(findRow_->layout());
    const bool inFindRow = options_->parentWidget() == findRow_;
    int needed = findLayout->minimumSize().width();
    // While the options are in the other row, the find row's minimum lacks them, so their width
    // and one more gap are added: 300 + 250 + 6 makes 556, and a bar 500 wide keeps them below.
    if (!inFindRow) needed += options_->sizeHint().width() + findLayout->spacing();
    const bool fits = width() >= needed;
    // When the options already stand in the right row, a resize moves nothing.
    if (fits == inFindRow) return;
    auto* rowLayout = static_cast<QHBoxLayout*>(optionsRow_->layout());
    if (fits) {
        rowLayout->removeWidget(options_);
        options_->setParent(findRow_);
        // After the find text, before the buttons.
        findLayout->insertWidget(2, options_);
    } else {
        findLayout->removeWidget(options_);
        options_->setParent(optionsRow_);
        // Index 0 puts them before the stretch, so they stay at the left.
        rowLayout->insertWidget(0, options_);
    }
    // setParent hides a widget, so the options must be shown again after the move.
    options_->show();
    optionsRow_->setVisible(!fits);
}

// A selection that spans lines, or none at all, leaves the earlier find text in place. Both ends
// are tested against the caret's line: a line of five letters that starts at 10 holds the
// positions 10 to 15, so a selection from 12 to 15 is taken and one from 12 to 16 is not.
void TFindBar::OpenFind() {
    const QTextCursor cursor = target_.textCursor();
    if (cursor.hasSelection() && cursor.block().contains(cursor.selectionStart()) &&
        cursor.block().contains(cursor.selectionEnd()))
        findText_->setText(cursor.selectedText());
    replaceRow_->hide();
    SetStatus(QString());
    show();
    findText_->setFocus(Qt::ShortcutFocusReason);
    findText_->selectAll();
}

// OpenFind hides the replacement row, so the row must be shown after that call, not before.
void TFindBar::OpenReplace() {
    OpenFind();
    replaceRow_->setVisible(canReplace_);
}

void TFindBar::Close() {
    hide();
    target_.setFocus(Qt::OtherFocusReason);
}

QString TFindBar::FindText() const { return findText_->text(); }
void TFindBar::SetFindText(const QString& Text) { findText_->setText(Text); }
QString TFindBar::ReplaceText() const { return replaceText_->text(); }
void TFindBar::SetReplaceText(const QString& Text) { replaceText_->setText(Text); }
bool TFindBar::MatchCase() const { return matchCase_->isChecked(); }
void TFindBar::SetMatchCase(bool On) { matchCase_->setChecked(On); }
bool TFindBar::WholeWord() const { return wholeWord_->isChecked(); }
void TFindBar::SetWholeWord(bool On) { wholeWord_->setChecked(On); }
QString TFindBar::Status() const { return status_->text(); }

// The field is coloured when the text equals the translated "Not found", so callers must pass
// exactly that string; with another text the empty style sheet takes the colour away.
void TFindBar::SetStatus(const QString& Text) {
    status_->setText(Text);
    const QString notFound = ForPalette(palette(), QColor(0xff, 0xd0, 0xd0), QColor(0x6e, 0x24, 0x24)).name();
    findText_->setStyleSheet(Text == tr("Not found") ? QStringLiteral("background: ") + notFound : QString());
}

bool TFindBar::FindNext() { return Find(false); }
bool TFindBar::FindPrevious() { return Find(true); }

// Searches from the caret or, with a selection, from beyond it, so repeated calls step from match
// to match. With X sought forward from the start of aXaXa, the calls select 1 to 2, then 3 to 4,
// then wrap to 1 to 2 again. An empty find text gives false and leaves the status alone.
bool TFindBar::Find(bool Backward) {
    const QString text = findText_->text();
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (Backward) flags |= QTextDocument::FindBackward;
    if (MatchCase()) flags |= QTextDocument::FindCaseSensitively;
    if (WholeWord()) flags |= QTextDocument::FindWholeWords;
    QTextDocument* document = target_.document();
    const QTextCursor from = target_.textCursor();
    QTextCursor found = document->find(text, from, flags);
    bool wrapped = false;
    if (found.isNull()) {
        // A new cursor stands at the document's start, which suits a forward search; a backward
        // one must begin at the end. A sole match that is already selected is found again here and
        // counts as wrapped.
        QTextCursor edge(document);
        if (Backward) edge.movePosition(QTextCursor::End);
        found = document->find(text, edge, flags);
        wrapped = true;
    }
    if (found.isNull()) {
        SetStatus(tr("Not found"));
        return false;
    }
    target_.setTextCursor(found);
    target_.ensureCursorVisible();
    SetStatus(wrapped ? tr("Wrapped round") : QString());
    return true;
}

// Repeats the search from the selection's start and compares both ends, so the two options count
// just as in Find. With ab sought, a selection from 4 to 6 over ab passes and one from 4 to 7 does
// not; with whole word on, the sin in asin fails too.
bool TFindBar::SelectionMatches() const {
    const QTextCursor cursor = target_.textCursor();
    if (!cursor.hasSelection()) return false;
    // The match the bar itself would find at the selection's start.
    QTextCursor start(target_.document());
    start.setPosition(cursor.selectionStart());
    QTextDocument::FindFlags flags;
    if (MatchCase()) flags |= QTextDocument::FindCaseSensitively;
    if (WholeWord()) flags |= QTextDocument::FindWholeWords;
    const QTextCursor found = target_.document()->find(findText_->text(), start, flags);
    return !found.isNull() && found.selectionStart() == cursor.selectionStart() &&
           found.selectionEnd() == cursor.selectionEnd();
}

// True means that text was replaced or, when no match was selected, that one was found and nothing
// changed yet. After a replacement the outcome of the next search shows in the status alone.
bool TFindBar::ReplaceCurrent() {
    // Read-only stops the user's typing but not edits through a QTextCursor, so it is tested here.
    if (!canReplace_ || target_.isReadOnly() || findText_->text().isEmpty()) return false;
    if (!SelectionMatches()) return FindNext();
    QTextCursor cursor = target_.textCursor();
    // insertText replaces the selection and leaves the cursor behind the new text; handing that
    // cursor to the pane makes the next search start there, not inside the replacement.
    cursor.insertText(replaceText_->text());
    target_.setTextCursor(cursor);
    FindNext();
    return true;
}

int TFindBar::ReplaceAll() {
    const QString text = findText_->text();
    if (!canReplace_ || target_.isReadOnly() || text.isEmpty()) return 0;
    QTextDocument::FindFlags flags;
    if (MatchCase()) flags |= QTextDocument::FindCaseSensitively;
    if (WholeWord()) flags |= QTextDocument::FindWholeWords;
    QTextDocument* document = target_.document();
    QTextCursor edit(document);
    int count = 0;
    QTextCursor from(document);
    // The search goes on after each inserted text, so a replacement holding the find text ends.
    for (QTextCursor found = document->find(text, from, flags); !found.isNull();
         found = document->find(text, from, flags)) {
        // The undo block is opened at the first match, so a search without a match opens none; the
        // matching endEditBlock depends on the same count.
        if (count == 0) edit.beginEditBlock();
        edit.setPosition(found.selectionStart());
        edit.setPosition(found.selectionEnd(), QTextCursor::KeepAnchor);
        edit.insertText(replaceText_->text());
        // With x replaced by xx in "x x", the search resumes at 2 after the first change, finds
        // the second x at 3 and ends with "xx xx" and a count of 2.
        from = edit;
        ++count;
    }
    if (count > 0) {
        edit.endEditBlock();
        target_.setTextCursor(edit);
    }
    SetStatus(count > 0 ? tr("%1 replaced").arg(count) : tr("Not found"));
    return count;
}

// Receives the keys that the focused child leaves unhandled. Enter in the replacement field
// replaces; elsewhere it searches forward, or backward with Shift. Handled keys return without
// calling the base class, so they do not travel on to the parent widget.
void TFindBar::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Escape:
        Close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (replaceText_->hasFocus() && canReplace_)
            ReplaceCurrent();
        else
            Find(Event->modifiers() & Qt::ShiftModifier);
        return;
    default:
        QWidget::keyPressEvent(Event);
    }
}
