// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-state file (where it lives: WindowStateLocation.h), section "Window", with the
// window's place, size and whether it is maximized.
#include <QString>

class QWidget;

class TWindowStateFile {
public:
    explicit TWindowStateFile(QString FileName) : fileName_(std::move(FileName)) {}

    QString FileName() const { return fileName_; }
    void Load(QWidget& Window) const;
    void Save(const QWidget& Window) const;

private:
    QString fileName_;
};
