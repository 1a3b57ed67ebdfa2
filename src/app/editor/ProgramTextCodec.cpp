// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ProgramTextCodec.h"

#include <QByteArray>

// Converts a program's lines between bytes and editor text. Decode picks one reading for all lines
// and keeps it in bytewise_, which Encode consults, so Decode must come before the Encode of the
// same file.
QStringList TProgramTextCodec::Decode(const std::vector<std::string>& Lines) {
    bytewise_ = false;
    for (const std::string& line : Lines) {
        const QByteArray bytes = QByteArray::fromStdString(line);
        // Invalid UTF-8 decodes to replacement characters, which encode to other bytes; one such
        // line switches the whole file.
        if (QString::fromUtf8(bytes).toUtf8() != bytes) {
            bytewise_ = true;
            break;
        }
    }
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(Lines.size()));
    for (const std::string& line : Lines)
        lines << (bytewise_ ? QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()))
                            : QString::fromStdString(line));
    return lines;
}

std::vector<std::string> TProgramTextCodec::Encode(const QStringList& Lines) const {
    // A local copy: a character such as U+20AC makes this call write UTF-8 but leaves the
    // remembered reading alone.
    bool bytewise = bytewise_;
    if (bytewise)
        for (const QString& line : Lines)
            for (const QChar c : line)
                if (c.unicode() > 0xFF) bytewise = false;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(Lines.size()));
    for (const QString& line : Lines) lines.push_back(bytewise ? line.toLatin1().toStdString() : line.toStdString());
    return lines;
}
