// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Reopen" submenu of a file menu: the recent files of one kind, newest first, numbered.
#include <QMenu>
#include <memory>

#include "main_window/RecentFiles.h"

class TReopenMenu : public QMenu {
    Q_OBJECT

public:
    TReopenMenu(std::unique_ptr<TRecentFiles> Files, QWidget* Parent);

    TRecentFiles& Files() { return *files_; }
    // Fills the menu with the files to offer now, as it does before it is shown.
    void Refill();

signals:
    void FileChosen(const QString& Path);

private:
    std::unique_ptr<TRecentFiles> files_;
};
