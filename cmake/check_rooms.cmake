# Fails when a room includes a room that it does not use, or when anything
# but the console layer and the programs' mains includes a header of the
# console layer other than console/console.h, the seam.  ROOMS is a list of
# NAME:USED,USED...; PROGRAMS the programs' own sources, which pick their
# platform.  Run from the source folder.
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
  set(uses_${room} ${room} ${uses})
endforeach()

foreach(room IN LISTS known_rooms)
  file(GLOB sources src/${room}/*.h src/${room}/*.cc)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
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
             AND NOT header STREQUAL "console/console.h" AND NOT relative IN_LIST PROGRAMS)
        list(APPEND failures "${relative}: ${header} is the console layer's own")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
