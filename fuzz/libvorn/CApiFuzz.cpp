// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the C API, as a program in another language would call it: the first byte
// picks an expression (compiled, evaluated, and run over two rows) or a program (run with a record
// and INPUT answers from the bytes, stopped after a bounded count of lines). Every call must give
// a status; a crash, a leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/vorn.h"

namespace {

struct FuzzHost {
    std::string value = "1.5";
    int answers = 3;
};

void NoPrint(void*, const char*, size_t) {}
int Answer(void* context, const char*, vorn_text* answer) {
    FuzzHost& host = *static_cast<FuzzHost*>(context);
    if (host.answers-- <= 0) return 1;
    return vorn_text_set(answer, host.value.data(), host.value.size());
}
int Fields(void*) { return 2; }
void FieldName(void*, int field, vorn_text* name) { vorn_text_set(name, field == 0 ? "X" : "Total", field == 0 ? 1 : 5); }
void FieldValue(void* context, int field, vorn_text* value) {
    const std::string& text = static_cast<FuzzHost*>(context)->value;
    if (field == 0) vorn_text_set(value, text.data(), text.size());
    else vorn_text_set(value, "", 0);
}
void SetField(void* context, int, const char* value, size_t length) {
    static_cast<FuzzHost*>(context)->value.assign(value, length);
}
int StopSoon(void*, int64_t executed) { return executed >= 20000; }

void Expression(vorn_calculator* calc, const std::string& text) {
    double value = 0;
    vorn_evaluate(calc, text.c_str(), &value);
    vorn_expression* expression = nullptr;
    if (vorn_compile(calc, text.c_str(), &expression) != VORN_OK) return;
    vorn_expression_evaluate(expression, &value);
    const double xs[2] = {0, -1e308};
    const double ys[2] = {3, 0.5};
    const double* columns[2] = {xs, ys};
    const char* names[2] = {"X", "y"};
    double results[2];
    int errors[2];
    size_t failed = 0;
    vorn_evaluate_bulk(expression, names, columns, 2, 2, results, errors, 2, &failed);
    vorn_expression_free(expression);
}

void Program(vorn_calculator* calc, const std::string& text, const std::string& answer) {
    vorn_program* program = nullptr;
    if (vorn_program_new(calc, text.c_str(), &program) != VORN_OK) return;
    FuzzHost record;
    record.value = answer;
    vorn_host host = {&record, NoPrint, Answer, Fields, FieldName, FieldValue, SetField, StopSoon, 0};
    for (int run = 0; run < 2; ++run) {
        vorn_outcome* outcome = nullptr;
        if (vorn_program_run(program, &host, &outcome) != VORN_OK) break;
        vorn_outcome_status(outcome);
        for (size_t i = 0; i < vorn_outcome_syntax_error_count(outcome); ++i) vorn_outcome_syntax_error_message(outcome, i);
        vorn_outcome_free(outcome);
    }
    vorn_program_free(program);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The C API reads texts up to their first zero byte, as C strings go.
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = bytes.substr(0, bytes.find('\0'));
    vorn_calculator* calc = nullptr;
    if (vorn_calculator_new(&calc) != VORN_OK) return 0;
    vorn_set_pascal_numberformat(calc, (data[0] & 2) == 0);
    vorn_set_variable(calc, "LONG_NAME", -3);
    if (data[0] & 1) {
        const std::size_t cut = text.find('|');
        Program(calc, text.substr(0, cut), cut == std::string::npos ? "2" : text.substr(cut + 1));
    } else {
        Expression(calc, text);
    }
    vorn_calculator_free(calc);
    return 0;
}
