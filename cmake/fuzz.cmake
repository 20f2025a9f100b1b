# libFuzzer targets for the loader, the option pass, whole runs,
# culture-check, culture-worlds' list reader, its formats and its reader
# of a referee's choices.  They
# need clang and the sanitizers:
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCULTURE_SANITIZE=ON -DCULTURE_FUZZ=ON
# .ci/fuzz.sh builds and runs them.
option(CULTURE_FUZZ "Build the libFuzzer targets (clang and CULTURE_SANITIZE only)" OFF)

if(CULTURE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CULTURE_FUZZ needs clang++ (libFuzzer)")
  endif()
  if(NOT CULTURE_SANITIZE)
    message(FATAL_ERROR "CULTURE_FUZZ needs -DCULTURE_SANITIZE=ON")
  endif()
  # Coverage feedback from the program's own code, not only the harnesses.
  get_property(culture_rooms GLOBAL PROPERTY CULTURE_ROOMS)
  foreach(room IN LISTS culture_rooms)
    target_compile_options(room_${room} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  foreach(target load options run check list formats choices)
    add_executable(${target}_fuzzer fuzz/${target}_fuzzer.cc)
    target_link_libraries(${target}_fuzzer PRIVATE culture_test_support culture_warnings)
    target_compile_options(${target}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${target}_fuzzer PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
