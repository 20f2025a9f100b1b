# Installation and the zip for Windows.  `cpack -G ZIP` makes
# culture-VERSION-win64.zip, one folder holding:
#   culture.exe, culture-check.exe, culture.str, LICENSE, README-windows.txt
# The program finds culture.str beside culture.exe, so the folder works
# wherever it is unpacked.
install(TARGETS culture culture-check RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/data/culture.str DESTINATION .)
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
endif()
# Notepad and the console want CR LF line ends.
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README-windows.txt.in
               ${CMAKE_BINARY_DIR}/README-windows.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README-windows.txt DESTINATION .)

set(CPACK_PACKAGE_NAME culture)
set(CPACK_PACKAGE_VENDOR culture)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME culture-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
