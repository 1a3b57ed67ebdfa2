// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CodeEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include "editor/LineMarks.h"

// The gutter paints through its editor, which knows the blocks and their places.
class TEditorGutter : public QWidget {
public:
    explicit TEditorGutter(TCodeEditor* Editor) : QWidget(Editor), editor_(Editor) {}
    QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* Event) override { editor_->PaintGutter(Event); }
    void mousePressEvent(QMouseEvent* Event) override {
        // A click in the gutter leaves the keyboard with the text, so typing goes on there.
        editor_->setFocus(Qt::MouseFocusReason);
        const int block = editor_->BlockAtY(Event->position().toPoint().y());
        // BlockAtY gives -1 below the last line, and such a click sends no signal.
        if (block >= 0) emit editor_->GutterClicked(block);
    }
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(Event);
            // A tip still open from another line is hidden when this line has no error note. The
            // event counts as handled either way.
            if (!editor_->ShowGutterTip(help->pos(), help->globalPos())) QToolTip::hideText();
            return true;
        }
        return QWidget::event(Event);
    }

private:
    TCodeEditor* editor_;
};

namespace {

// Qt keeps every undo command of a document; past this many the history is dropped so that a long
// editing session cannot grow it without bound. Only the last MaxUndo steps are ever offered.
constexpr int KeptUndoCommands = 10000;
// A replacement of the whole text is undoable up to this many characters, old and new text together.
constexpr qsizetype LongestUndoableReplacement = 16 * 1024 * 1024;

// Gives 0 to 9, or -1 for a key that is no digit. The index in the table is the digit itself:
// Key_At stands at index 2, so Shift+2 gives 2 on a US layout.
int DigitOfKey(const QKeyEvent* Event) {
    const int key = Event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    // With Shift held, a US layout reports the symbol on the digit key.
    static const int shifted[10] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,
                                    Qt::Key_NumberSign, Qt::Key_Dollar,     Qt::Key_Percent,
                                    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,
                                    Qt::Key_ParenLeft};
    for (int digit = 0; digit < 10; ++digit)
        if (key == shifted[digit]) return digit;
    return -1;
}

QString LeadingBlanks(const QString& Line) {
    int count = 0;
    while (count < Line.size() && (Line[count] == ' ' || Line[count] == '\t')) ++count;
    return Line.left(count);
}

}  // namespace

TCodeEditor::TCodeEditor(QWidget* Parent)
    : QPlainTextEdit(Parent), gutter_(new TEditorGutter(this)), marks_(new TLineMarks(*document(), this)) {
    connect(marks_, &TLineMarks::Changed, gutter_, qOverload<>(&QWidget::update));
    // An error mark tells about the text as it was run; any edit makes it stale.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int Removed, int Added) {
        if (Removed > 0 || Added > 0) ClearErrorMarks();
    });
    gutterColor_ = palette().color(QPalette::Button);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setOverwriteMode(false);
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEditor::UpdateGutter);
    connect(this, &QPlainTextEdit::blockCountChanged, gutter_, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // The extra columns past a line's end mean something only while the caret stands at that
        // end, so a caret moved elsewhere by any route drops them.
        if (virtualExtra_ > 0 && !textCursor().atBlockEnd()) ResetVirtualColumn();
        emit CaretStateChanged();
    });
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        if (document()->availableUndoSteps() > KeptUndoCommands) document()->clearUndoRedoStacks();
        // This count limits what UndoStep offers, apart from the document's own longer history:
        // with maxUndo_ at 100, the 101st edit leaves it at 100. Clearing the stacks above does
        // not reset it, which is why UndoStep also asks the document whether an undo is available.
        undoDepth_ = std::min(undoDepth_ + 1, maxUndo_);
        redoDepth_ = 0;
    });
    // Any change of the text clears the flag, so SetLines and ReplaceLines must set it after they
    // have put their text in.
    connect(document(), &QTextDocument::contentsChanged, this, [this] { noLines_ = false; });
    setViewportMargins(gutterWidth_, 0, 0, 0);
}

void TCodeEditor::SetGutterWidth(int Width) {
    gutterWidth_ = Width;
    setViewportMargins(gutterWidth_, 0, 0, 0);
    // The widget's size has not changed, so Qt need not send a resize. The null event makes
    // resizeEvent skip the base class and only place the gutter anew.
    resizeEvent(nullptr);
}

