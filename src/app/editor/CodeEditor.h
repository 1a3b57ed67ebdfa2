// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor pane of the Program page: a plain-text editor with a gutter (line numbers and
// bookmarks), a bounded undo, auto-indent, insert/overwrite mode and the pane's key bindings.
#include <QColor>
#include <QPlainTextEdit>
#include <array>
#include <functional>
#include <vector>

class QPainter;
class TEditorGutter;
class TLineMarks;

class TCodeEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    // A helper attached to the pane (the completion popup) sees each key before the pane's own
    // bindings and may take it; it is told of every key the pane went on to handle.
    class TKeyHook {
    public:
        virtual ~TKeyHook() = default;
        virtual bool KeyBefore(QKeyEvent* Event) = 0;
        virtual void KeyAfter(QKeyEvent* Event) = 0;
    };

    explicit TCodeEditor(QWidget* Parent = nullptr);
    // The hook must live as long as the pane: a child of it does.
    void SetKeyHook(TKeyHook* Hook) { keyHook_ = Hook; }

    int GutterWidth() const { return gutterWidth_; }
    void SetGutterWidth(int Width);
    QColor GutterColor() const { return gutterColor_; }
    void SetGutterColor(const QColor& Color);
    bool LineNumbers() const { return lineNumbers_; }
    void SetLineNumbers(bool On);
    bool LeadingZeros() const { return leadingZeros_; }
    void SetLeadingZeros(bool On);
    bool ZeroStart() const { return zeroStart_; }
    void SetZeroStart(bool On);
    // The Tab key inserts TabIndent blanks when on; otherwise it moves the focus on.
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool On);
    int TabIndent() const { return tabIndent_; }
    void SetTabIndent(int Blanks) { tabIndent_ = Blanks; }
    int MaxUndo() const { return maxUndo_; }
    void SetMaxUndo(int Steps);
    bool InsertMode() const { return !overwriteMode(); }

    // The text shown in the gutter for a line (0-based block number); empty without line numbers.
    QString GutterText(int Block) const;

    // The marks on the lines: the bookmarks, the error marks, and what else the gutter draws.
    TLineMarks& Marks() const { return *marks_; }
    // Error marks, drawn in the gutter with their message as the tooltip. They go with the next
    // change of the text.
    void MarkError(int Line, const QString& Message);
    void ClearErrorMarks();
    // Puts the caret at the start of a line (a block number) and scrolls it into view.
    void GoToLine(int Line);

    // Bookmarks 0 to 9: a block number, or -1 when the bookmark is not set. A bookmark follows its
    // line as lines are inserted or deleted above it, and goes away with its line.
    int Bookmark(int Number) const;
    void SetBookmark(int Number);
    void GotoBookmark(int Number);

    // Paints a mark of its own into the gutter box of a line (0-based block number); called for
    // every line painted, after the line number and the bookmark.
    using GutterPainter = std::function<void(QPainter& Painter, int Block, const QRect& Box)>;
    void AddGutterPainter(GutterPainter Painter);
    void RepaintGutter();
    // The block at a point of the viewport or the gutter, counted from 0; -1 below the last line.
    int BlockAtY(int Y) const;

    // The lines of the text; an empty pane has no line at all.
    QStringList Lines() const;
    void SetLines(const QStringList& Lines);
    // The same as one step that Undo takes back; the marks are cleared. A very large text goes
    // without undo: the history would hold both texts.
    void ReplaceLines(const QStringList& Lines);
    // Empties the pane to a single empty line in one update.
    void ClearToOneLine();
    // The caret's column may lie beyond the end of its line; typing there fills the gap with blanks.
    int CaretColumn() const;
    // Undo and redo within the last MaxUndo steps.
    void UndoStep();
    void RedoStep();

signals:
    void MouseDown();
    // The caret's line or column (a virtual one included) or the insert mode changed.
    void CaretStateChanged();
    // A mouse button went down in the gutter beside a line (0-based block number).
    void GutterClicked(int Block);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;

private:
    friend class TEditorGutter;
    void PaintGutter(QPaintEvent* Event);
    bool ShowGutterTip(const QPoint& At, const QPoint& GlobalAt);
    void UpdateGutter(const QRect& Rect, int Dy);
    void HandleKeyPress(QKeyEvent* Event);
    bool HandleKey(QKeyEvent* Event);
    void InsertLineBreakIndented();
    void DeleteWordAfter();
    void DeleteLine();
    void DeleteToEndOfLine();
    void IndentSelection(bool Indent);
    void ScrollByLine(int Lines);
    void MoveToPageEdge(bool Top, QTextCursor::MoveMode Mode);
    void MoveVertically(QTextCursor::MoveOperation Operation, QKeyEvent* Event);
    void FillToVirtualColumn();
    void ResetVirtualColumn();
    void SetVirtualExtra(int Extra);

    TEditorGutter* gutter_ = nullptr;
    TKeyHook* keyHook_ = nullptr;
    int gutterWidth_ = 30;
    QColor gutterColor_;
    bool lineNumbers_ = false;
    bool leadingZeros_ = false;
    bool zeroStart_ = false;
    bool wantTabs_ = false;
    int tabIndent_ = 4;
    int maxUndo_ = 10;
    int undoDepth_ = 0;  // steps that may still be undone
    int redoDepth_ = 0;
    bool noLines_ = false;  // the pane holds no line at all, not even an empty one
    int virtualExtra_ = 0;  // columns the caret stands beyond the end of its line
    TLineMarks* marks_ = nullptr;
    bool errorMarks_ = false;  // an error mark may be set
    std::vector<GutterPainter> gutterPainters_;
};
