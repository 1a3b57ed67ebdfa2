// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One live run: the editor's text run on a calculator and an interpreter of its own, with a copy of
// the variables, the record and the INPUT answers of the window's last run, and nothing else. It
// prints into nothing, asks nobody and writes no file; it stops at a budget of lines and time, at an
// INPUT it has no answer for, or when it is no longer wanted. This is the one place that drives the
// interpreter for live results, and it includes no Qt: it runs on a worker thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TLiveRunInput {
    std::string ProgramText;
    // When set, gives ProgramText on the worker thread: the window hands over its text as it
    // holds it, and the conversion costs the window nothing.
    std::function<std::string()> MakeProgramText;
    std::vector<std::pair<std::string, long double>> Variables;  // the calculator's, as the last run left them
    std::vector<std::pair<std::string, std::string>> Record;     // the Record page: name, value
    std::vector<std::string> InputAnswers;                       // in the order the last run got them
    char DecimalSeparator = '.';
    long double LowMargin = -0.1L;
    long double HighMargin = 0.1L;
    std::int32_t RepeatMark = 0;
    std::int64_t LineBudget = 10'000'000;
    std::chrono::milliseconds TimeBudget{250};
};

struct TLiveRunResult {
    enum class TEnd {
        Finished,   // ran to its end
        Failed,     // a statement failed: Message is its error text
        Budget,     // the budget of lines or time ran out
        NoAnswer,   // an INPUT found no answer left
        Cancelled,  // a newer text came: nothing of it is worth showing
    };
    TEnd End = TEnd::Finished;
    int EndLine = -1;  // the line (from 0) where it failed or stopped; -1 when it ran to its end
    std::string Message;
    // Beside each line: the value it stored last, or what it printed last.
    std::map<int, std::string> LineValues;
    // The first syntax error of each line that met one: line, message.
    std::map<int, std::string> SyntaxErrors;
    std::int64_t ExecutedLines = 0;
    double Milliseconds = 0;
};

// Runs Input; Wanted is asked every 1000 executed lines, and the run ends when it says no.
TLiveRunResult RunLive(const TLiveRunInput& Input, const std::function<bool()>& Wanted);
