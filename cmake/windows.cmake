# Windows: what the console layer over the Win32 API needs, and programs
# that need no DLL beyond the system's own.  Included by CMakeLists.txt
# where it picks the platform's sources, before any target is defined.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)

# The C and C++ runtimes and the thread library go into every executable,
# so that the unpacked zip runs on a bare system.
if(CULTURE_STATIC_RUNTIME)
  if(MSVC)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  else()
    add_link_options(-static)
  endif()
endif()
