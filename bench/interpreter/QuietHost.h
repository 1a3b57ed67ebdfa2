// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host of the interpreter's benchmarks: printed bytes are counted, INPUT answers "1", and the
// record page holds one field, "price", that GET reads and SET writes.
#include <cstddef>
#include <string>

#include "interpreter/InterpreterHost.h"

namespace vorn::bench {

class QuietHost : public InterpreterHost {
public:
    void InsertOutput(const std::string& text) override { printed += text.size(); }
    std::string AskInput(const std::string&) override { return "1"; }
    int RecordRowCount() const override { return 1; }
    std::string RecordName(int) const override { return "price"; }
    std::string RecordValue(int) const override { return value; }
    void SetRecordValue(int, const std::string& text) override { value = text; }
    void ProcessMessages() override {}
    char DecimalSeparator() const override { return '.'; }
    std::size_t printed = 0;
    std::string value = "12.5";
};

}  // namespace vorn::bench
