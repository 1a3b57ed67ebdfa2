// SPDX-License-Identifier: GPL-3.0-or-later
// The C API of the calculator, its expressions, the bulk evaluation and the function list.
#include <memory>
#include <new>

#include "CApiSupport.h"

namespace vorn::api {
namespace {
// Offers the calculator to C callers as plain functions over handles. Most calls first refuse null
// pointers through FailInvalid, then run their work as a lambda inside Guarded and return its
// status, with results going out through pointers. The text of a failure is kept here, one per
// thread, so a caller must ask for it on the thread where the call failed. Handles made by the
// new, copy and compile functions belong to the caller and go back to the matching free function.
thread_local std::string lastError;
}

// Copying the message may need memory and throw, which noexcept would turn into the end of the
// program. The message is dropped in that case, and the status still reaches the caller.
int Fail(int status, std::string_view message) noexcept {
    try {
        lastError.assign(message);
    } catch (...) {
        lastError.clear();
    }
    return status;
}
int FailInvalid(const char* what) noexcept { return Fail(VORN_INVALID_ARGUMENT, what); }
void ClearLastError() noexcept { lastError.clear(); }
// The pointer leads into this thread's string, so it holds only until the next message is stored
// or cleared on the same thread.
const char* LastError() noexcept { return lastError.c_str(); }

}  // namespace vorn::api

using namespace vorn::api;

