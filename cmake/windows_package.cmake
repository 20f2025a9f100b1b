# Installation and the zip for Windows.  `cpack -G ZIP` makes
# culture-VERSION-win64.zip, one folder holding:
#   culture.exe, culture-check.exe, culture-worlds.exe, culture.str,
#   LICENSE.txt, README-windows.txt, and the manual pages of the program,
#   of the string file and of the companions as culture.6.html,
#   culture.str.5.html, culture-check.6.html and culture-worlds.6.html
# The program finds culture.str beside culture.exe, so the folder works
# wherever it is unpacked.
get_property(culture_programs GLOBAL PROPERTY CULTURE_PROGRAMS)
install(TARGETS ${culture_programs} RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/data/culture.str DESTINATION .)
if(CULTURE_PAGE)
  install(FILES ${CULTURE_PAGE} DESTINATION .)
endif()
# Notepad and the console want CR LF line ends.
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README-windows.txt.in
               ${CMAKE_BINARY_DIR}/README-windows.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README-windows.txt DESTINATION .)

# Windows has no man, so the manual pages that the zip's README points to
# go in as web pages: the program, the string file's format and the two
# companions.
find_program(CULTURE_MANDOC mandoc)
set(culture_html_pages culture.6 culture.str.5 culture-check.6 culture-worlds.6)
if(CULTURE_MANDOC)
  set(culture_html_outputs)
  foreach(page IN LISTS culture_html_pages)
    set(html ${CMAKE_BINARY_DIR}/${page}.html)
    add_custom_command(OUTPUT ${html}
      COMMAND ${CMAKE_COMMAND} -DMANDOC=${CULTURE_MANDOC} -DPAGE=${CMAKE_SOURCE_DIR}/man/${page}
              -DOUTPUT=${html} -P ${CMAKE_SOURCE_DIR}/cmake/man_html.cmake
      DEPENDS ${CMAKE_SOURCE_DIR}/man/${page} ${CMAKE_SOURCE_DIR}/cmake/man_html.cmake
      VERBATIM)
    list(APPEND culture_html_outputs ${html})
  endforeach()
  add_custom_target(culture_html_pages ALL DEPENDS ${culture_html_outputs})
  install(FILES ${culture_html_outputs} DESTINATION .)
else()
  list(TRANSFORM culture_html_pages APPEND .html)
  list(JOIN culture_html_pages ", " culture_html_names)
  message(WARNING "mandoc was not found, so the zip goes without ${culture_html_names}, "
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
