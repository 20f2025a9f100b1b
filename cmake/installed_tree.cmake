# Installs the build into a scratch prefix and runs the installed programs
# from an empty folder with a scratch HOME: they must find the installed
# string file on their own, and culture must write what the build's own
# program writes beside a copy of the shipped file, byte for byte.
set(scratch ${WORK}/installed-tree)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/home ${scratch}/empty ${scratch}/beside)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${scratch}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(COPY ${SOURCE}/data/culture.str DESTINATION ${scratch}/beside)
file(WRITE ${scratch}/keys "yn")

set(environment HOME=${scratch}/home --unset=XDG_DATA_HOME XDG_DATA_DIRS=/nonexistent
    CULTURE_SEED=4242)
function(run_in folder program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${program} ${ARGN}
                  WORKING_DIRECTORY ${folder} INPUT_FILE ${scratch}/keys
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${program} ${ARGN} in ${folder}: status ${status}, ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

# The data folder share/culture matches the pattern too.
file(GLOB installed_program LIST_DIRECTORIES false ${scratch}/prefix/*/culture
     ${scratch}/prefix/*/culture.exe)
file(GLOB installed_checker ${scratch}/prefix/*/culture-check ${scratch}/prefix/*/culture-check.exe)
run_in(${scratch}/empty ${installed_program} -n2)
set(installed_run "${out}")
run_in(${scratch}/beside ${PROGRAM} -n2)
if(NOT installed_run STREQUAL out)
  message(FATAL_ERROR "the installed program wrote other bytes:\n${installed_run}")
endif()
string(FIND "${out}" "\nAuthority: " found)
if(found LESS 0)
  message(FATAL_ERROR "no culture came out:\n${out}")
endif()

run_in(${scratch}/empty ${installed_checker})
if(NOT out MATCHES "^/.*/share/culture/culture\\.str: no findings\n$")
  message(FATAL_ERROR "culture-check did not check the installed file:\n${out}")
endif()
file(REMOVE_RECURSE ${scratch})
