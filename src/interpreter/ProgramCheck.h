// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program check: lines that the line-kind rules run otherwise than they read, found before
// the run. Every warning states what the rules make of the line, never a guess at what was meant:
// a line is warned about only where its kind, its cut operands or its place in the jumps differ
// from what its words show.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

enum class WarningKind {
    Capitals,            // a statement word in capitals that the rules do not read as one
    PlainAssignment,     // NAME = EXPR on a line that does nothing
    KeywordInName,       // a keyword inside a name decides the line's kind
    CommentRuns,         // a line that reads as commented out but runs
    CommentedStatement,  // a statement before "//": the whole line is a comment
    UndefinedLabel,      // GOTO, THEN or ELSE names a label no line defines
    DuplicateLabel,      // a label defined twice: jumps go to the first
    UnmatchableLabel,    // a label line no jump can match
    UnsetVariable,       // a variable read that no line assigns, inputs or gets
    Unreachable,         // lines no path from the first line reaches
};
inline constexpr int kWarningKindCount = 10;

// The name a warning is shown and switched with: "plain-assignment".
std::string_view WarningKindName(WarningKind kind);
// The kind of a name, none for an unknown one.
std::optional<WarningKind> WarningKindNamed(std::string_view name);

struct ProgramWarning {
    WarningKind kind;
    int line;    // the line's index, from 0
    int column;  // the first character the warning is about, from 1
    int length;  // the characters it is about, at least 1
    std::string text;
    // A plain repair: the whole line as it would read, and what the repair does.
    std::optional<std::string> fixedLine;
    std::string fixText;
};

// Checks the program's lines as the runner holds them (tabs already blanks); the warnings come in
// line order.
std::vector<ProgramWarning> CheckProgramLines(const std::vector<std::string>& lines);
// The same for a program text, split into lines as a run splits it.
std::vector<ProgramWarning> CheckProgram(const std::string& text);

}  // namespace vorn