extern "C" {

const char* vorn_version(void) { return Version(); }
const char* vorn_last_error(void) { return LastError(); }

const char* vorn_error_class(int status) { return ClassNameOf(static_cast<ErrorCode>(status)); }
const char* vorn_fixed_message(int status) { return FixedMessage(static_cast<ErrorCode>(status)); }

int vorn_calculator_new(vorn_calculator** calculator) {
    if (!calculator) return FailInvalid("no place for the calculator");
    *calculator = nullptr;
    // The handle is stored only once construction has succeeded; after a failure the caller finds
    // the null set above.
    return Guarded([&] { *calculator = new vorn_calculator{}; });
}

int vorn_calculator_copy(const vorn_calculator* source, vorn_calculator** copy) {
    if (!source || !copy) return FailInvalid("no calculator");
    *copy = nullptr;
    // The list of names is not carried over: vorn_variable_names has to be called on the copy
    // before its names can be read by index.
    return Guarded([&] { *copy = new vorn_calculator{source->calculator, {}}; });
}

void vorn_calculator_free(vorn_calculator* calculator) { delete calculator; }

int vorn_set_variable(vorn_calculator* calculator, const char* name, double value) {
    if (!calculator || !name) return FailInvalid("no calculator or no name");
    return Guarded([&] { calculator->calculator.SetVariable(name, value); });
}

int vorn_get_variable(const vorn_calculator* calculator, const char* name, double* value) {
    if (!calculator || !name || !value) return FailInvalid("no calculator, name or place for the value");
    // The value is written after GetVariable returns, so an exception leaves the caller's variable
    // as it was.
    return Guarded([&] { *value = calculator->calculator.GetVariable(name); });
}

int vorn_has_variable(const vorn_calculator* calculator, const char* name, int* exists) {
    if (!calculator || !name || !exists) return FailInvalid("no calculator, name or place for the answer");
    return Guarded([&] { *exists = calculator->calculator.HasVariable(name) ? 1 : 0; });
}

int vorn_clear_variables(vorn_calculator* calculator) {
    if (!calculator) return FailInvalid("no calculator");
    return Guarded([&] { calculator->calculator.ClearVariables(); });
}

// Takes a snapshot of the names for vorn_variable_name to read. Variables set later do not show
// until this is called again.
int vorn_variable_names(vorn_calculator* calculator, size_t* count) {
    if (!calculator || !count) return FailInvalid("no calculator or place for the count");
    *count = 0;
    return Guarded([&] {
        calculator->names = calculator->calculator.VariableNames();
        *count = calculator->names.size();
    });
}

// The text belongs to the snapshot: it holds until the next vorn_variable_names on this calculator
// or until the calculator is freed. An index equal to the count already gives null, as does any
// index before the first snapshot.
const char* vorn_variable_name(const vorn_calculator* calculator, size_t index) {
    if (!calculator || index >= calculator->names.size()) return nullptr;
    return calculator->names[index].c_str();
}

int vorn_set_pascal_numberformat(vorn_calculator* calculator, int pascal) {
    if (!calculator) return FailInvalid("no calculator");
    return Guarded([&] { calculator->calculator.SetPascalNumberformat(pascal != 0); });
}

int vorn_set_decimal_separator(vorn_calculator* calculator, char separator) {
    if (!calculator) return FailInvalid("no calculator");
    return Guarded([&] { calculator->calculator.SetDecimalSeparator(separator); });
}

int vorn_evaluate(vorn_calculator* calculator, const char* text, double* value) {
    if (!calculator || !text || !value) return FailInvalid("no calculator, text or place for the value");
    return Guarded([&] { *value = calculator->calculator.Evaluate(text); });
}

int vorn_compile(vorn_calculator* calculator, const char* text, vorn_expression** expression) {
    if (!calculator || !text || !expression) return FailInvalid("no calculator, text or place for the expression");
    *expression = nullptr;
    // If Compile throws, the language releases the memory of the new expression, and the caller's
    // pointer stays null.
    return Guarded([&] { *expression = new vorn_expression{calculator->calculator.Compile(text)}; });
}

void vorn_expression_free(vorn_expression* expression) { delete expression; }

int vorn_expression_evaluate(vorn_expression* expression, double* value) {
    if (!expression || !value) return FailInvalid("no expression or place for the value");
    return Guarded([&] { *value = expression->expression.Evaluate(); });
}

// Each entry of columns points to one value per row, so it must hold at least rows values. A row
// that fails does not fail the call: its result is NaN, its code goes to errors and it is counted
// in failed_rows.
int vorn_evaluate_bulk(vorn_expression* expression, const char* const* names, const double* const* columns,
                       size_t column_count, size_t rows, double* results, int* errors, unsigned threads,
                       size_t* failed_rows) {
    if (!expression) return FailInvalid("no expression");
    // An expression without columns may come with null for both arrays.
    if (column_count > 0 && (!names || !columns)) return FailInvalid("no column names or columns");
    if (rows > 0 && !results) return FailInvalid("no array for the results");
    // Zeroed before the work begins, so a call that fails inside Guarded reports no stale count.
    if (failed_rows) *failed_rows = 0;
    return Guarded([&] {
        std::vector<BulkColumn> bulkColumns;
        for (size_t i = 0; i < column_count; ++i) {
            // Inside the lambda an error is thrown, not returned, so that Guarded makes the
            // status. The test comes before the name is read as text.
            if (!names[i]) throw Exception(ErrorCode::InvalidArgument, "a column has no name");
            bulkColumns.push_back({names[i], columns[i]});
        }
        BulkOptions options;
        // A wish, not a promise: 0 takes the machine's own count, and EvaluateBulk lowers the
        // number for short columns. With 10000 rows, 8 threads become 10000 / 4096 = 2.
        options.threads = threads;
        // The codes are collected in their own type and copied to the caller's ints afterwards.
        // Without an errors array the vector is empty and the copying loop does nothing.
        std::vector<ErrorCode> codes(errors ? rows : 0);
        const BulkSummary summary = EvaluateBulk(expression->expression, bulkColumns, rows, results,
                                                 errors ? codes.data() : nullptr, options);
        for (size_t row = 0; row < codes.size(); ++row) errors[row] = static_cast<int>(codes[row]);
        if (failed_rows) *failed_rows = summary.failedRows;
    });
}

// There is no status to return here, so a failure shows as a count of 0 and leaves no message.
size_t vorn_function_count(void) {
    try {
        return Functions().size();
    } catch (...) {
        return 0;
    }
}

int vorn_function_at(size_t index, vorn_function* function) {
    if (!function) return FailInvalid("no place for the function");
    return Guarded([&] {
        // Built once; the texts stay for the life of the program.
        static const std::vector<FunctionInfo> functions = Functions();
        if (index >= functions.size()) throw Exception(ErrorCode::InvalidArgument, "no function of that index");
        // This must stay a reference: the pointers handed out lead into the static list, while
        // those into a local copy would dangle on return.
        const FunctionInfo& info = functions[index];
        *function = {info.name.c_str(), info.arguments, info.signature.c_str(), info.description.c_str()};
    });
}

}  // extern "C"
