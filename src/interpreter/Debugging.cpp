// SPDX-License-Identifier: GPL-3.0-or-later
#include "interpreter/Debugging.h"

#include "interpreter/TextTerms.h"

#include <new>

namespace vorn {

// Runs a program a line at a time for a listener: RunLine pauses before a line that a step, a
// run-to target or a breakpoint picks, runs its statement handler, then reports the variable it
// stored. Step, RunToLine, Continue and Stop only set what RunLine reads, so the listener can call
// them during a pause. The stored name is cut from the line by its kind; other kinds give an empty
// name, and nothing is reported.
std::string StoredVariable(std::uint8_t kind, const std::string& line) {
    switch (kind) {
    case lkAssign:
        return std::string(Trimmed(TextBefore(line, Position(line, ":="))));
    case lkInc:
        return std::string(Trimmed(TextFrom(line, Position(line, "inc ") + 4)));
    case lkDec:
        return std::string(Trimmed(TextFrom(line, Position(line, "dec ") + 4)));
    case lkInput:
        return std::string(Trimmed(TextBefore(line, Position(line, "input "))));
    case lkGet:
        return std::string(Trimmed(TextBefore(line, PositionLowerCased(line, "get "))));
    default:
        return std::string();
    }
}

void Debugging::Attach() { interpreter_.SetDebugging(this); }

void Debugging::Detach() {
    // A debugger attached after this one stays in place.
    if (interpreter_.CurrentDebugging() == this) interpreter_.SetDebugging(nullptr);
}

void Debugging::ToggleBreakpoint(int line) { SetBreakpoint(line, !HasBreakpoint(line)); }

void Debugging::SetBreakpoint(int line, bool on) {
    if (line < 0) return;
    if (on)
        breakpoints_.insert(line);
    else
        breakpoints_.erase(line);
}

void Debugging::Step() { stepping_ = true; }

void Debugging::RunToLine(int line) {
    stepping_ = false;
    runTo_ = line;
}

void Debugging::Continue() {
    stepping_ = false;
    // No line has the index -1, so only breakpoints pause from here.
    runTo_ = -1;
}

void Debugging::Stop() {
    // Outside a pause the run's own Stop is all there is; a pause ends before its line.
    if (pausedLine_ >= 0) stopRequested_ = true;
    interpreter_.Stop1Click();
}

std::string Debugging::SetVariableText(const std::string& name, const std::string& text) {
    try {
        // The text is converted first: one that is no number leaves the variable as it was.
        calc_.SetVariable(name, interpreter_.ParseNumber(text));
    } catch (const std::bad_alloc&) {
        throw;  // no memory fails the run, not the statement
    } catch (...) {
        return "Input Error";
    }
    return std::string();
}

bool Debugging::PausesAt(int line) const { return stepping_ || line == runTo_ || HasBreakpoint(line); }

bool Debugging::RunLine(std::string& errorText) {
    // Kept from before the handler runs, since a goto moves ProgramCounter and Stored must name
    // this line.
    const int line = interpreter_.ProgramCounter;
    if (listener_ && PausesAt(line)) {
        // Cleared before Paused is called, so a target the listener sets during the pause holds.
        // With target 12, a breakpoint at 5 pauses and leaves 12 set.
        if (line == runTo_) runTo_ = -1;
        stepping_ = false;  // a step pauses once; the listener steps again if it wants to
        pausedLine_ = line;
        listener_->Paused(line);
        pausedLine_ = -1;
        if (stopRequested_) {
            stopRequested_ = false;
            errorText.clear();
            // The line has not run.
            return false;
        }
    }
    const auto index = static_cast<std::size_t>(line);
    const std::uint8_t kind = interpreter_.LineKinds[index];
    const std::string& text = interpreter_.ProgramLines[index];
    (interpreter_.*interpreter_.StatementHandlers[kind])(text, errorText);
    if (listener_ && errorText.empty()) {
        StoreTarget& target = StoreTargetOf(index, kind, text);
        if (!target.name.empty()) listener_->Stored(line, target.name, calc_.GetVariable(target.name, target.cell));
    }
    return true;
}

// The name is cut once per line text and kept, so a loop does not search the line again at each
// pass.
Debugging::StoreTarget& Debugging::StoreTargetOf(std::size_t index, std::uint8_t kind, const std::string& text) {
    if (storeTargets_.size() < interpreter_.ProgramLines.size()) storeTargets_.resize(interpreter_.ProgramLines.size());
    StoreTarget& target = storeTargets_[index];
    // A later run may hold another text at this index.
    if (target.line != text) {
        target.line = text;
        target.name = StoredVariable(kind, text);
        // The old cell went with the old name.
        target.cell = TKeptVariable{};
    }
    return target;
}

}  // namespace vorn
