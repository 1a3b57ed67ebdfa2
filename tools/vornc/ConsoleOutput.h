// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the lines of a run go: printed lines to stdout (or to stderr when stdout holds the table),
// reports such as syntax errors and failures to stderr. A worker of a batch keeps its lines until
// the lines of the records before its own have been written.
#include <string>
#include <string_view>
#include <vector>

namespace vornc {

class ConsoleOutput {
public:
    virtual ~ConsoleOutput() = default;
    // A PRINT line, its line end included.
    virtual void Print(std::string_view text) = 0;
    // A PRINT line without its line end, and the line end "\n".
    virtual void PrintLine(std::string_view text) {
        Print(text);
        Print("\n");
    }
    // One line for stderr, without its line end.
    virtual void Report(const std::string& line) = 0;
};

// Writes at once.
class TerminalOutput : public ConsoleOutput {
public:
    explicit TerminalOutput(bool printsToStderr) : printsToStderr_(printsToStderr) {}
    void Print(std::string_view text) override;
    void PrintLine(std::string_view text) override;
    void Report(const std::string& line) override;

private:
    bool printsToStderr_;
};

// Keeps the lines, in order, until they are replayed.
class RecordedOutput : public ConsoleOutput {
public:
    void Print(std::string_view text) override;
    void Report(const std::string& line) override;
    void ReplayInto(ConsoleOutput& output) const;
    void Clear() { lines_.clear(); }

private:
    struct Line {
        bool report;
        std::string text;
    };
    std::vector<Line> lines_;
};

}  // namespace vornc
