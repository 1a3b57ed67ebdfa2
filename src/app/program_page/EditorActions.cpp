// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_page/EditorActions.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QTextBlock>
#include <QWidget>
#include <algorithm>

#include "editor/CodeEditor.h"
#include "editor/CompletionPopup.h"
#include "editor/FindBar.h"
#include "editor/LineComments.h"
#include "platform/Dialogs.h"

namespace {

// Makes the page's editing commands as actions and carries them out on two text panes, their find
// bars, the completion popup and the dialogs. A triggered action calls a member function, and the
// focus decides which pane or bar it works on, or whether it does anything. The find commands
// share lastBar_, so a repeat goes on in the bar used last when the focus gives no other. Zoom is
// an offset from the font and gutter sizes read at construction, so the panes must have their
// settings by then.
bool HoldsFocus(const QWidget& Widget) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &Widget || Widget.isAncestorOf(focus));
}

}  // namespace

// QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() is -1. At
// least 1, because ApplyZoom divides by it.
TEditorActions::TEditorActions(QWidget& Page, TEditorPanes Panes)
    : QObject(&Page),
      page_(Page),
      panes_(Panes),
      basePixels_(std::max(1, QFontInfo(Panes.Editor.font()).pixelSize())),
      baseGutters_{Panes.Editor.GutterWidth(), Panes.Output.GutterWidth()} {
    setObjectName(QStringLiteral("editorActions"));
    Add("findAction", tr("&Find..."), {QKeySequence(Qt::CTRL | Qt::Key_F)}, &TEditorActions::Find);
    Add("replaceAction", tr("&Replace..."), {QKeySequence(Qt::CTRL | Qt::Key_H)}, &TEditorActions::Replace);
    Add("findNextAction", tr("Find &Next"), {QKeySequence(Qt::Key_F3)}, &TEditorActions::FindNext);
    Add("findPreviousAction", tr("Find &Previous"), {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        &TEditorActions::FindPrevious);
    // A null keeps the separator's place in menu order until the loop at the end fills it.
    actions_ << nullptr;
    Add("goToLineAction", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_G)}, &TEditorActions::GoToLine);
    Add("toggleCommentAction", tr("Co&mment/Uncomment Lines"), {QKeySequence(Qt::CTRL | Qt::Key_Slash)},
        &TEditorActions::ToggleComment);
    Add("completeAction", tr("&Complete Word"), {QKeySequence(Qt::CTRL | Qt::Key_Space)},
        &TEditorActions::Complete);
    actions_ << nullptr;
    Add("zoomInAction", tr("Zoom &In"),
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, nullptr);
    // Add has just appended the zoom action, so last() is that one; another Add in between would
    // connect the wrong action.
    connect(actions_.last(), &QAction::triggered, this, [this] { SetZoom(zoom_ + 1); });
    Add("zoomOutAction", tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, nullptr);
    connect(actions_.last(), &QAction::triggered, this, [this] { SetZoom(zoom_ - 1); });
    Add("zoomResetAction", tr("Reset &Zoom"), {}, nullptr);
    connect(actions_.last(), &QAction::triggered, this, [this] { SetZoom(0); });
    // A separator stands for itself in a menu: made here, so the list can be handed on whole.
    for (QAction*& action : actions_)
        if (!action) {
            action = new QAction(this);
            action->setSeparator(true);
        }
}

