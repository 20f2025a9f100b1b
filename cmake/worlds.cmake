# Every format parsed back by Python's own parsers; .ci/worlds.sh runs the
# same script with the strict HTML5 and CommonMark parsers and renders the
# page in a browser.
if(CULTURE_TESTS AND NOT WIN32)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME culture_worlds_formats
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/../tests/worlds/check_formats.py
              $<TARGET_FILE:culture-worlds> ${CMAKE_SOURCE_DIR}/data/culture.str)
    # 3,000 fuzzed worlds through the folders and the documents.
    add_test(NAME culture_worlds_fuzzed_folders
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/../tests/worlds/fuzz_folders.py
              $<TARGET_FILE:culture-worlds> ${CMAKE_SOURCE_DIR}/data/culture.str)
  endif()
endif()
