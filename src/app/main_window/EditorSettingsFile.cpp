// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/EditorSettingsFile.h"

#include "platform/IniFile.h"

namespace {
// Reads and writes the editor's settings directly in the INI file and keeps no copy, so each
// getter reads the file anew.
constexpr const char* Section = "Editor";
}

int TEditorSettingsFile::Zoom() const { return TIniFile(iniPath_.toStdString()).ReadInteger(Section, "Zoom", 0); }

void TEditorSettingsFile::SetZoom(int Level) const { Write("Zoom", Level); }

bool TEditorSettingsFile::ClearsOutputOnRun() const {
    // Any number but 0 counts as on.
    return TIniFile(iniPath_.toStdString()).ReadInteger(Section, "ClearOutputOnRun", 0) != 0;
}

void TEditorSettingsFile::SetClearsOutputOnRun(bool On) const { Write("ClearOutputOnRun", On ? 1 : 0); }

void TEditorSettingsFile::Write(const char* Key, int Value) const {
    TIniFile ini(iniPath_.toStdString());
    ini.WriteInteger(Section, Key, Value);
    try {
        // After a failed write the getters still give the old value, so the caller must hold the
        // new one.
        ini.UpdateFile();
    } catch (const EIniFileError&) {
    }
}
