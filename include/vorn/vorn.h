/* SPDX-License-Identifier: GPL-3.0-or-later */
#ifndef VORN_VORN_H
#define VORN_VORN_H
/* libvorn, Vorn's calculator for C and every language with a C foreign-function interface.
 *
 * Stable: everything declared here, under the version node VORN_1 of libvorn.so.1; functions and
 * codes are only ever added.
 *
 * Every function that can fail returns a status: VORN_OK (0) or the code of the error. The message
 * of the last failure on the calling thread is vorn_last_error() (the engine's exact text, such
 * as "Floating point division by zero"). No C++ exception leaves the library; a lack of memory
 * is VORN_OUT_OF_MEMORY. Handles are opaque; a calculator, with its expressions and programs, is
 * for one thread at a time, and two calculators share nothing. */
#include <stddef.h>
#include <stdint.h>

#if defined(VORN_BUILDING_LIBRARY)
#define VORN_C_API __attribute__((visibility("default")))
#else
#define VORN_C_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The codes, the same as vorn::api::ErrorCode. */
enum {
    VORN_OK = 0,
    VORN_INVALID_OP = 1,             /* "Invalid floating point operation" */
    VORN_ZERO_DIVIDE = 2,            /* "Floating point division by zero" */
    VORN_OVERFLOW = 3,               /* "Floating point overflow" */
    VORN_DIV_BY_ZERO = 4,            /* "Division by zero" (DIV and MOD) */
    VORN_MATH_PARSER_ERROR = 10,
    VORN_EXPRESSION_HAS_BLANKS = 11, /* "Expression has blanks" */
    VORN_MISS_MATCHING_BRACKET = 12, /* "Missing brackets in expression" */
    VORN_SYNTAX_ERROR = 13,          /* "Error parsing expression:\r..." */
    VORN_TOO_MANY_NESTINGS = 14,     /* "Expression contains too many nestings" */
    VORN_EXPRESSION_TOO_COMPLEX = 15,/* "Expression is too complex" */
    VORN_PARSER_INTERNAL_ERROR = 16, /* "TParser internal error" */
    VORN_BAD_NAME = 17,              /* the rejected name, in upper case */
    VORN_OUT_OF_MEMORY = 30,
    VORN_INVALID_ARGUMENT = 31,      /* a null handle or pointer, a column named twice */
    VORN_BUSY = 32,                  /* a program asked to run from its own host's call */
    VORN_OTHER = 33
};

typedef struct vorn_calculator vorn_calculator;
typedef struct vorn_expression vorn_expression;
typedef struct vorn_program vorn_program;
typedef struct vorn_outcome vorn_outcome;
/* Where a host callback puts a text it answers with (vorn_text_set). */
typedef struct vorn_text vorn_text;

VORN_C_API const char* vorn_version(void);
/* The message of the last failing call on this thread; "" before any. Good until the next call. */
VORN_C_API const char* vorn_last_error(void);
/* The engine's class name of a code ("EZeroDivide", "EBadName"; "Exception" for the library's own). */
VORN_C_API const char* vorn_error_class(int status);

/* The calculator: the fixed variables A, B, C, D, E, T, X and Y (all 0) and the function library. */
VORN_C_API int vorn_calculator_new(vorn_calculator** calculator);
/* A calculator with the same variables and values, cells of its own. */
VORN_C_API int vorn_calculator_copy(const vorn_calculator* source, vorn_calculator** copy);
/* Frees the handle; expressions and programs made from it stay usable until they are freed. */
VORN_C_API void vorn_calculator_free(vorn_calculator* calculator);

/* Creates or updates a variable (stored as a double); VORN_BAD_NAME for a name that is not an identifier. */
VORN_C_API int vorn_set_variable(vorn_calculator* calculator, const char* name, double value);
/* The value, 0 when there is no such variable. */
VORN_C_API int vorn_get_variable(const vorn_calculator* calculator, const char* name, double* value);
VORN_C_API int vorn_has_variable(const vorn_calculator* calculator, const char* name, int* exists);
VORN_C_API int vorn_clear_variables(vorn_calculator* calculator);
/* The names, upper case and sorted: the count, then each; a name is good until the next call
 * of vorn_variable_names on this calculator. */
VORN_C_API int vorn_variable_names(vorn_calculator* calculator, size_t* count);
VORN_C_API const char* vorn_variable_name(const vorn_calculator* calculator, size_t index);
/* Number literals: the Pascal format (1, the default) or the decimal separator below. */
VORN_C_API int vorn_set_pascal_numberformat(vorn_calculator* calculator, int pascal);
VORN_C_API int vorn_set_decimal_separator(vorn_calculator* calculator, char separator);

