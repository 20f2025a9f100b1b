# Where openpty comes from, for the tests that run the program on a
# pseudo-terminal: <pty.h> on Linux, <util.h> on macOS, NetBSD and OpenBSD,
# <libutil.h> on FreeBSD; in the C library or in libutil.  Sets
# CULTURE_PTY_DEFINITION (which header to include) and CULTURE_PTY_LIBRARIES.
include(CheckIncludeFiles)
include(CheckCXXSymbolExists)

set(CULTURE_PTY_DEFINITION)
set(CULTURE_PTY_LIBRARIES)
foreach(candidate "pty.h:CULTURE_HAVE_PTY_H" "util.h:CULTURE_HAVE_UTIL_H"
                  "libutil.h:CULTURE_HAVE_LIBUTIL_H")
  string(REPLACE ":" ";" pair "${candidate}")
  list(GET pair 0 header)
  list(GET pair 1 definition)
  check_include_files("sys/types.h;${header}" ${definition} LANGUAGE CXX)
  if(${definition})
    set(CULTURE_PTY_DEFINITION ${definition})
    set(pty_headers "sys/types.h;${header}")
    break()
  endif()
endforeach()
if(NOT CULTURE_PTY_DEFINITION)
  message(FATAL_ERROR "No header declares openpty (pty.h, util.h or libutil.h)")
endif()

check_cxx_symbol_exists(openpty "${pty_headers}" CULTURE_OPENPTY_IN_LIBC)
if(NOT CULTURE_OPENPTY_IN_LIBC)
  set(CMAKE_REQUIRED_LIBRARIES util)
  check_cxx_symbol_exists(openpty "${pty_headers}" CULTURE_OPENPTY_IN_LIBUTIL)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT CULTURE_OPENPTY_IN_LIBUTIL)
    message(FATAL_ERROR "openpty is neither in the C library nor in libutil")
  endif()
  set(CULTURE_PTY_LIBRARIES util)
endif()
