# culture.html as web/build.sh builds it, for the packages: given, it is
# installed beside the string file (cmake/install.cmake) and put in the
# Windows zip (cmake/windows_package.cmake).  Empty by default, so that the
# ordinary build needs no emscripten.
set(CULTURE_PAGE "" CACHE FILEPATH "culture.html built by web/build.sh, shipped beside the string file")
if(CULTURE_PAGE AND NOT EXISTS ${CULTURE_PAGE})
  message(FATAL_ERROR "CULTURE_PAGE names ${CULTURE_PAGE}, which does not exist: build it with web/build.sh")
endif()
