# SPDX-License-Identifier: GPL-3.0-or-later
# Runs vornc with ARGS and checks its exit code and the output against the EXPECTED pattern: the
# standard output for a value, the standard error (with nothing on the standard output) for an error.
execute_process(COMMAND ${VORNC} ${ARGS} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${result}, expected ${EXIT_CODE}; output: ${output}${errors}")
endif()
if(NOT EXIT_CODE EQUAL 0)
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "an error left '${output}' on the standard output")
  endif()
  set(output "${errors}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "output '${output}' does not match '${EXPECTED}'")
endif()
