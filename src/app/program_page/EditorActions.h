// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Program page's editing commands beyond the editor's own keys: find and replace (in the
// editor, find in the output pane too), go to line, comment toggling, completion on demand and
// the zoom of both panes' font. Their keys work while the keyboard focus is on the page.
#include <QList>
#include <QObject>

class QAction;
class QWidget;
class TCodeEditor;
class TCompletionPopup;
class TDialogs;
class TFindBar;

struct TEditorPanes {
    TCodeEditor& Editor;
    TCodeEditor& Output;
    TFindBar& EditorFind;
    TFindBar& OutputFind;
    TCompletionPopup& Completion;
    TDialogs& Dialogs;
};

class TEditorActions : public QObject {
    Q_OBJECT

public:
    // The panes' font is never smaller or larger than this many pixels.
    static constexpr int LeastFontPixels = 8;
    static constexpr int MostFontPixels = 48;

    // Made once the panes have their settings: their gutter widths are those of no zoom.
    TEditorActions(QWidget& Page, TEditorPanes Panes);

    // In menu order, separators as actions of their own.
    QList<QAction*> Actions() const { return actions_; }

    void Find();
    void Replace();
    void FindNext();
    void FindPrevious();
    void GoToLine();
    void ToggleComment();
    void Complete();

    // Pixels added to both panes' font size, the desktop's; kept within the least and most size.
    int Zoom() const { return zoom_; }
    void SetZoom(int Level);

signals:
    void ZoomChanged(int Level);
    // A word for the status bar: lines that a comment marker did not hide.
    void Note(const QString& Text);

private:
    QAction* Add(const char* Name, const QString& Text, const QList<QKeySequence>& Keys, void (TEditorActions::*Command)());
    // The output pane's bar when the focus is there, the editor's otherwise.
    TFindBar& BarInFocus() const;
    // For Find Next and Previous: the bar in focus, else the one used last.
    TFindBar& BarToRepeat() const;
    void ApplyZoom();

    QWidget& page_;
    TEditorPanes panes_;
    QList<QAction*> actions_;
    TFindBar* lastBar_ = nullptr;
    int basePixels_;      // the panes' font size at no zoom
    int baseGutters_[2];  // the editor's and the output pane's gutter width at no zoom
    int zoom_ = 0;
};
