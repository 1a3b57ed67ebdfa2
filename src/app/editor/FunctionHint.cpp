// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FunctionHint.h"

#include "calc/FunctionLibrary.h"

namespace {

// Builds the hint text for calculator functions and works out which function a caret stands in.
// HintAtCaret walks left from the caret to an unclosed bracket, takes the name before it and asks
// FunctionHint, which searches both library lists.
QString FromView(std::string_view Text) {
    return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

bool InName(QChar C) { return C.isLetterOrNumber() || C == QLatin1Char('_'); }

}  // namespace

QString FunctionHint(QStringView Name) {
    for (const auto& list : {vorn::calc::OneArgumentFunctions(), vorn::calc::TwoArgumentFunctions()})
        for (const vorn::calc::FunctionEntry& entry : list)
            if (Name.compare(FromView(entry.name), Qt::CaseInsensitive) == 0)
                return FromView(entry.signature) + QStringLiteral(": ") + FromView(entry.description);
    return {};
}

QString HintAtCaret(QStringView Line, qsizetype Column) {
    int depth = 0;
    // A Column past the line's end is cut to its length; Column 0 starts at -1, so nothing is
    // scanned.
    for (qsizetype at = std::min(Column, Line.size()) - 1; at >= 0; --at) {
        if (Line[at] == QLatin1Char(')')) {
            ++depth;
        } else if (Line[at] == QLatin1Char('(')) {
            // In "SIN(COS(1)+" the ")" raises depth to 1 and the bracket of COS lowers it again,
            // leaving SIN.
            if (depth > 0) {
                --depth;
                continue;
            }
            qsizetype start = at;
            while (start > 0 && InName(Line[start - 1])) --start;
            const QString hint = FunctionHint(Line.mid(start, at - start));
            if (!hint.isEmpty()) return hint;
            // A plain bracket: the function around it, if any, is still open.
        }
    }
    return {};
}
