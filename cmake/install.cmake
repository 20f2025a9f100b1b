# Installation and the Debian package.  `cmake --install` lays out, under
# the prefix:
#   bin/culture, bin/culture-check, bin/culture-worlds   CULTURE_INSTALL_BINDIR
#   share/culture/culture.str                            CULTURE_INSTALL_DATADIR
#   share/man/man6/culture.6, culture-check.6, culture-worlds.6,
#   share/man/man5/culture.str.5
#   share/doc/culture/copyright, changelog.gz
# The Debian package uses the games layout instead (.ci/package.sh):
#   -DCULTURE_INSTALL_BINDIR=games -DCULTURE_INSTALL_DATADIR=share/games/culture
include(GNUInstallDirs)
get_property(culture_programs GLOBAL PROPERTY CULTURE_PROGRAMS)

# The layout variables are set beside the program's target, which needs
# them to find its data directory; both must stay relative to the prefix.
foreach(dir CULTURE_INSTALL_BINDIR CULTURE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix, not ${${dir}}")
  endif()
endforeach()

# Linking the C++ runtime into the executables saves loading and relocating
# libstdc++ at every start, which is most of a short run's time; they then
# need nothing but the C library.  The Debian package turns it off, as
# Debian links the C++ runtime dynamically so that its fixes reach every
# program.  Apple's toolchain has no static C++ runtime to link, and there
# the runtime is part of the system anyway.
if(CULTURE_STATIC_RUNTIME AND NOT CULTURE_SANITIZE AND NOT APPLE
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(program IN LISTS culture_programs)
    target_link_options(${program} PRIVATE -static-libstdc++ -static-libgcc)
  endforeach()
endif()

install(TARGETS ${culture_programs} RUNTIME DESTINATION ${CULTURE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/culture.str DESTINATION ${CULTURE_INSTALL_DATADIR})
if(CULTURE_PAGE)
  install(FILES ${CULTURE_PAGE} DESTINATION ${CULTURE_INSTALL_DATADIR})
endif()

# Manual pages and the changelog go out compressed, as man and mandoc read
# them and as Debian packages carry them; without gzip they are installed as
# written.  -n keeps name and time stamp out of the archive, so that two
# builds give the same bytes.
find_program(CULTURE_GZIP gzip)
set(culture_compressed)
function(culture_install_compressed source name destination)
  if(CULTURE_GZIP)
    set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
      COMMAND ${CULTURE_GZIP} -9nf ${copy}
      DEPENDS ${source} VERBATIM)
    install(FILES ${copy}.gz DESTINATION ${destination})
    set(culture_compressed ${culture_compressed} ${copy}.gz PARENT_SCOPE)
  else()
    install(FILES ${source} DESTINATION ${destination} RENAME ${name})
  endif()
endfunction()

# The programs are a play aid, in section 6 like games; the string file's
# format is in section 5.
list(TRANSFORM culture_programs APPEND .6 OUTPUT_VARIABLE culture_man_pages)
list(INSERT culture_man_pages 1 culture.str.5)
foreach(page IN LISTS culture_man_pages)
  string(REGEX MATCH "[0-9]$" section ${page})
  culture_install_compressed(${CMAKE_SOURCE_DIR}/man/${page} ${page}
    ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# The machine-readable copyright file and the changelog, where Debian
# wants them and where they serve any other install as well.
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
culture_install_compressed(${CMAKE_SOURCE_DIR}/dist/debian/changelog changelog
  ${CMAKE_INSTALL_DOCDIR})
add_custom_target(culture_compressed ALL DEPENDS ${culture_compressed})

# cpack -G DEB
set(CULTURE_PACKAGE_MAINTAINER "culture maintainers <culture@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME culture)
set(CPACK_PACKAGE_VENDOR "culture")
set(CPACK_PACKAGE_CONTACT ${CULTURE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the extended description stay within 72 characters, well inside
# the 80 columns that Debian's tools allow.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "culture is a referee's aid for role-playing games: it rolls dice for\n"
  "seventeen aspects of a culture and prints the texts that its string\n"
  "file, culture.str, holds under each aspect's key.  All wording lives in\n"
  "that file.  The package also holds culture-check, which reports what\n"
  "in a string file the program would miss or drop, culture-worlds, and\n"
  "the shipped string file.\n"
  ".\n"
  "culture-worlds writes a referee's notes for every world of a map's\n"
  "world list, such as a tab-separated map export, each world keeping its\n"
  "culture whatever else the list holds.  Its formats are plain text,\n"
  "Markdown, an HTML page to print, JSON, roll tables that Foundry Virtual\n"
  "Tabletop imports (a file per table, if wanted), and notes: a Markdown\n"
  "note per world with YAML front matter, keeping the referee's edits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Section games asks for the games layout; an install into bin/ gets a
# package of section misc, so that either passes lintian.
if(CULTURE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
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
