# culture.html as web/build.sh builds it, for the packages: given, it is
# installed beside the string file (cmake/install.cmake) and put in the
# Windows zip (cmake/windows_package.cmake).  Empty by default, so that the
# ordinary build needs no emscripten.
set(CULTURE_PAGE "" CACHE FILEPATH "culture.html built by web/build.sh, shipped beside the string file")
if(CULTURE_PAGE AND NOT EXISTS ${CULTURE_PAGE})
  message(FATAL_ERROR "CULTURE_PAGE names ${CULTURE_PAGE}, which does not exist: build it with web/build.sh")
endif()

# The sources that web/build.sh compiles to WebAssembly, one a line, into
# page_sources.txt of the build folder, so that the page is built from the
# rooms listed above and from no second list: the rooms the page's room
# uses, then its own, each room's sources in the order of their names, and
# the functions the page's script calls.  Of the console layer only its
# seam: src/web has a platform of its own.
set(culture_page_console_sources src/console/console.cc)
set(culture_page_exports src/web/page_exports.cc)
get_property(culture_page_rooms GLOBAL PROPERTY CULTURE_ROOM_web_USES)
set(culture_page_sources)
foreach(room IN LISTS culture_page_rooms ITEMS web)
  if(room STREQUAL "console")
    set(sources ${culture_page_console_sources})
  else()
    get_target_property(sources room_${room} SOURCES)
  endif()
  if(room STREQUAL "web")
    list(APPEND sources ${culture_page_exports})
  endif()
  list(SORT sources)
  list(APPEND culture_page_sources ${sources})
endforeach()
list(JOIN culture_page_sources "\n" culture_page_lines)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/page_sources.txt CONTENT "${culture_page_lines}\n")
