/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The C API from C11: every call's status and message, the handles, the bulk evaluation and a
 * program run through callbacks. Prints what fails and exits 1. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "vorn/vorn.h"

/* Runs the C API through its handles and adds up the failed checks here, for main to turn into the
   exit code. One calculator made in main passes through check_errors and then
   check_variables_and_expressions, which frees it, so those two must keep their order and nothing
   may use the handle afterwards. The program check makes its own calculator and connects the
   runner to a small record through callbacks, whose context pointer carries the record. */
static int failures = 0;

/* The loop that runs once makes the macro a single statement, usable with a semicolon anywhere.
   The tested calls stand inside the condition, so it must be evaluated exactly once. A failed
   check does not leave the function. */
#define CHECK(condition)                                                   \
    do {                                                                   \
        if (!(condition)) {                                                \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                    \
        }                                                                  \
    } while (0)

/* Leaves the set of variables as it found it, since the only name it tries to set is refused. The
   count of names in the next check relies on that. */
static void check_errors(vorn_calculator* calc) {
    static const struct {
        const char* text;
        int status;
        const char* message;
        const char* class_name;
    } cases[] = {
        {"1/0", VORN_ZERO_DIVIDE, "Floating point division by zero", "EZeroDivide"},
        {"SQRT(-1)", VORN_INVALID_OP, "Invalid floating point operation", "EInvalidOp"},
        {"EXP(1000)", VORN_OVERFLOW, "Floating point overflow", "EOverflow"},
        {"7DIV0", VORN_DIV_BY_ZERO, "Division by zero", "EDivByZero"},
        {"1 +2", VORN_EXPRESSION_HAS_BLANKS, "Expression has blanks", "EExpressionHasBlanks"},
        {"((1)", VORN_MISS_MATCHING_BRACKET, "Missing brackets in expression", "EMissMatchingBracket"},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        double value = 42;
        const int status = vorn_evaluate(calc, cases[i].text, &value);
        CHECK(status == cases[i].status);
        /* The message belongs to the latest call, so it is read straight after the evaluation,
           before another one can replace it. */
        CHECK(strcmp(vorn_last_error(), cases[i].message) == 0);
        CHECK(strcmp(vorn_error_class(status), cases[i].class_name) == 0);
    }
    double value = 0;
    CHECK(vorn_evaluate(calc, "2+", &value) == VORN_SYNTAX_ERROR);
    /* 26 is the length of the fixed start, its carriage return included; the text after it is not
       compared. */
    CHECK(strncmp(vorn_last_error(), "Error parsing expression:\r", 26) == 0);
    CHECK(vorn_set_variable(calc, "my var", 1) == VORN_BAD_NAME);
    CHECK(strcmp(vorn_last_error(), "MY VAR") == 0);
    /* A success clears the message. */
    CHECK(vorn_evaluate(calc, "1+1", &value) == VORN_OK && value == 2);
    CHECK(strcmp(vorn_last_error(), "") == 0);
    /* Null handles and pointers are refused, not followed. */
    CHECK(vorn_evaluate(NULL, "1", &value) == VORN_INVALID_ARGUMENT);
    CHECK(vorn_evaluate(calc, NULL, &value) == VORN_INVALID_ARGUMENT);
    CHECK(vorn_compile(calc, "1", NULL) == VORN_INVALID_ARGUMENT);
    /* It is the null program that is refused here: check_program runs with a null host and
       succeeds. */
    CHECK(vorn_program_run(NULL, NULL, NULL) == VORN_INVALID_ARGUMENT);
}

