# Windows: the console layer over the Win32 API, a program that needs no
# DLL beyond the system's own, and the tests that run there.  Included by
# CMakeLists.txt right after culture_core is defined.
target_sources(culture_core PRIVATE
  src/console/windows_platform.cc
  src/console/windows_console.cc)
target_compile_definitions(culture_core PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)

# The C and C++ runtimes and the thread library go into every executable,
# so that the unpacked zip runs on a bare system.
option(CULTURE_STATIC_RUNTIME "Link the C and C++ runtimes into the executables" ON)
if(CULTURE_STATIC_RUNTIME)
  if(MSVC)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    set_property(TARGET culture_core PROPERTY MSVC_RUNTIME_LIBRARY ${CMAKE_MSVC_RUNTIME_LIBRARY})
  else()
    add_link_options(-static)
  endif()
endif()

# A build for Windows rarely finds a GoogleTest made for it; the programs
# are built all the same.
if(CULTURE_TESTS)
  find_package(GTest QUIET)
  if(GTest_FOUND)
    message(STATUS "Tests on, with GoogleTest from ${GTest_DIR}")
  else()
    message(STATUS "No GoogleTest built for Windows found (set GTest_DIR): tests off")
    set(CULTURE_TESTS OFF)
  endif()
endif()

# The Windows console layer's own tests join the test binary, wherever that
# is defined.
function(culture_add_windows_tests)
  if(TARGET culture_tests)
    target_sources(culture_tests PRIVATE
      ${CMAKE_SOURCE_DIR}/src/console/windows_console_test.cc
      ${CMAKE_SOURCE_DIR}/src/console/windows_platform_test.cc)
  endif()
endfunction()
cmake_language(DEFER CALL culture_add_windows_tests)
