# Fails when a room includes a room that it does not use, or when a header
# of the console layer is included where it does not belong: the rooms that
# no other room uses are the programs' own, which are handed the platform
# (console/console.h); every room below them sees only the declared seam
# types (console/seams.h); the native platform is for the programs' mains
# alone.  Tests beside a room's sources drive the in-memory platform and
# may include console/console.h.  ROOMS is a list of NAME:USED,USED...;
# PROGRAMS the programs' own sources, which pick their platform.  Run from
# the source folder.
cmake_minimum_required(VERSION 3.25)
set(failures)
foreach(entry IN LISTS ROOMS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 room)
  list(LENGTH parts count)
  set(uses)
  if(count GREATER 1)
    list(GET parts 1 uses)
    string(REPLACE "," ";" uses "${uses}")
  endif()
  list(APPEND known_rooms ${room})
  list(APPEND used_rooms ${uses})
  set(uses_${room} ${room} ${uses})
endforeach()

# Console headers other than these are the console layer's own.
set(seam_headers console/seams.h)
set(platform_headers console/seams.h console/console.h)

foreach(room IN LISTS known_rooms)
  file(GLOB sources src/${room}/*.h src/${room}/*.cc)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    if(room IN_LIST used_rooms AND NOT relative MATCHES "_test\\.cc$")
      set(allowed ${seam_headers})
    else()
      set(allowed ${platform_headers})
    endif()
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"(([a-z_]+)/[^\"]*)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" included "${header}")
      if(NOT included IN_LIST known_rooms)
        continue()  # the tests' own helpers
      endif()
      if(NOT included IN_LIST uses_${room})
        list(APPEND failures "${relative}: ${room} includes ${header}, of a room it does not use")
      elseif(included STREQUAL "console" AND NOT room STREQUAL "console"
             AND NOT header IN_LIST allowed AND NOT relative IN_LIST PROGRAMS)
        if(header IN_LIST platform_headers)
          list(APPEND failures
               "${relative}: ${header} is the programs' own; below them only ${seam_headers}")
        else()
          list(APPEND failures "${relative}: ${header} is the console layer's own")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