void TCodeEditor::SetGutterColor(const QColor& Color) {
    gutterColor_ = Color;
    gutter_->update();
}

void TCodeEditor::SetLineNumbers(bool On) {
    lineNumbers_ = On;
    gutter_->update();
}

void TCodeEditor::SetLeadingZeros(bool On) {
    leadingZeros_ = On;
    gutter_->update();
}

void TCodeEditor::SetZeroStart(bool On) {
    zeroStart_ = On;
    gutter_->update();
}

void TCodeEditor::SetWantTabs(bool On) {
    wantTabs_ = On;
    // Qt's setting is kept the opposite of wantTabs_, which HandleKey and focusNextPrevChild read.
    setTabChangesFocus(!On);
}

void TCodeEditor::SetMaxUndo(int Steps) {
    // A negative number counts as 0, which leaves UndoStep nothing to undo. Lowering the limit
    // cuts the steps on offer at once; raising it later does not bring them back.
    maxUndo_ = std::max(0, Steps);
    undoDepth_ = std::min(undoDepth_, maxUndo_);
}

QString TCodeEditor::GutterText(int Block) const {
    if (!lineNumbers_) return {};
    const int number = zeroStart_ ? Block : Block + 1;
    return leadingZeros_ ? QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) : QString::number(number);
}

// Gives the line counted from 0, or -1 when Number is outside 0 to 9 or that bookmark is not set.
// Each number has its own mark kind, counted up from FirstBookmark.
int TCodeEditor::Bookmark(int Number) const {
    if (Number < 0 || Number > 9) return -1;
    const QList<int> lines = marks_->LinesOf(TLineMarks::FirstBookmark + Number);
    return lines.isEmpty() ? -1 : lines.first();
}

void TCodeEditor::SetBookmark(int Number) {
    if (Number < 0 || Number > 9) return;
    // The old mark goes first, so that a bookmark number stands on one line at most.
    marks_->RemoveKind(TLineMarks::FirstBookmark + Number);
    marks_->Add(textCursor().blockNumber(), TLineMarks::FirstBookmark + Number);
}

void TCodeEditor::GotoBookmark(int Number) {
    const int block = Bookmark(Number);
    if (block < 0) return;
    GoToLine(block);
}

void TCodeEditor::GoToLine(int Line) {
    const QTextBlock block = document()->findBlockByNumber(Line);
    // A line number outside the text leaves the caret where it is.
    if (!block.isValid()) return;
    ResetVirtualColumn();
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
}

void TCodeEditor::MarkError(int Line, const QString& Message) {
    marks_->Add(Line, TLineMarks::ErrorMark, Message);
    // ClearErrorMarks does nothing without this flag, so it has to be set whenever an error mark
    // is added.
    errorMarks_ = true;
}

// Called on every edit: the lines are looked through only when a mark may be there.
void TCodeEditor::ClearErrorMarks() {
    if (!errorMarks_) return;
    errorMarks_ = false;
    marks_->RemoveKind(TLineMarks::ErrorMark);
}

bool TCodeEditor::ShowGutterTip(const QPoint& At, const QPoint& GlobalAt) {
    // Only the height matters, so x is 0. The gutter's y can be used for the viewport as it is,
    // because the viewport has a margin only on the left and both start at the same top.
    const QTextBlock block = cursorForPosition(QPoint(0, At.y())).block();
    const QString note = TLineMarks::MarksOf(block).value(TLineMarks::ErrorMark);
    if (note.isEmpty()) return false;
    QToolTip::showText(GlobalAt, note, gutter_);
    return true;
}

QStringList TCodeEditor::Lines() const {
    QStringList lines;
    // An empty document still has one block, so its text alone cannot tell no lines from one empty
    // line. After SetLines with an empty list this gives an empty list; after SetLines with one
    // empty string it gives that one string.
    if (noLines_ && document()->isEmpty()) return lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) lines << block.text();
    return lines;
}

