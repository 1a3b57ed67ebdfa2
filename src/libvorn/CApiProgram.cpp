// SPDX-License-Identifier: GPL-3.0-or-later
// The C API of the program runner: a host of callbacks, and the outcome behind a handle.
#include "CApiSupport.h"

using namespace vorn::api;

namespace {

// The library's host over the C callbacks; a member left null behaves as the default host.
class CallbackHost final : public ProgramHost {
public:
    // The struct is copied, so the caller's vorn_host need not outlive this object. What its
    // context points at is not copied and must stay valid for as long as callbacks can arrive.
    explicit CallbackHost(const vorn_host& host) : host_(host) {}

    void Print(std::string_view line) override {
        // The view's bytes go out as they are, with no terminator added, so a callback has to go
        // by the length it is given.
        if (host_.print) host_.print(host_.context, line.data(), line.size());
    }
    std::optional<std::string> Input(std::string_view prompt) override {
        if (!host_.input) return std::nullopt;
        vorn_text answer;
        // The prompt is copied to gain a terminating zero, and that copy dies at the end of this
        // condition, so the callback must not keep the pointer. A nonzero return means no answer,
        // and whatever was put into the text is then dropped.
        if (host_.input(host_.context, std::string(prompt).c_str(), &answer) != 0) return std::nullopt;
        return std::move(answer.text);
    }
    int FieldCount() const override {
        if (!host_.field_count) return 0;
        const int count = host_.field_count(host_.context);
        // A negative count is read as no fields, so -1 from a callback becomes 0.
        return count < 0 ? 0 : count;
    }
    std::string FieldName(int field) const override {
        vorn_text name;
        if (host_.field_name) host_.field_name(host_.context, field, &name);
        return std::move(name.text);
    }
    std::string FieldValue(int field) const override {
        vorn_text value;
        if (host_.field_value) host_.field_value(host_.context, field, &value);
        return std::move(value.text);
    }
    void SetFieldValue(int field, std::string_view value) override {
        // The temporary string supplies a terminator, while the length is passed as well so that a
        // value with zero bytes inside arrives whole.
        if (host_.set_field_value) host_.set_field_value(host_.context, field, std::string(value).c_str(), value.size());
    }
    bool ShouldStop(std::int64_t executedLines) override {
        return host_.should_stop && host_.should_stop(host_.context, executedLines) != 0;
    }
    // A zero character counts as not set, which lets a zero-initialised vorn_host give the point.
    char DecimalSeparator() const override { return host_.decimal_separator ? host_.decimal_separator : '.'; }

private:
    vorn_host host_;
};

}  // namespace

extern "C" {

// A null value is accepted with length 0 and empties the text; a null value with length 3 is
// refused. The bytes are copied by length, so zeros inside the value are kept.
int vorn_text_set(vorn_text* text, const char* value, size_t length) {
    if (!text || (!value && length > 0)) return FailInvalid("no text or value");
    return Guarded([&] { text->text.assign(value ? value : "", length); });
}

int vorn_program_new(vorn_calculator* calculator, const char* text, vorn_program** program) {
    if (!calculator || !text || !program) return FailInvalid("no calculator, text or place for the program");
    *program = nullptr;
    // The handle is stored after the constructor has succeeded, so an exception leaves *program
    // null. On success the caller owns it and releases it with vorn_program_free.
    return Guarded([&] { *program = new vorn_program{Program(calculator->calculator, text)}; });
}

void vorn_program_free(vorn_program* program) { delete program; }

// VORN_OK says that the run produced an outcome, not that the program succeeded: a program that
// fails on a line still returns VORN_OK, and vorn_outcome_failed tells the difference.
int vorn_program_run(vorn_program* program, const vorn_host* host, vorn_outcome** outcome) {
    if (!program || !outcome) return FailInvalid("no program or place for the outcome");
    *outcome = nullptr;
    return Guarded([&] {
        // Without a host, the zeroed struct has null callbacks, so the fallbacks of CallbackHost
        // apply.
        CallbackHost callbacks(host ? *host : vorn_host{});
        *outcome = new vorn_outcome{program->program.Run(callbacks)};
    });
}

// The pointer belongs to the outcome and dies with it in vorn_outcome_free.
const char* vorn_outcome_status(const vorn_outcome* outcome) { return outcome ? outcome->outcome.status.c_str() : ""; }
int vorn_outcome_failed(const vorn_outcome* outcome) { return outcome && outcome->outcome.failed ? 1 : 0; }
int vorn_outcome_stopped(const vorn_outcome* outcome) { return outcome && outcome->outcome.stopped ? 1 : 0; }
int vorn_outcome_line(const vorn_outcome* outcome) { return outcome ? outcome->outcome.line : -1; }
const char* vorn_outcome_cause(const vorn_outcome* outcome) { return outcome ? outcome->outcome.cause.c_str() : ""; }
int64_t vorn_outcome_executed_lines(const vorn_outcome* outcome) { return outcome ? outcome->outcome.executedLines : 0; }

size_t vorn_outcome_printed_count(const vorn_outcome* outcome) { return outcome ? outcome->outcome.printed.size() : 0; }
const char* vorn_outcome_printed(const vorn_outcome* outcome, size_t index) {
    // An index past the end gives null, which keeps it apart from a printed empty line, given as
    // "".
    if (!outcome || index >= outcome->outcome.printed.size()) return nullptr;
    return outcome->outcome.printed[index].c_str();
}

size_t vorn_outcome_syntax_error_count(const vorn_outcome* outcome) {
    return outcome ? outcome->outcome.syntaxErrors.size() : 0;
}
int vorn_outcome_syntax_error_line(const vorn_outcome* outcome, size_t index) {
    if (!outcome || index >= outcome->outcome.syntaxErrors.size()) return -1;
    return outcome->outcome.syntaxErrors[index].line;
}
const char* vorn_outcome_syntax_error_message(const vorn_outcome* outcome, size_t index) {
    if (!outcome || index >= outcome->outcome.syntaxErrors.size()) return nullptr;
    return outcome->outcome.syntaxErrors[index].message.c_str();
}

void vorn_outcome_free(vorn_outcome* outcome) { delete outcome; }

}  // extern "C"
