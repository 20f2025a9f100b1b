# Runs culture-check as a user would, from the command line, and compares
# its standard output, standard error and exit status.  The system's own
# words say why a file cannot be read.
function(expect args status out err)
  execute_process(COMMAND ${CHECKER} ${args} RESULT_VARIABLE got_status OUTPUT_VARIABLE got_out
                  ERROR_VARIABLE got_err)
  if(NOT got_status EQUAL status OR NOT got_out STREQUAL out OR NOT got_err STREQUAL err)
    message(FATAL_ERROR "culture-check ${args}: exit ${got_status}\nstdout:\n${got_out}\nstderr:\n${got_err}")
  endif()
endfunction()

set(usage "(usage: culture-check [FILE]; culture-check --help)\n")
expect("--version" 0 "culture-check ${VERSION}\n" "")
expect("-x" 2 "" "culture-check: unknown option -x ${usage}")
expect("a;b" 2 "" "culture-check: one file at a time ${usage}")
expect("no-such.str" 2
       "no-such.str: error: cannot open the file: No such file or directory\nno-such.str: 1 finding (1 error, 0 warnings)\n"
       "")
expect("." 2
       ".: error: cannot open the file: Is a directory\n.: 1 finding (1 error, 0 warnings)\n" "")
foreach(option --help -h)
  execute_process(COMMAND ${CHECKER} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^usage: culture-check \\[FILE\\]\n.*\n  culture.str\n.*culture-check\\(6\\)"
     OR NOT err STREQUAL "")
    message(FATAL_ERROR "culture-check ${option}: exit ${status}\n${out}${err}")
  endif()
endforeach()
