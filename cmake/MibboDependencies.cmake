# Every dependency is a Debian package; scripts/install-deps installs them all.
find_package(PkgConfig REQUIRED)

function(mibbo_require_pkg var module package)
  pkg_check_modules(${var} IMPORTED_TARGET ${module})
  if(NOT ${var}_FOUND)
    message(FATAL_ERROR "${module} not found: install the Debian package ${package} (scripts/install-deps)")
  endif()
endfunction()

mibbo_require_pkg(SDL2 sdl2 libsdl2-dev)
mibbo_require_pkg(SDL2_IMAGE SDL2_image libsdl2-image-dev)
mibbo_require_pkg(SDL2_TTF SDL2_ttf libsdl2-ttf-dev)
mibbo_require_pkg(SDL2_MIXER SDL2_mixer libsdl2-mixer-dev)
mibbo_require_pkg(GLES2 glesv2 libgles-dev)
mibbo_require_pkg(JSONCPP jsoncpp libjsoncpp-dev)
mibbo_require_pkg(PUGIXML pugixml libpugixml-dev)
mibbo_require_pkg(SQLITE3 sqlite3 libsqlite3-dev)
mibbo_require_pkg(STB stb libstb-dev)
mibbo_require_pkg(ZLIB zlib zlib1g-dev)
find_package(Threads REQUIRED)

add_library(mibbo_deps INTERFACE)
add_library(mibbo::deps ALIAS mibbo_deps)
target_link_libraries(mibbo_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER
  PkgConfig::GLES2 PkgConfig::JSONCPP PkgConfig::PUGIXML PkgConfig::SQLITE3 PkgConfig::STB PkgConfig::ZLIB
  Threads::Threads)

find_program(MIBBO_PYTHON /usr/bin/python3 REQUIRED)