void TCodeEditor::SetLines(const QStringList& NewLines) {
    ResetVirtualColumn();
    setPlainText(NewLines.join(QLatin1Char('\n')));
    // Must follow setPlainText, whose change signal clears the flag.
    noLines_ = NewLines.isEmpty();
    // setPlainText drops the document's undo history, so the counts start again from 0 with it.
    undoDepth_ = redoDepth_ = 0;
    // A text loaded whole is the text as it was loaded, unchanged.
    document()->setModified(false);
}

void TCodeEditor::ReplaceLines(const QStringList& NewLines) {
    const QString text = NewLines.join(QLatin1Char('\n'));
    // Past the limit the text is loaded as SetLines does it, and the replacement cannot be undone.
    if (text.size() + document()->characterCount() > LongestUndoableReplacement) {
        SetLines(NewLines);
        return;
    }
    ResetVirtualColumn();
    // The marks belong to lines that are all about to be replaced.
    marks_->Clear();
    QTextCursor cursor(document());
    // The edit block makes removing the old text and inserting the new one a single undo step.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
    noLines_ = NewLines.isEmpty();
    // The insertion leaves this cursor at the end of the text; without the move the editor would
    // jump there.
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

void TCodeEditor::ClearToOneLine() {
    // A list with one empty string, not an empty list, so that Lines gives one line afterwards.
    SetLines({QString()});
}

int TCodeEditor::CaretColumn() const {
    // Counted from 0, with the columns past the line's end: at the end of a line of 3 characters
    // with 4 extra columns this gives 7.
    return textCursor().positionInBlock() + virtualExtra_;
}

void TCodeEditor::UndoStep() {
    if (undoDepth_ == 0 || !document()->isUndoAvailable()) return;
    ResetVirtualColumn();
    // The two counts move against each other, so redoDepth_ tells how many steps RedoStep may
    // repeat until a new edit sets it to 0.
    --undoDepth_;
    ++redoDepth_;
    undo();
}

void TCodeEditor::RedoStep() {
    if (redoDepth_ == 0 || !document()->isRedoAvailable()) return;
    ResetVirtualColumn();
    --redoDepth_;
    ++undoDepth_;
    // Qt reports a redone command as added; keep the counts as they are.
    const int undoDepth = undoDepth_, redoDepth = redoDepth_;
    redo();
    undoDepth_ = undoDepth;
    redoDepth_ = redoDepth;
}

void TCodeEditor::resizeEvent(QResizeEvent* Event) {
    // SetGutterWidth calls this with a null event, which the base class must not get.
    if (Event) QPlainTextEdit::resizeEvent(Event);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), gutterWidth_, area.height()));
}

void TCodeEditor::UpdateGutter(const QRect& Rect, int Dy) {
    // On a scroll the painted pixels are moved and only the strip uncovered is painted anew;
    // otherwise just the rows of the changed part are.
    if (Dy)
        gutter_->scroll(0, Dy);
    else
        gutter_->update(0, Rect.y(), gutter_->width(), Rect.height());
}

// Walks down from the first visible block, in the same vertical coordinates as the text, and stops
// below the part to be painted. In each line the number comes first, then the error bar, then a
// bookmark, and the added painters last, so that they draw on top.
void TCodeEditor::PaintGutter(QPaintEvent* Event) {
    QPainter painter(gutter_);
    painter.fillRect(Event->rect(), gutterColor_);
    painter.setFont(font());
    const int lineHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= Event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // A block above the part to be painted is skipped, but its height is still added below, or
        // the following lines would be drawn too high.
        if (block.isVisible() && top + height >= Event->rect().top()) {
            const int number = block.blockNumber();
            const QString text = GutterText(number);
            if (!text.isEmpty()) {
                painter.setPen(palette().color(QPalette::WindowText));
                painter.drawText(0, top, gutterWidth_ - 4, lineHeight, Qt::AlignRight | Qt::AlignVCenter, text);
            }
            const QMap<int, QString> marks = TLineMarks::MarksOf(block);
            if (marks.contains(TLineMarks::ErrorMark)) {
                // A red bar at the gutter's right edge, beside the line number.
                painter.fillRect(QRect(gutterWidth_ - 4, top, 4, height), QColor(220, 0, 0));
            }
            for (int mark = 0; mark < 10; ++mark) {
                // Only the lowest bookmark number of a line is drawn: with 2 and 5 on one line,
                // the box shows 2.
                if (!marks.contains(TLineMarks::FirstBookmark + mark)) continue;
                const QRect box(2, top + 2, lineHeight - 4, lineHeight - 4);
                painter.fillRect(box, QColor(0, 0, 128));
                painter.setPen(Qt::white);
                QFont small = font();
                small.setPixelSize(std::max(8, lineHeight - 6));
                small.setBold(true);
                painter.setFont(small);
                painter.drawText(box, Qt::AlignCenter, QString::number(mark));
                // The font is set once before the loop, so the next line number would otherwise
                // come out small and bold.
                painter.setFont(font());
                break;
            }
            // The painters share this QPainter with the lines still to come, so each must leave
            // its state, above all the font, as it found it.
            for (const GutterPainter& paint : gutterPainters_)
                paint(painter, number, QRect(0, top, gutterWidth_, height));
        }
        block = block.next();
        top += height;
    }
}

