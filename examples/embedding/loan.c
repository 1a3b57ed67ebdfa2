/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Vorn's calculator in a C program: a compiled expression, the status and message of a failure,
 * and a program whose PRINT lines and record go through callbacks.
 *
 *     cc -std=c11 loan.c $(pkg-config --cflags --libs vorn) -o loan-c && ./loan-c */
#include <stdio.h>
#include <string.h>

#include <vorn/vorn.h>

static void print_line(void* context, const char* line, size_t length) {
    (void)context;
    printf("printed: %.*s\n", (int)length, line);
}

static const char* const field_names[] = {"Amount"};
static const char* const field_values[] = {"2500"};
static int count_fields(void* context) {
    (void)context;
    return 1;
}
static void name_of_field(void* context, int field, vorn_text* name) {
    (void)context;
    vorn_text_set(name, field_names[field], strlen(field_names[field]));
}
static void value_of_field(void* context, int field, vorn_text* value) {
    (void)context;
    vorn_text_set(value, field_values[field], strlen(field_values[field]));
}

int main(void) {
    vorn_calculator* calc = NULL;
    if (vorn_calculator_new(&calc) != VORN_OK) return 2;

    vorn_expression* payment = NULL;
    vorn_set_variable(calc, "Amount", 1000);
    vorn_set_variable(calc, "N", 12);
    vorn_set_variable(calc, "Rate", 0); /* a name is a variable once it is set */
    if (vorn_compile(calc, "AMOUNT*RATE/(1-POWER(1+RATE,-N))", &payment) != VORN_OK) {
        fprintf(stderr, "%s\n", vorn_last_error());
        return 1;
    }
    for (int step = 1; step <= 2; ++step) {
        double value = 0;
        vorn_set_variable(calc, "Rate", 0.01 * step);
        vorn_expression_evaluate(payment, &value);
        printf("rate %.2f: %.2f a month\n", 0.01 * step, value);
    }

    double value = 0;
    const int status = vorn_evaluate(calc, "LN(0)", &value);
    printf("LN(0): %s: %s\n", vorn_error_class(status), vorn_last_error());

    vorn_program* program = NULL;
    vorn_outcome* outcome = NULL;
    vorn_host host = {0};
    host.print = print_line;
    host.field_count = count_fields;
    host.field_name = name_of_field;
    host.field_value = value_of_field;
    vorn_program_new(calc, "amount get amount\nmonthly := amount*rate/(1-power(1+rate,-n))\nprint monthly\n",
                     &program);
    if (vorn_program_run(program, &host, &outcome) == VORN_OK) printf("status: %s\n", vorn_outcome_status(outcome));
    const int failed = vorn_outcome_failed(outcome);

    vorn_outcome_free(outcome);
    vorn_program_free(program);
    vorn_expression_free(payment);
    vorn_calculator_free(calc);
    return failed ? 1 : 0;
}
