# culture-worlds: the cultures of every world in a list, built from the same
# library as the program so that every rule is the program's own.  Its
# modules join culture_core, so that the tests and the fuzzers reach them.
target_sources(culture_core PRIVATE
  src/worlds/list_lines.cc
  src/worlds/list_text.cc
  src/worlds/list_reading.cc
  src/worlds/repeat_filter.cc
  src/worlds/world_list.cc
  src/worlds/world_seed.cc
  src/worlds/world_culture.cc
  src/worlds/document.cc
  src/worlds/run_facts.cc
  src/worlds/note_names.cc
  src/worlds/notes_format.cc
  src/worlds/note_folder.cc
  src/worlds/text_format.cc
  src/worlds/json_text.cc
  src/worlds/json_format.cc
  src/worlds/markdown_format.cc
  src/worlds/html_format.cc
  src/worlds/aspect_names.cc
  src/worlds/file_names.cc
  src/worlds/tables_format.cc
  src/worlds/table_folder.cc
  src/worlds/command_line.cc
  src/worlds/list_files.cc
  src/worlds/output_file.cc
  src/worlds/worlds_run.cc)
add_executable(culture-worlds src/worlds/worlds_main.cc)
target_link_libraries(culture-worlds PRIVATE culture_core culture_warnings)

if(TARGET culture_tests)
  target_sources(culture_tests PRIVATE
    src/worlds/world_list_test.cc
    src/worlds/list_lines_test.cc
    src/worlds/list_text_test.cc
    src/worlds/list_files_test.cc
    src/worlds/repeat_filter_test.cc
    src/worlds/world_seed_test.cc
    src/worlds/run_facts_test.cc
    src/worlds/note_names_test.cc
    src/worlds/notes_format_test.cc
    src/worlds/command_line_test.cc
    src/worlds/world_culture_test.cc
    src/worlds/document_test.cc
    src/worlds/text_format_test.cc
    src/worlds/json_format_test.cc
    src/worlds/markdown_format_test.cc
    src/worlds/html_format_test.cc
    src/worlds/aspect_names_test.cc
    src/worlds/file_names_test.cc
    src/worlds/tables_format_test.cc
    src/worlds/worlds_run_test.cc)
  # Runs of the built program, compared with the built culture; like the
  # other tests of child processes, not in a cross build for Linux.
  if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
    target_sources(culture_tests PRIVATE tests/worlds_binary_test.cc
      tests/diagnostics_binary_test.cc tests/worlds_output_test.cc)
    target_compile_definitions(culture_tests PRIVATE
      CULTURE_WORLDS_BINARY="$<TARGET_FILE:culture-worlds>"
      CULTURE_CHECK_BINARY="$<TARGET_FILE:culture-check>")
    add_dependencies(culture_tests culture-worlds culture-check)
  endif()
endif()

# Every format parsed back by Python's own parsers; .ci/worlds.sh runs the
# same script with the strict HTML5 and CommonMark parsers and renders the
# page in a browser.
if(CULTURE_TESTS AND NOT WIN32)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME culture_worlds_formats
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/../tests/worlds/check_formats.py
              $<TARGET_FILE:culture-worlds> ${CMAKE_SOURCE_DIR}/data/culture.str)
  endif()
endif()
