// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files last opened or saved of one kind, newest first and at most eight, kept in a section
// of their own of the window's INI file (keys File1 to File8), so no other section is touched.
#include <QString>
#include <QStringList>
#include <string>

class TRecentFiles {
public:
    static constexpr int Capacity = 8;

    // Reads the list from the file's section; a missing file or section gives an empty list.
    TRecentFiles(QString IniPath, std::string Section);

    QStringList Files() const { return files_; }
    // Puts the file first (once) and writes the list.
    void Add(const QString& Path);
    void Remove(const QString& Path);
    // The files to offer now: all of the list. A file that no longer exists is offered this
    // once and dropped from the list.
    QStringList TakeOffer();

private:
    void Save() const;

    QString iniPath_;
    std::string section_;
    QStringList files_;
};
