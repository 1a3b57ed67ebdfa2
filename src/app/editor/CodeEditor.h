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

class TCodeEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TCodeEditor(QWidget* Parent = nullptr);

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

    // Bookmarks 0 to 9: a block number, or -1 when the bookmark is not set.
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
    // Empties the pane to a single empty line in one update.
    void ClearToOneLine();
    // The caret's column may lie beyond the end of its line; typing there fills the gap with blanks.
    int CaretColumn() const;
    // Undo and redo within the last MaxUndo steps.
    void UndoStep();
    void RedoStep();

signals:
    void MouseDown();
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
    void UpdateGutter(const QRect& Rect, int Dy);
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
    std::array<int, 10> bookmarks_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<GutterPainter> gutterPainters_;
};
