# SPDX-License-Identifier: GPL-3.0-or-later
# --trace: the executed lines and the stored values on stderr.
set(TR ${CMAKE_CURRENT_SOURCE_DIR}/trace_cases)

add_vornc_test(trace_lines_and_stores EXIT 0
  STDIN ${TR}/count.in STDOUT ${TR}/count.out STDERR ${TR}/count.err ARGS --trace trace_cases/count.kcp)
add_vornc_test(trace_with_a_record EXIT 0
  STDOUT ${TR}/price.out STDERR ${TR}/price.err ARGS --record trace_cases/prices.csv --trace trace_cases/price.kcp)
add_vornc_test(trace_limit_then_the_run_goes_on EXIT 0
  STDOUT ${TR}/long.out STDERR ${TR}/long_limited.err ARGS --trace --trace-limit 5 trace_cases/long.kcp)
add_vornc_test(trace_limit_needs_trace EXIT 2 STDOUT ${TR}/empty.out ARGS --trace-limit 5 trace_cases/long.kcp)
add_vornc_test(trace_limit_needs_a_count EXIT 2 STDOUT ${TR}/empty.out ARGS --trace --trace-limit 0 trace_cases/long.kcp)
add_vornc_test(trace_limit_needs_a_number EXIT 2 STDOUT ${TR}/empty.out ARGS --trace --trace-limit 5x trace_cases/long.kcp)
add_vornc_test(trace_not_with_a_batch EXIT 2 STDOUT ${TR}/empty.out
  ARGS --trace --table trace_cases/prices.csv trace_cases/price.kcp)

add_test(NAME vornc_trace_default_limit
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/trace_default_limit.sh $<TARGET_FILE:vornc> trace_cases/longer.kcp
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(vornc_trace_default_limit PROPERTIES TIMEOUT 60 ENVIRONMENT "LC_ALL=C")
