// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host of the interpreter's benchmarks: printed bytes are counted, INPUT answers "1", and the
// record page holds one field, "price", that GET reads and SET writes.
#include <cstddef>
#include <string>
#include <string_view>

#include "interpreter/InterpreterHost.h"

namespace vorn::bench {

class QuietHost : public InterpreterHost {
public:
    void InsertOutputLine(std::string_view line) override { printed += line.size() + 2; }
    std::string AskInput(const std::string&) override { return "1"; }
    int RecordRowCount() const override { return 1; }
    std::string_view RecordName(int) const override { return "price"; }
    std::string_view RecordValue(int) const override { return value; }
    void SetRecordValue(int, std::string_view text) override { value = text; }
    void ProcessMessages() override {}
    char DecimalSeparator() const override { return '.'; }
    std::size_t printed = 0;
    std::string value = "12.5";
};

}  // namespace vorn::bench
