// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/EditorSettingsFile.h"

#include "platform/IniFile.h"

namespace {
// Reads and writes one integer of an INI file, opening the file afresh on each call so that no
// copy is kept.
constexpr const char* Section = "Editor";
}

int TEditorSettingsFile::Zoom() const { return TIniFile(iniPath_.toStdString()).ReadInteger(Section, "Zoom", 0); }

void TEditorSettingsFile::SetZoom(int Level) const {
    TIniFile ini(iniPath_.toStdString());
    ini.WriteInteger(Section, "Zoom", Level);
    try {
        ini.UpdateFile();
    } catch (const EIniFileError&) {
    }
}
