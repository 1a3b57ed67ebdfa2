// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program run did: how it ended, the line it ended at, and the syntax errors met on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// A line whose text the calculator refused while the run went on (the calculator's OnParserError
// bound), with the last of its errors.
struct SyntaxErrorMet {
    std::int32_t line = 0;  // counted from 0
    std::string message;    // the engine's message
    bool operator==(const SyntaxErrorMet&) const = default;
};

struct RunOutcome {
    enum class Ending : std::uint8_t {
        Finished,  // the run went past its last line, or a Stop ended it
        Failed,    // a statement failed: message
        Refused,   // asked for while a run was going on: nothing ran, nothing changed
    };
    Ending ending = Ending::Refused;
    // A Stop (Program > Stop, or the host) ended the run after the line it was asked during; set
    // also when that line failed.
    bool stopped = false;
    bool noLines = false;  // the program had no lines
    // The line run last, counted from 0, for a run that failed (the failing line) or was stopped;
    // -1 when the run ended before its first line.
    std::int32_t line = -1;
    std::string message;  // the failing statement's message
    std::vector<SyntaxErrorMet> syntaxErrors;  // one per line, in the order of each line's first
    std::int64_t executedLines = 0;

    bool Failed() const { return ending == Ending::Failed; }
    // As the status bar shows it: "ready" for a run that ended without error (also when stopped),
    // "Ready" for a program without lines, the failing statement's message, or the empty text
    // for a refused call.
    std::string Status() const {
        switch (ending) {
            case Ending::Finished: return noLines ? "Ready" : "ready";
            case Ending::Failed: return message;
            case Ending::Refused: break;
        }
        return std::string();
    }
};

}  // namespace vorn