void TCodeEditor::AddGutterPainter(GutterPainter Painter) {
    gutterPainters_.push_back(std::move(Painter));
    gutter_->update();
}

void TCodeEditor::RepaintGutter() { gutter_->update(); }

// Y is a height in the gutter, which shares its top with the viewport. Gives -1 above the first
// visible block and below the last one.
int TCodeEditor::BlockAtY(int Y) const {
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (Y < box.top()) return -1;
        if (Y < box.bottom()) return block.blockNumber();
    }
    return -1;
}

void TCodeEditor::paintEvent(QPaintEvent* Event) {
    QPlainTextEdit::paintEvent(Event);
    if (virtualExtra_ <= 0 || !hasFocus()) return;
    // Qt cannot place its caret past the end of a line; this one is drawn here instead.
    QPainter painter(viewport());
    // With 3 extra columns and a blank 8 pixels wide, the caret stands 24 pixels to the right of
    // the line's end.
    const QRect at = cursorRect().translated(virtualExtra_ * fontMetrics().horizontalAdvance(QLatin1Char(' ')), 0);
    painter.fillRect(QRect(at.left(), at.top(), overwriteMode() ? fontMetrics().averageCharWidth() : 1, at.height()),
                     palette().color(QPalette::Text));
}

void TCodeEditor::ResetVirtualColumn() {
    // Leaving early keeps the signal to real changes, as many edits and caret moves call this with
    // nothing to reset.
    if (virtualExtra_ == 0) return;
    virtualExtra_ = 0;
    // Shows Qt's own caret again, which SetVirtualExtra had hidden.
    setCursorWidth(1);
    viewport()->update();
    emit CaretStateChanged();
}

void TCodeEditor::SetVirtualExtra(int Extra) {
    virtualExtra_ = std::max(0, Extra);
    // A width of 0 hides Qt's caret at the line's end while paintEvent draws the one further
    // right; otherwise two would show.
    setCursorWidth(virtualExtra_ > 0 ? 0 : 1);
    viewport()->update();
    emit CaretStateChanged();
}

// Turns the columns past the line's end into real blanks, and so has to run before a text is
// inserted. At the end of a line of 3 characters with 4 extra columns, it adds 4 blanks and the
// text then starts at column 7.
void TCodeEditor::FillToVirtualColumn() {
    if (virtualExtra_ <= 0) return;
    // Kept in a local because ResetVirtualColumn sets the member to 0.
    const int extra = virtualExtra_;
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QString(extra, QLatin1Char(' ')));
    setTextCursor(cursor);
}

bool TCodeEditor::focusNextPrevChild(bool Next) {
    // Refusing the focus change lets the Tab key go on to keyPressEvent, where HandleKey inserts
    // blanks.
    if (wantTabs_) return false;
    return QPlainTextEdit::focusNextPrevChild(Next);
}

