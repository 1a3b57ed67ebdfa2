// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/RecentFiles.h"

#include <QFileInfo>

#include "platform/IniFile.h"

namespace {

std::string Key(int Number) { return "File" + std::to_string(Number); }

// An INI line cannot hold a line break, and its reading drops blanks at the end of a value.
bool Storable(const QString& Path) {
    return !Path.isEmpty() && !Path.contains(QLatin1Char('\n')) && !Path.contains(QLatin1Char('\r')) &&
           !Path.back().isSpace();
}

}  // namespace

TRecentFiles::TRecentFiles(QString IniPath, std::string Section)
    : iniPath_(std::move(IniPath)), section_(std::move(Section)) {
    const TIniFile ini(iniPath_.toStdString());
    for (int number = 1; number <= Capacity; ++number) {
        const auto value = ini.ReadString(section_, Key(number));
        if (!value || value->empty()) continue;
        const QString path = QString::fromStdString(*value);
        if (!files_.contains(path)) files_ << path;
    }
}

void TRecentFiles::Add(const QString& Path) {
    if (!Storable(Path)) return;
    const QString path = QFileInfo(Path).absoluteFilePath();
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > Capacity) files_.removeLast();
    Save();
}

void TRecentFiles::Remove(const QString& Path) {
    if (files_.removeAll(Path) > 0) Save();
}

QStringList TRecentFiles::TakeOffer() {
    const QStringList offer = files_;
    QStringList kept;
    for (const QString& path : files_)
        if (QFileInfo::exists(path)) kept << path;
    if (kept != files_) {
        files_ = kept;
        Save();
    }
    return offer;
}

void TRecentFiles::Save() const {
    TIniFile ini(iniPath_.toStdString());
    ini.EraseSection(section_);
    for (int number = 1; number <= files_.size(); ++number)
        ini.WriteString(section_, Key(number), files_[number - 1].toStdString());
    // The list is a convenience: a file that cannot be written loses it, and nothing else.
    try {
        ini.UpdateFile();
    } catch (const EIniFileError&) {
    }
}