/* Compiles and evaluates once. */
VORN_C_API int vorn_evaluate(vorn_calculator* calculator, const char* text, double* value);
/* Compiles once; the expression sees the calculator's variables by reference. */
VORN_C_API int vorn_compile(vorn_calculator* calculator, const char* text, vorn_expression** expression);
VORN_C_API void vorn_expression_free(vorn_expression* expression);
VORN_C_API int vorn_expression_evaluate(vorn_expression* expression, double* value);

/* One expression over columns: row r sets the variable names[i] to columns[i][r] on a copy of the
 * calculator (one per thread; threads 0: one per core), writes results[r] (NaN for a failed row)
 * and, when errors is not null, errors[r] (VORN_OK or the row's code; its message is
 * vorn_fixed_message). failed_rows, when not null, gets the count of failed rows. The results do
 * not depend on the threads. */
VORN_C_API int vorn_evaluate_bulk(vorn_expression* expression, const char* const* names, const double* const* columns,
                                  size_t column_count, size_t rows, double* results, int* errors, unsigned threads,
                                  size_t* failed_rows);
/* The fixed message of an evaluation code ("Floating point overflow"); "" for a code without one. */
VORN_C_API const char* vorn_fixed_message(int status);

/* The function library: "TAN" to "RANDOM" (one argument), then "MAX" to "ARG" (two). The texts
 * are the library's for the life of the program. */
typedef struct vorn_function {
    const char* name;        /* "SIN" */
    int arguments;           /* 1 or 2 */
    const char* signature;   /* "SIN(x)" */
    const char* description; /* "sine of x, x in radians" */
} vorn_function;
VORN_C_API size_t vorn_function_count(void);
VORN_C_API int vorn_function_at(size_t index, vorn_function* function);

/* What a running program asks of the program around it. Every member may be null: no output,
 * no INPUT (INPUT ends the run with "end of input"), no record, never stopped, '.' as separator. */
typedef struct vorn_host {
    void* context;
    /* A line PRINT writes, without line end. */
    void (*print)(void* context, const char* line, size_t length);
    /* INPUT: sets the answer with vorn_text_set and returns 0, or returns nonzero for no answer. */
    int (*input)(void* context, const char* prompt, vorn_text* answer);
    /* The record of GET and SET: the count of fields, each field's name and value (set with
     * vorn_text_set), a new value. Fields are counted from 0. */
    int (*field_count)(void* context);
    void (*field_name)(void* context, int field, vorn_text* name);
    void (*field_value)(void* context, int field, vorn_text* value);
    void (*set_field_value)(void* context, int field, const char* value, size_t length);
    /* Asked after every 1000 executed lines: nonzero stops the run. */
    int (*should_stop)(void* context, int64_t executed_lines);
    /* The decimal separator of the numbers the program reads and writes; 0 for '.'. */
    char decimal_separator;
} vorn_host;
VORN_C_API int vorn_text_set(vorn_text* text, const char* value, size_t length);

/* A program text, split into lines once; it runs on the calculator's variables. */
VORN_C_API int vorn_program_new(vorn_calculator* calculator, const char* text, vorn_program** program);
VORN_C_API void vorn_program_free(vorn_program* program);
/* Runs the program (host may be null); the outcome is freed with vorn_outcome_free. */
VORN_C_API int vorn_program_run(vorn_program* program, const vorn_host* host, vorn_outcome** outcome);

/* What a run did: the status as Vorn's status bar shows it ("ready", "Get Error", "end of input"),
 * whether a statement failed, whether it was stopped, the failing line (from 0; -1: none), why,
 * the printed lines and the syntax errors the run went on past. */
VORN_C_API const char* vorn_outcome_status(const vorn_outcome* outcome);
VORN_C_API int vorn_outcome_failed(const vorn_outcome* outcome);
VORN_C_API int vorn_outcome_stopped(const vorn_outcome* outcome);
VORN_C_API int vorn_outcome_line(const vorn_outcome* outcome);
VORN_C_API const char* vorn_outcome_cause(const vorn_outcome* outcome);
VORN_C_API int64_t vorn_outcome_executed_lines(const vorn_outcome* outcome);
VORN_C_API size_t vorn_outcome_printed_count(const vorn_outcome* outcome);
VORN_C_API const char* vorn_outcome_printed(const vorn_outcome* outcome, size_t index);
VORN_C_API size_t vorn_outcome_syntax_error_count(const vorn_outcome* outcome);
VORN_C_API int vorn_outcome_syntax_error_line(const vorn_outcome* outcome, size_t index);
VORN_C_API const char* vorn_outcome_syntax_error_message(const vorn_outcome* outcome, size_t index);
VORN_C_API void vorn_outcome_free(vorn_outcome* outcome);

#ifdef __cplusplus
}
#endif

#endif /* VORN_VORN_H */
