# Installation and the Debian package.  `cmake --install` lays out:
#   bin/culture, bin/culture-check
#   share/culture/culture.str        the shipped string file, to copy from
#   share/man/man1/culture.1, culture-check.1
include(GNUInstallDirs)

# Linking the C++ runtime into the executables saves loading and relocating
# libstdc++ at every start, which is most of a short run's time; they then
# need nothing but the C library.
option(CULTURE_STATIC_RUNTIME "Link libstdc++ and libgcc into the executables" ON)
if(CULTURE_STATIC_RUNTIME AND NOT CULTURE_SANITIZE
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(program culture culture-check)
    if(TARGET ${program})
      target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
  endforeach()
endif()

install(TARGETS culture RUNTIME DESTINATION ${CULTURE_INSTALL_BINDIR})
if(TARGET culture-check)
  install(TARGETS culture-check RUNTIME DESTINATION ${CULTURE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/culture.str DESTINATION ${CULTURE_INSTALL_DATADIR})

# Manual pages go out compressed, as man and mandoc read them and as Debian
# packages carry them; without gzip they are installed as written.
set(culture_man_pages culture.1)
if(TARGET culture-check)
  list(APPEND culture_man_pages culture-check.1)
endif()
find_program(CULTURE_GZIP gzip)
set(culture_man_files)
foreach(page IN LISTS culture_man_pages)
  set(source ${CMAKE_SOURCE_DIR}/man/${page})
  if(CULTURE_GZIP)
    # -n keeps name and time stamp out of the archive, so that two builds of
    # the same page give the same bytes.
    set(copy ${CMAKE_BINARY_DIR}/man/${page})
    add_custom_command(OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${CULTURE_GZIP} -9nf ${copy}
      DEPENDS ${source} VERBATIM)
    list(APPEND culture_man_files ${copy}.gz)
  else()
    list(APPEND culture_man_files ${source})
  endif()
endforeach()
add_custom_target(culture_man ALL DEPENDS ${culture_man_files})
install(FILES ${culture_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB
set(CULTURE_PACKAGE_MAINTAINER "culture maintainers <culture@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME culture)
set(CPACK_PACKAGE_VENDOR "culture")
set(CPACK_PACKAGE_CONTACT ${CULTURE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "culture rolls dice for seventeen aspects of a culture and prints the texts that\n"
  "its string file culture.str holds under each aspect's key; all wording lives in\n"
  "that file.  The package also holds culture-check, which reports what in a string\n"
  "file the program would miss or drop, and the shipped string file, to copy into a\n"
  "folder of one's own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CULTURE_PACKAGE_MAINTAINER})
find_program(CULTURE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(CULTURE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  if(CULTURE_STATIC_RUNTIME)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6")
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6")
  endif()
endif()
include(CPack)