/* Takes over calc and frees it near the end, so the caller must not use the handle again. */
static void check_variables_and_expressions(vorn_calculator* calc) {
    vorn_expression* expression = NULL;
    double value = 0;
    CHECK(vorn_set_variable(calc, "rate", 0.5) == VORN_OK);
    /* X compiles before this function sets it, so it is one of the calculator's starting
       variables. */
    CHECK(vorn_compile(calc, "RATE*X", &expression) == VORN_OK);
    CHECK(vorn_set_variable(calc, "x", 8) == VORN_OK);
    CHECK(vorn_expression_evaluate(expression, &value) == VORN_OK && value == 4);
    CHECK(vorn_set_variable(calc, "X", 0.2) == VORN_OK);
    CHECK(vorn_expression_evaluate(expression, &value) == VORN_OK && value == 0.5 * 0.2);

    int exists = 0;
    CHECK(vorn_has_variable(calc, "Rate", &exists) == VORN_OK && exists == 1);
    CHECK(vorn_has_variable(calc, "Q", &exists) == VORN_OK && exists == 0);
    size_t count = 0;
    /* RATE is the only name added so far, X being there already: 8 starting names and RATE make 9. */
    CHECK(vorn_variable_names(calc, &count) == VORN_OK && count == 9);
    CHECK(strcmp(vorn_variable_name(calc, 0), "A") == 0);
    /* Names run from 0 to count - 1, and the index just past them gives NULL. */
    CHECK(vorn_variable_name(calc, count) == NULL);

    /* A copy keeps the values, not the cells. */
    vorn_calculator* copy = NULL;
    CHECK(vorn_calculator_copy(calc, &copy) == VORN_OK);
    CHECK(vorn_set_variable(copy, "RATE", 100) == VORN_OK);
    CHECK(vorn_get_variable(calc, "RATE", &value) == VORN_OK && value == 0.5);
    vorn_calculator_free(copy);

    /* Bulk: rows of X with the calculator's RATE; row 2 divides by zero. */
    vorn_expression* ratio = NULL;
    CHECK(vorn_compile(calc, "RATE/X", &ratio) == VORN_OK);
    const double xs[4] = {1, 2, 0, 4};
    const double* columns[1] = {xs};
    const char* names[1] = {"X"};
    double results[4];
    int errors[4];
    /* Starts at a value the call cannot give for four rows, so an unwritten count would show. */
    size_t failed = 99;
    CHECK(vorn_evaluate_bulk(ratio, names, columns, 1, 4, results, errors, 2, &failed) == VORN_OK);
    CHECK(failed == 1);
    /* RATE is 0.5, so the rows give 0.5/1, 0.5/2, NaN and 0.5/4. The row after the failed one is
       still computed. */
    CHECK(results[0] == 0.5 && results[1] == 0.25 && isnan(results[2]) && results[3] == 0.125);
    CHECK(errors[0] == VORN_OK && errors[2] == VORN_ZERO_DIVIDE);
    CHECK(strcmp(vorn_fixed_message(errors[2]), "Floating point division by zero") == 0);
    const char* twice[2] = {"X", "x"};
    const double* two_columns[2] = {xs, xs};
    /* X and x name one variable, which two columns cannot both fill, so the call is refused. */
    CHECK(vorn_evaluate_bulk(ratio, twice, two_columns, 2, 4, results, NULL, 1, NULL) == VORN_INVALID_ARGUMENT);
    vorn_expression_free(ratio);

    /* The expression outlives the calculator's handle. */
    vorn_calculator_free(calc);
    /* X still reads 0.2, so the bulk evaluation did not leave its column's values in the
       calculator. */
    CHECK(vorn_expression_evaluate(expression, &value) == VORN_OK && value == 0.5 * 0.2);
    vorn_expression_free(expression);
}

/* The 31 functions have the indexes 0 to 30, so 31 is the first one refused. */
static void check_functions(void) {
    CHECK(vorn_function_count() == 31);
    vorn_function f;
    CHECK(vorn_function_at(1, &f) == VORN_OK);
    CHECK(strcmp(f.name, "SIN") == 0 && f.arguments == 1 && strncmp(f.signature, "SIN(", 4) == 0);
    CHECK(vorn_function_at(30, &f) == VORN_OK && strcmp(f.name, "ARG") == 0 && f.arguments == 2);
    CHECK(vorn_function_at(31, &f) == VORN_INVALID_ARGUMENT);
}

/* The record of the program test: two fields, the printed lines joined. */
struct record {
    const char* names[2];
    /* Room for 63 characters and the terminating zero; on_set_field_value keeps to this size. */
    char values[2][64];
    char printed[256];
    int inputs_left;
};

/* Appends to what is there, so printed must start as an empty string. strncat takes at most length
   characters and adds the zero itself. */
