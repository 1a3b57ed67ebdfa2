// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A host for program tests: scripted input answers, an output pane kept as text, a record page
// of plain rows and a message hook.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interpreter/InterpreterHost.h"

namespace vorn {

class ScriptedHost : public InterpreterHost {
public:
    void InsertOutputLine(std::string_view line) override {
        if (refuse) throw std::runtime_error("the pane refuses");
        pane += line;
        pane += "\r\n";
    }

    std::string AskInput(const std::string& prompt) override {
        prompts.push_back(prompt);
        if (onAsk) onAsk();
        if (refuse) throw std::runtime_error("the dialog refuses");
        inputEnded = answers.empty() && answersEnd;
        if (answers.empty()) return "1";  // as Cancel does
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    int RecordRowCount() const override { return static_cast<int>(rows.size()); }
    std::string_view RecordName(int row) const override { return rows.at(static_cast<size_t>(row)).first; }
    std::string_view RecordValue(int row) const override { return rows.at(static_cast<size_t>(row)).second; }
    void SetRecordValue(int row, std::string_view value) override {
        if (refuse) throw std::runtime_error("the grid refuses");
        rows.at(static_cast<size_t>(row)).second = value;
    }

    void ProcessMessages() override {
        ++messageRounds;
        if (onMessages) onMessages();
    }

    char DecimalSeparator() const override { return separator; }
    bool InputEnded() const override { return inputEnded; }

    // The printed lines, each without its CR LF.
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = pane.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(pane.substr(start, end - start));
        return lines;
    }

    std::string pane;
    std::deque<std::string> answers;
    std::vector<std::string> prompts;
    std::vector<std::pair<std::string, std::string>> rows{5};
    int messageRounds = 0;
    std::function<void()> onMessages;
    std::function<void()> onAsk;  // while the dialog is open
    char separator = '.';
    bool refuse = false;  // the pane, the dialog and the grid raise, as a failing control would
    bool answersEnd = false;  // with no answer left, the input has ended (as a console's stream)
    bool inputEnded = false;
};

}  // namespace vorn
