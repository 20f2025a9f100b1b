# Writes the manual page PAGE as HTML to OUTPUT with mandoc, for readers
# without man.
execute_process(COMMAND ${MANDOC} -T html ${PAGE} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "mandoc could not format ${PAGE}")
endif()