void TCodeEditor::mousePressEvent(QMouseEvent* Event) {
    emit MouseDown();
    ResetVirtualColumn();
    QPlainTextEdit::mousePressEvent(Event);
    // A Shift click extends the selection, and the caret then stays within the text.
    if (Event->button() != Qt::LeftButton || (Event->modifiers() & Qt::ShiftModifier)) return;
    // A click past the end of a line puts the caret there.
    QTextCursor cursor = cursorForPosition(Event->position().toPoint());
    const QRect end = cursorRect(cursor);
    const int blank = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Rounds to the nearest column. With a blank of 8 pixels and the line's end at 100, a click at
    // 121 gives (21 + 4) / 8, so 3 extra columns. A click up to 104 stays at the line's end.
    if (cursor.atBlockEnd() && blank > 0 && Event->position().x() > end.left() + blank / 2)
        SetVirtualExtra(static_cast<int>((Event->position().x() - end.left() + blank / 2) / blank));
}

void TCodeEditor::inputMethodEvent(QInputMethodEvent* Event) {
    // Only text that is committed needs the blanks; while an input method is still composing, the
    // document stays as it is.
    if (!Event->commitString().isEmpty()) FillToVirtualColumn();
    QPlainTextEdit::inputMethodEvent(Event);
}

void TCodeEditor::keyPressEvent(QKeyEvent* Event) {
    // A key the hook takes goes no further: neither the editor nor KeyAfter sees it. For other
    // keys KeyAfter runs once the editor has dealt with them.
    if (keyHook_ && keyHook_->KeyBefore(Event)) {
        Event->accept();
        return;
    }
    HandleKeyPress(Event);
    if (keyHook_) keyHook_->KeyAfter(Event);
}

void TCodeEditor::HandleKeyPress(QKeyEvent* Event) {
    if (HandleKey(Event)) {
        Event->accept();
        // Ctrl+Up and Ctrl+Down may scroll the caret out of view, and making it visible again
        // would take the scroll back.
        const bool scrollsView = (Event->modifiers() & Qt::ControlModifier) &&
                                 (Event->key() == Qt::Key_Up || Event->key() == Qt::Key_Down);
        if (!scrollsView) ensureCursorVisible();
        return;
    }
    const QString text = Event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        // The character then lands where the caret is drawn, not at the line's end.
        FillToVirtualColumn();
    } else if (Event->key() != Qt::Key_Shift && Event->key() != Qt::Key_Control && Event->key() != Qt::Key_Alt) {
        // Pressing a modifier on its own keeps the extra columns. Otherwise the Shift pressed for
        // a capital letter would move the caret back before the letter arrived.
        ResetVirtualColumn();
    }
    QPlainTextEdit::keyPressEvent(Event);
}

