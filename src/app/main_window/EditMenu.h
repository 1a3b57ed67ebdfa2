// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Edit menu: Undo and Redo of the page shown. On the Program page they are the editor's, whose
// own keys are Ctrl+Z and Ctrl+Shift+Z there; on every other page they undo and redo the edits of
// the record table, with the same keys.
#include <QMenu>

class QAction;
class QTabWidget;
class QUndoStack;
class TProgramPage;

class TEditMenu final : public QMenu {
    Q_OBJECT

public:
    TEditMenu(QTabWidget& Pages, TProgramPage& ProgramPage, QUndoStack& TableHistory, QWidget* Parent);

private:
    bool ProgramShown() const;
    void Update();

    QTabWidget& pages_;
    TProgramPage& programPage_;
    QUndoStack& tableHistory_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};
