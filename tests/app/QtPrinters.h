// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable failure messages for Qt's string types.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

inline void PrintTo(const QStringList& Lines, std::ostream* Out) {
    *Out << '{';
    for (qsizetype i = 0; i < Lines.size(); ++i) *Out << (i ? ", \"" : "\"") << Lines[i].toStdString() << '"';
    *Out << '}';
}
