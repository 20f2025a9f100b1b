# Windows: the console layer over the Win32 API, and a program that needs
# no DLL beyond the system's own.  Included by CMakeLists.txt right after
# culture_core is defined.
target_sources(culture_core PRIVATE
  src/console/windows_platform.cc
  src/console/windows_replacement.cc
  src/console/windows_console.cc)
target_compile_definitions(culture_core PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)

# The C and C++ runtimes and the thread library go into every executable,
# so that the unpacked zip runs on a bare system.
if(CULTURE_STATIC_RUNTIME)
  if(MSVC)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    set_property(TARGET culture_core PROPERTY MSVC_RUNTIME_LIBRARY ${CMAKE_MSVC_RUNTIME_LIBRARY})
  else()
    add_link_options(-static)
  endif()
endif()