static void on_print(void* context, const char* line, size_t length) {
    struct record* r = context;
    strncat(r->printed, line, length);
    strcat(r->printed, ";");
}
static int on_input(void* context, const char* prompt, vorn_text* answer) {
    (void)prompt;
    struct record* r = context;
    /* Tests the count before lowering it: with 1 left the first call answers and the second
       returns 1, which the run reports as the end of input. */
    if (r->inputs_left-- <= 0) return 1;
    return vorn_text_set(answer, "3", 1);
}
/* Must agree with the sizes of names and values in struct record, which the other callbacks index
   by field. */
static int on_field_count(void* context) {
    (void)context;
    return 2;
}
static void on_field_name(void* context, int field, vorn_text* name) {
    struct record* r = context;
    vorn_text_set(name, r->names[field], strlen(r->names[field]));
}
static void on_field_value(void* context, int field, vorn_text* value) {
    struct record* r = context;
    vorn_text_set(value, r->values[field], strlen(r->values[field]));
}
static void on_set_field_value(void* context, int field, const char* value, size_t length) {
    struct record* r = context;
    /* A value of 64 or more characters would leave no room for the zero, so the field then keeps
       its old text. */
    if (length < sizeof r->values[field]) {
        memcpy(r->values[field], value, length);
        r->values[field][length] = 0;
    }
}

static void check_program(void) {
    vorn_calculator* calc = NULL;
    CHECK(vorn_calculator_new(&calc) == VORN_OK);
    vorn_program* program = NULL;
    CHECK(vorn_program_new(calc, "p get price\nn input how many\nt := p*n\nt set t\nprint t\nb := 1+\n", &program) == VORN_OK);
    struct record r = {{"Price", "T"}, {"1.5", ""}, "", 1};
    /* Filled by position, so the callbacks must follow the order of the members in vorn_host. The
       host points to r, which has to live through the runs. */
    vorn_host host = {&r, on_print, on_input, on_field_count, on_field_name, on_field_value, on_set_field_value, NULL, 0};
    vorn_outcome* outcome = NULL;
    CHECK(vorn_program_run(program, &host, &outcome) == VORN_OK);
    CHECK(strcmp(vorn_outcome_status(outcome), "ready") == 0);
    CHECK(!vorn_outcome_failed(outcome));
    /* 1.5 from the Price field times the answer 3, followed by on_print's separator. */
    CHECK(strcmp(r.printed, "4.5;") == 0);
    CHECK(strcmp(r.values[1], "4.5") == 0);
    CHECK(vorn_outcome_printed_count(outcome) == 1 && strcmp(vorn_outcome_printed(outcome, 0), "4.5") == 0);
    CHECK(vorn_outcome_syntax_error_count(outcome) == 1 && vorn_outcome_syntax_error_line(outcome, 0) == 5);
    /* All six lines count as executed, the one with the syntax error too. */
    CHECK(vorn_outcome_executed_lines(outcome) == 6);
    /* Each run hands out a new outcome through this pointer, so the old one is freed before the
       next run overwrites it. */
    vorn_outcome_free(outcome);

    /* Again: no answer left for INPUT. */
    CHECK(vorn_program_run(program, &host, &outcome) == VORN_OK);
    CHECK(strcmp(vorn_outcome_status(outcome), "end of input") == 0);
    CHECK(vorn_outcome_failed(outcome) && vorn_outcome_line(outcome) == 1);
    vorn_outcome_free(outcome);

    /* Without a host: no record, so GET fails with its message and a cause. */
    CHECK(vorn_program_run(program, NULL, &outcome) == VORN_OK);
    CHECK(strcmp(vorn_outcome_status(outcome), "Get Error") == 0 && vorn_outcome_line(outcome) == 0);
    vorn_outcome_free(outcome);
    vorn_program_free(program);
    vorn_calculator_free(calc);
}

int main(void) {
    vorn_calculator* calc = NULL;
    CHECK(vorn_calculator_new(&calc) == VORN_OK);
    CHECK(strcmp(vorn_version(), VORN_TEST_VERSION) == 0);
    check_errors(calc);
    check_variables_and_expressions(calc); /* frees calc */
    check_functions();
    check_program();
    if (failures) fprintf(stderr, "%d checks failed\n", failures);
    return failures ? 1 : 0;
}
