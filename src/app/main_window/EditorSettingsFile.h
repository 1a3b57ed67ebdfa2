// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's settings in a section of their own of the window's INI file ("Editor"): the zoom
// of the editor and output font.
#include <QString>

class TEditorSettingsFile {
public:
    explicit TEditorSettingsFile(QString IniPath) : iniPath_(std::move(IniPath)) {}

    int Zoom() const;  // 0 when none is stored
    // Writes at once; a file that cannot be written keeps the zoom for this session only.
    void SetZoom(int Level) const;

private:
    QString iniPath_;
};
