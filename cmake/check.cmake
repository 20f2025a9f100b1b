# culture-check's tests of its shipped file and of its command line.
if(CULTURE_TESTS)
  # The shipped string file must stay free of findings.  Run in data/ without
  # an argument, so that the default file name is covered too; a checker
  # built for another system runs under its emulator (Wine).
  add_test(NAME culture_check_shipped_file
    COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:culture-check>
            "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -P ${CMAKE_CURRENT_LIST_DIR}/check_shipped.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/data)
endif()

# The Windows layout is the zip's, checked by .ci/windows.sh.
if(CULTURE_TESTS AND NOT WIN32)
  add_test(NAME culture_installed_tree
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR} -DPROGRAM=$<TARGET_FILE:culture>
            -P ${CMAKE_CURRENT_LIST_DIR}/installed_tree.cmake)
  add_test(NAME culture_check_command_line
    COMMAND ${CMAKE_COMMAND} -DCHECKER=$<TARGET_FILE:culture-check> -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_LIST_DIR}/check_cli.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/data)
endif()
