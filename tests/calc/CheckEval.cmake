# Runs vornc with ARGS and checks its standard output against the EXPECTED pattern and its exit code.
execute_process(COMMAND ${VORNC} ${ARGS} OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${result}, expected ${EXIT_CODE}; output: ${output}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "output '${output}' does not match '${EXPECTED}'")
endif()
