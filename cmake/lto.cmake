# Link-time optimisation for the programs: the lookup, the output path and
# the dice sit in different files, and only at link time can their small
# functions be put inline where a culture calls them.  Left out of debug and
# sanitizer builds, where it only slows the build.  Only with g++: clang's
# link-time objects need a linker that reads LLVM bitcode, which a
# system's default linker often cannot.  Included by
# CMakeLists.txt after the programs' targets are defined.
option(CULTURE_LTO "Optimise the programs at link time where the toolchain can" ON)
if(CULTURE_LTO AND NOT CULTURE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT culture_lto_supported OUTPUT culture_lto_output LANGUAGES CXX)
  if(culture_lto_supported)
    get_property(culture_rooms GLOBAL PROPERTY CULTURE_ROOMS)
    get_property(culture_programs GLOBAL PROPERTY CULTURE_PROGRAMS)
    list(TRANSFORM culture_rooms PREPEND room_)
    set_target_properties(${culture_rooms} ${culture_programs} PROPERTIES
      INTERPROCEDURAL_OPTIMIZATION ON
      INTERPROCEDURAL_OPTIMIZATION_DEBUG OFF)
  else()
    message(STATUS "No link-time optimisation: ${culture_lto_output}")
  endif()
endif()
