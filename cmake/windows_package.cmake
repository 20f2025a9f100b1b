# Installation and the zip for Windows.  `cpack -G ZIP` makes
# culture-VERSION-win64.zip, one folder holding:
#   culture.exe, culture-check.exe, culture-worlds.exe, culture.str,
#   LICENSE.txt, README-windows.txt and culture.str.5.html, the string
#   file's manual page
# The program finds culture.str beside culture.exe, so the folder works
# wherever it is unpacked.
install(TARGETS culture culture-check culture-worlds RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/data/culture.str DESTINATION .)
# Notepad and the console want CR LF line ends.
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README-windows.txt.in
               ${CMAKE_BINARY_DIR}/README-windows.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README-windows.txt DESTINATION .)

# Windows has no man, so the string file's format goes in as a web page.
find_program(CULTURE_MANDOC mandoc)
if(CULTURE_MANDOC)
  set(culture_format_page ${CMAKE_BINARY_DIR}/culture.str.5.html)
  add_custom_command(OUTPUT ${culture_format_page}
    COMMAND ${CMAKE_COMMAND} -DMANDOC=${CULTURE_MANDOC} -DPAGE=${CMAKE_SOURCE_DIR}/man/culture.str.5
            -DOUTPUT=${culture_format_page} -P ${CMAKE_SOURCE_DIR}/cmake/man_html.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/man/culture.str.5 ${CMAKE_SOURCE_DIR}/cmake/man_html.cmake
    VERBATIM)
  add_custom_target(culture_format_page ALL DEPENDS ${culture_format_page})
  install(FILES ${culture_format_page} DESTINATION .)
else()
  message(WARNING "mandoc was not found, so the zip goes without culture.str.5.html, "
    "which README-windows.txt points to (Debian: apt-get install mandoc)")
endif()

set(CPACK_PACKAGE_NAME culture)
set(CPACK_PACKAGE_VENDOR culture)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME culture-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
