# SPDX-License-Identifier: GPL-3.0-or-later
# The --record and --table forms: programs run over the records of a table file.
set(T ${CMAKE_CURRENT_SOURCE_DIR}/table_cases)

add_vornc_test(table_batch_writes_the_table_to_stdout EXIT 0
  STDOUT ${T}/prices_totals.csv STDERR ${T}/prints.err ARGS --table table_cases/prices.csv table_cases/total.kcp)
add_vornc_test(table_missing_file_exits_two EXIT 2
  STDOUT ${T}/empty.out STDERR ${T}/missing.err ARGS --table table_cases/no_such_table.csv table_cases/total.kcp)
add_vornc_test(table_header_alone_runs_nothing EXIT 0
  STDOUT ${T}/header_alone.csv STDERR ${T}/empty.out ARGS --table table_cases/header_alone.csv table_cases/fails.kcp)
# A spreadsheet's UTF-8 file begins with a byte-order mark: the first field is still found by its
# name, and the mark is written back where it was.
add_vornc_test(table_first_field_after_a_byte_order_mark EXIT 0
  STDOUT ${T}/byte_order_mark_totals.csv STDERR ${T}/empty.out
  ARGS --table table_cases/byte_order_mark.csv table_cases/byte_order_mark.kcp)

# add_table_output_test(name EXIT code OUTPUT file [STDOUT file] [STDERR file] [PREVIOUS file] ARGS ...)
function(add_table_output_test name)
  cmake_parse_arguments(ARG "" "EXIT;OUTPUT;STDOUT;STDERR;PREVIOUS" "ARGS" ${ARGN})
  add_test(NAME vornc_${name}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/table_output_check.sh $<TARGET_FILE:vornc> ${ARG_EXIT}
                   "${ARG_OUTPUT}" "${ARG_STDOUT}" "${ARG_STDERR}" "${ARG_PREVIOUS}" -- ${ARG_ARGS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(vornc_${name} PROPERTIES TIMEOUT 60 ENVIRONMENT "LC_ALL=C")
endfunction()

add_table_output_test(table_batch_writes_the_output_file EXIT 0
  OUTPUT ${T}/prices_totals.csv STDOUT ${T}/prints.err STDERR ${T}/empty.out PREVIOUS ${T}/previous.csv
  ARGS --table table_cases/prices.csv --output OUT table_cases/total.kcp)
add_table_output_test(table_first_failure_stops_and_writes_nothing EXIT 1
  OUTPUT ${T}/previous.csv STDOUT ${T}/first_print.out STDERR ${T}/bad_price.err PREVIOUS ${T}/previous.csv
  ARGS --table table_cases/bad_price.csv --output OUT table_cases/total.kcp)

add_vornc_test(record_prints_the_page_after_the_run EXIT 0
  STDOUT ${T}/record_row3.out STDERR ${T}/record_row3.err ARGS --record table_cases/prices.csv --row 3 table_cases/total.kcp)
add_vornc_test(record_prints_the_page_after_a_failure EXIT 1
  STDOUT ${T}/empty.out STDERR ${T}/record_failure.err ARGS --record table_cases/prices.csv table_cases/fails.kcp)
add_vornc_test(record_row_beyond_the_table_exits_two EXIT 2
  STDOUT ${T}/empty.out STDERR ${T}/record_no_row.err ARGS --record table_cases/prices.csv --row 4 table_cases/total.kcp)
add_vornc_test(table_interrupt_stops_the_batch EXIT 130
  INTERRUPT 1 STDOUT ${T}/empty.out STDERR ${T}/stopped.err ARGS --table table_cases/prices.csv table_cases/endless.kcp)
add_vornc_test(table_interrupt_stops_every_worker EXIT 130
  INTERRUPT 1 STDOUT ${T}/empty.out STDERR ${T}/stopped.err ARGS --jobs 2 --table table_cases/prices.csv table_cases/endless.kcp)
