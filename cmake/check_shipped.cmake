# Runs culture-check in the current folder and expects a clean report.
execute_process(COMMAND ${EMULATOR} ${CHECKER} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "culture.str: no findings\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "culture-check exited with ${status}:\n${out}${err}")
endif()
