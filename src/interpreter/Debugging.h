// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watching a program run: breakpoints on lines, a step mode, running to a line, and the value
// each store statement leaves. A run with a Debugging attached executes its lines through
// RunLine; a run without one never looks at any of this.
//
// Lines are counted from 0, as ProgramCounter counts them.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "interpreter/Interpreter.h"

namespace vorn {

class DebugListener {
public:
    virtual ~DebugListener() = default;

    // The run stands before executing line: a breakpoint, a step or the run-to line applies.
    // The listener decides how the run goes on by calling Step, RunToLine, Continue or Stop of
    // the debugging before it returns; doing none of them continues.
    virtual void Paused(int line) = 0;

    // A line's statement stored value into the variable name (as written in the line).
    virtual void Stored(int line, const std::string& name, long double value) = 0;
};

class Debugging {
public:
    Debugging(Interpreter& interpreter, TkwCustomCalc& calc) : interpreter_(interpreter), calc_(calc) {}
    Debugging(const Debugging&) = delete;
    Debugging& operator=(const Debugging&) = delete;

    void SetListener(DebugListener* listener) { listener_ = listener; }

    // Attaches to the interpreter (its runs then go through RunLine) or detaches; may be called
    // during a run, from a pause or from the message loop.
    void Attach();
    void Detach();

    // Breakpoints by line.
    void ToggleBreakpoint(int line);
    void SetBreakpoint(int line, bool on);
    bool HasBreakpoint(int line) const { return breakpoints_.count(line) != 0; }
    void ClearBreakpoints() { breakpoints_.clear(); }
    const std::set<int>& Breakpoints() const { return breakpoints_; }

    // How the run goes on from a pause, or how a run starts.
    void Step();               // pause before the next executed line
    void RunToLine(int line);  // pause when line is reached (a breakpoint before it still pauses)
    void Continue();           // pause only at breakpoints
    void Stop();               // end the run before the paused line, as Stop does ("ready")
    bool Stepping() const { return stepping_; }
    int RunToTarget() const { return runTo_; }

    // The line the run stands before while paused, else -1.
    int PausedLine() const { return pausedLine_; }

    // Stores a value typed for a variable, read by INPUT's number rules; gives the empty text on
    // success, else INPUT's failure message, and then the variable is unchanged.
    std::string SetVariableText(const std::string& name, const std::string& text);

    // Executes the line at the interpreter's ProgramCounter with its handler, pausing before it
    // when a breakpoint, the step mode or the run-to line applies and reporting its store after
    // it. False when the run is to end before the line (Stop while paused); the error text is
    // then the empty text.
    bool RunLine(std::string& errorText);

private:
    bool PausesAt(int line) const;
    // The variable the line stores into, cut once per line text.
    struct StoreTarget {
        std::string line;
        std::string name;
        TKeptVariable cell;
    };
    StoreTarget& StoreTargetOf(std::size_t index, std::uint8_t kind, const std::string& text);

    Interpreter& interpreter_;
    TkwCustomCalc& calc_;
    DebugListener* listener_ = nullptr;
    std::set<int> breakpoints_;
    bool stepping_ = false;
    int runTo_ = -1;
    bool stopRequested_ = false;
    int pausedLine_ = -1;
    std::vector<StoreTarget> storeTargets_;
};

// The variable a line of the given kind stores into, cut as its statement cuts it (assignment,
// INC, DEC, INPUT, GET); empty for the kinds that store nothing.
std::string StoredVariable(std::uint8_t kind, const std::string& line);

}  // namespace vorn