// With a null Command the caller connects the action itself, as the zoom actions do to pass a
// level. The shortcut context covers the page and its children only because the action is added to
// page_.
QAction* TEditorActions::Add(const char* Name, const QString& Text, const QList<QKeySequence>& Keys,
                             void (TEditorActions::*Command)()) {
    auto* action = new QAction(Text, this);
    action->setObjectName(QString::fromLatin1(Name));
    action->setShortcuts(Keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (Command) connect(action, &QAction::triggered, this, [this, Command] { (this->*Command)(); });
    page_.addAction(action);
    actions_ << action;
    return action;
}

TFindBar& TEditorActions::BarInFocus() const {
    if (HoldsFocus(panes_.Output) || HoldsFocus(panes_.OutputFind)) return panes_.OutputFind;
    return panes_.EditorFind;
}

void TEditorActions::Find() {
    lastBar_ = &BarInFocus();
    lastBar_->OpenFind();
}

void TEditorActions::Replace() {
    lastBar_ = &BarInFocus();
    lastBar_->OpenReplace();
}

// The focus comes first, then the bar used last, then the editor's. With the focus in the editor's
// text, F3 therefore goes on in the output pane's bar if that was the last one used.
TFindBar& TEditorActions::BarToRepeat() const {
    if (HoldsFocus(panes_.EditorFind)) return panes_.EditorFind;
    if (HoldsFocus(panes_.Output) || HoldsFocus(panes_.OutputFind)) return panes_.OutputFind;
    return lastBar_ ? *lastBar_ : panes_.EditorFind;
}

void TEditorActions::FindNext() {
    lastBar_ = &BarToRepeat();
    // With nothing to search for yet, the bar opens to ask for it.
    if (lastBar_->FindText().isEmpty())
        lastBar_->OpenFind();
    else
        lastBar_->FindNext();
}

void TEditorActions::FindPrevious() {
    lastBar_ = &BarToRepeat();
    if (lastBar_->FindText().isEmpty())
        lastBar_->OpenFind();
    else
        lastBar_->FindPrevious();
}

void TEditorActions::GoToLine() {
    TCodeEditor& editor = panes_.Editor;
    const int lines = editor.document()->blockCount();
    const auto answer = panes_.Dialogs.InputBox(page_.window(), tr("Go to Line"),
                                                tr("Line number (1 to %1):").arg(lines),
                                                QString::number(editor.textCursor().blockNumber() + 1));
    if (!answer) return;
    bool number = false;
    const int line = answer->trimmed().toInt(&number);
    if (!number) return;
    const QTextBlock block = editor.document()->findBlockByNumber(std::clamp(line, 1, lines) - 1);
    editor.setTextCursor(QTextCursor(block));
    editor.centerCursor();
    editor.setFocus(Qt::OtherFocusReason);
}

void TEditorActions::ToggleComment() {
    // Never the program's lines unseen while one works in the output pane.
    if (HoldsFocus(panes_.Output) || HoldsFocus(panes_.OutputFind)) return;
    // The lines given back count from 0, hence the + 1 in the note.
    const QList<int> stillRunning = ToggleLineComments(panes_.Editor);
    if (stillRunning.isEmpty()) return;
    QStringList lines;
    for (int line : stillRunning) lines << QString::number(line + 1);
    emit Note(tr("Line %1 still runs: \"until \" is read before \"//\", so no comment marker can hide it")
                  .arg(lines.join(QStringLiteral(", "))));
}

void TEditorActions::Complete() {
    if (!HoldsFocus(panes_.Editor)) return;
    panes_.Completion.Open();
}

// The limits apply to the resulting font size, not the level: with a base of 13 pixels, levels run
// from -5 (8 pixels) to 35 (48 pixels). A level already in force emits no ZoomChanged.
void TEditorActions::SetZoom(int Level) {
    const int level = std::clamp(Level, LeastFontPixels - basePixels_, MostFontPixels - basePixels_);
    if (level == zoom_) return;
    zoom_ = level;
    ApplyZoom();
    emit ZoomChanged(zoom_);
}

// Both sizes are worked out from the base values, never from the current ones, so rounding doesn't
// add up over many steps. A gutter of 66 at base 13 and zoom 2 becomes 66 * 15 / 13 = 76.
void TEditorActions::ApplyZoom() {
    const int pixels = basePixels_ + zoom_;
    for (auto [pane, gutter] : {std::pair{&panes_.Editor, baseGutters_[0]}, std::pair{&panes_.Output, baseGutters_[1]}}) {
        QFont font = pane->font();
        font.setPixelSize(pixels);
        pane->setFont(font);
        // The gutter grows with the font, so the line numbers keep fitting.
        pane->SetGutterWidth(gutter * pixels / basePixels_);
    }
}
