# Fails when a source of the in-process test binary, culture_tests, starts
# a process, a pseudo-terminal or a built program: such a test belongs in
# culture_process_tests, whose tests carry the label the stress runs them
# by.  SOURCES is the list of that binary's sources, relative to the
# source folder, from which this is run.  Comments are not read.
cmake_minimum_required(VERSION 3.25)
set(starters
  "v?fork" "forkpty" "openpty" "posix_openpt" "fork_tied_child" "posix_spawnp?"
  "exec(l|lp|le|v|vp|vpe|ve)" "fexecve" "popen" "(std::|::)system" "CreateProcess[AW]?"
  "run_culture_binary" "JobShell" "PseudoTerminal")
list(JOIN starters "|" starter)
# A name that is not part of a longer one, then its call or its object.
set(call "(^|[^A-Za-z0-9_])(${starter})[ \t]*[({ ]")

# One line for each finding; a line of code may hold semicolons, so this
# is no list.
set(failures "")
foreach(source IN LISTS SOURCES)
  if(NOT EXISTS ${source})
    string(APPEND failures "${source}: not found\n")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "${call}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "${call}")
      string(STRIP "${line}" line)
      string(APPEND failures "${source}: starts a process (${CMAKE_MATCH_2}): ${line}\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}"
    "A test that starts a process belongs in culture_process_tests (CMakeLists.txt).")
endif()