// Carries out the editor's own keys and returns true for them, even where nothing could change,
// such as an undo with an empty history. False hands the key to Qt's handling in HandleKeyPress.
bool TCodeEditor::HandleKey(QKeyEvent* Event) {
    // Other modifiers, such as the one Qt sets for the numeric keypad, are masked out, so the
    // exact comparisons below also match keys pressed there.
    const Qt::KeyboardModifiers modifiers =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    const int key = Event->key();

    // Digits are looked up before the switch because with Shift the key may arrive as a symbol.
    // Ctrl+Shift+3 sets bookmark 3 and Ctrl+3 goes to it.
    if (ctrl && !alt) {
        const int digit = DigitOfKey(Event);
        if (digit >= 0) {
            if (shift)
                SetBookmark(digit);
            else
                GotoBookmark(digit);
            return true;
        }
    }

    switch (key) {
    case Qt::Key_Insert:
        if (modifiers == Qt::NoModifier) {
            setOverwriteMode(!overwriteMode());
            // The caret drawn past a line's end has another width in overwrite mode, so it must be
            // painted anew.
            viewport()->update();
            emit CaretStateChanged();
            return true;
        }
        if (modifiers == Qt::ControlModifier) {
            copy();
            return true;
        }
        if (modifiers == Qt::ShiftModifier) {
            FillToVirtualColumn();
            paste();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (modifiers == Qt::ShiftModifier) {
            cut();
            return true;
        }
        return false;
    case Qt::Key_Backspace:
        if (alt && !ctrl) {
            if (shift)
                RedoStep();
            else
                UndoStep();
            return true;
        }
        if (modifiers == Qt::NoModifier && virtualExtra_ > 0) {
            // Past the line's end there is no character to delete, so Backspace only moves the
            // caret one column back.
            SetVirtualExtra(virtualExtra_ - 1);
            return true;
        }
        return false;
    case Qt::Key_Z:
        if (ctrl && !alt) {
            if (shift)
                RedoStep();
            else
                UndoStep();
            return true;
        }
        return false;
    case Qt::Key_C:
        if (modifiers == Qt::ControlModifier) {
            copy();
            return true;
        }
        return false;
    case Qt::Key_V:
        if (modifiers == Qt::ControlModifier) {
            FillToVirtualColumn();
            paste();
            return true;
        }
        return false;
    case Qt::Key_X:
        if (modifiers == Qt::ControlModifier) {
            cut();
            return true;
        }
        return false;
    case Qt::Key_A:
        if (modifiers == Qt::ControlModifier) {
            selectAll();
            return true;
        }
        return false;
    case Qt::Key_T:
        if (modifiers == Qt::ControlModifier) {
            DeleteWordAfter();
            return true;
        }
        return false;
    case Qt::Key_Y:
        if (modifiers == Qt::ControlModifier) {
            DeleteLine();
            return true;
        }
        if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
            DeleteToEndOfLine();
            return true;
        }
        return false;
    case Qt::Key_N:
        if (modifiers == Qt::ControlModifier) {
            FillToVirtualColumn();
            QTextCursor cursor = textCursor();
            // Remembered so that the caret stays in front of the new line break, where Return
            // would take it to the next line.
            const int position = cursor.position();
            cursor.insertText(QStringLiteral("\n"));
            cursor.setPosition(position);
            setTextCursor(cursor);
            return true;
        }
        return false;
    case Qt::Key_M:
        if (modifiers == Qt::ControlModifier) {
            InsertLineBreakIndented();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift is not excluded, so Shift+Return breaks the line just as Return does.
        if (!ctrl && !alt) {
            InsertLineBreakIndented();
            return true;
        }
        return false;
    case Qt::Key_I:
    case Qt::Key_U:
        if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
            IndentSelection(key == Qt::Key_I);
            return true;
        }
        return false;
    case Qt::Key_Tab:
        if (wantTabs_ && modifiers == Qt::NoModifier) {
            FillToVirtualColumn();
            // Adds the same number of blanks at any column; it does not fill up to the next tab
            // stop.
            textCursor().insertText(QString(tabIndent_, QLatin1Char(' ')));
            return true;
        }
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl && !alt) {
            ScrollByLine(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (!alt) {
            MoveVertically(key == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down, Event);
            return true;
        }
        return false;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (ctrl && !alt) {
            MoveToPageEdge(key == Qt::Key_PageUp, mode);
            return true;
        }
        return false;
    case Qt::Key_Right:
        // At a line's end Right goes on into the empty columns and not to the next line. With a
        // selection, Qt handles the key.
        if (modifiers == Qt::NoModifier && textCursor().atBlockEnd() && !textCursor().hasSelection()) {
            SetVirtualExtra(virtualExtra_ + 1);
            return true;
        }
        return false;
    case Qt::Key_Left:
        if (modifiers == Qt::NoModifier && virtualExtra_ > 0) {
            SetVirtualExtra(virtualExtra_ - 1);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TCodeEditor::InsertLineBreakIndented() {
    // The extra columns are dropped, not filled, so that breaking a line leaves no blanks at its
    // end.
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    // The indent is cut at the caret. In a line with 4 leading blanks and the caret at column 2,
    // the new line gets 2 blanks in front of the 2 that move down, and the text keeps its column.
    const QString indent = LeadingBlanks(cursor.block().text()).left(cursor.positionInBlock());
    cursor.beginEditBlock();
    cursor.insertText(QStringLiteral("\n") + indent);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// Deletes the selection if there is one. Otherwise, with the caret at column 1 of "foo_1  = x",
// the word ends at 5 and its blanks at 7, which leaves "f= x". A character that is neither part of
// a word nor a blank goes alone with the blanks after it, and on a blank only the blanks go.
void TCodeEditor::DeleteWordAfter() {
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        return;
    }
    if (cursor.atBlockEnd()) {
        cursor.deleteChar();  // joins the next line, as Delete would
        return;
    }
    // The word under and after the caret, with the blanks that follow it.
    const QString line = cursor.block().text();
    // Below the line's end here, as the case above has returned, so line[end] is a valid
    // character.
    int end = cursor.positionInBlock();
    auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    if (isWord(line[end]))
        while (end < line.size() && isWord(line[end])) ++end;
    else if (!line[end].isSpace())
        ++end;
    while (end < line.size() && line[end].isSpace()) ++end;
    cursor.setPosition(cursor.block().position() + end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TCodeEditor::DeleteLine() {
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::StartOfBlock);
    if (cursor.block().next().isValid()) {
        // Selecting up to the start of the next line takes the line break along, so the line goes
        // as a whole.
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    } else {
        // The last line has no line break after it. With text in it, it is only emptied, and a
        // second call then removes the empty line.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (cursor.block().previous().isValid() && !cursor.hasSelection()) {
            // The last line, empty: it goes with the line break before it.
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        }
    }
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TCodeEditor::DeleteToEndOfLine() {
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    // Drops the selection without deleting it, so that only the text from the caret to the line's
    // end goes.
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void TCodeEditor::IndentSelection(bool Indent) {
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    QTextBlock first = document()->findBlock(cursor.selectionStart());
    // Without a selection both ends are the caret, and only its line is changed.
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A selection ending at the start of a line does not take that line.
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position()) last = last.previous();
    // All lines change in one undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor line(block);
        if (Indent) {
            line.insertText(QString(tabIndent_, QLatin1Char(' ')));
        } else {
            const QString text = block.text();
            // Takes away at most tabIndent_ blanks: with tabIndent_ at 4, a line with 2 blanks
            // loses 2 and one with 6 keeps 2. A tab character ends the count.
            int blanks = 0;
            while (blanks < tabIndent_ && blanks < text.size() && text[blanks] == QLatin1Char(' ')) ++blanks;
            line.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, blanks);
            line.removeSelectedText();
        }
        if (block == last) break;
    }
    cursor.endEditBlock();
}

void TCodeEditor::ScrollByLine(int Lines) {
    QScrollBar* bar = verticalScrollBar();
    // The vertical scroll bar of a QPlainTextEdit counts lines, not pixels, and setValue keeps the
    // value within the bar's range.
    bar->setValue(bar->value() + Lines);
}

void TCodeEditor::MoveToPageEdge(bool Top, QTextCursor::MoveMode Mode) {
    ResetVirtualColumn();
    QTextCursor cursor = textCursor();
    // One pixel inside the viewport, so that the point falls on a line that is shown.
    const QPoint at = Top ? QPoint(0, 1) : QPoint(0, viewport()->height() - 1);
    QTextCursor edge = cursorForPosition(at);
    // The last line drawn only in part does not count as visible.
    if (!Top && edge.block() != firstVisibleBlock()) {
        const QRectF box = blockBoundingGeometry(edge.block()).translated(contentOffset());
        if (box.bottom() > viewport()->height()) edge.movePosition(QTextCursor::PreviousBlock);
    }
    // A block's length counts its line break, so the last caret column is one less. From column 20
    // the caret goes to column 5 of a line with 5 characters.
    const int column = std::min(cursor.positionInBlock(), edge.block().length() - 1);
    cursor.setPosition(edge.block().position() + column, Mode);
    setTextCursor(cursor);
}

void TCodeEditor::MoveVertically(QTextCursor::MoveOperation Operation, QKeyEvent* Event) {
    const bool shift = Event->modifiers() & Qt::ShiftModifier;
    QTextCursor cursor = textCursor();
    // Includes the columns past the line's end, so the column survives a run of short lines. From
    // column 12 to a line of 5 characters, the position is 5 with 7 extra columns; moving on to a
    // line of 20 gives column 12 with none.
    const int column = CaretColumn();
    QTextBlock target = Operation == QTextCursor::Up ? cursor.block().previous() : cursor.block().next();
    // On the first or last line the caret stays put, with its extra columns.
    if (!target.isValid()) return;
    const int length = target.length() - 1;
    const int position = std::min(column, length);
    cursor.setPosition(target.position() + position, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    // Cleared before the cursor is set, so that the handler of cursorPositionChanged does not find
    // the old line's extra columns at the new place.
    virtualExtra_ = 0;
    setTextCursor(cursor);
    // The caret keeps its column past a shorter line's end, as long as nothing is selected.
    SetVirtualExtra(shift ? 0 : column - position);
}
