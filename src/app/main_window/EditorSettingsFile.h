// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's settings in a section of their own of the window's INI file ("Editor"): the zoom
// of the editor and output font, and whether each run starts with an empty output pane.
#include <QString>

class TEditorSettingsFile {
public:
    explicit TEditorSettingsFile(QString IniPath) : iniPath_(std::move(IniPath)) {}

    int Zoom() const;  // 0 when none is stored
    // Writes at once; a file that cannot be written keeps the zoom for this session only.
    void SetZoom(int Level) const;
    // Whether the output pane is emptied before every run; off when none is stored.
    bool ClearsOutputOnRun() const;
    void SetClearsOutputOnRun(bool On) const;

private:
    // Writes at once; a file that cannot be written keeps the value for this session only.
    void Write(const char* Key, int Value) const;
    QString iniPath_;
};
