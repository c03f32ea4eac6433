# The web build's libraries and flags. The libraries come from web/deps.sh (Emscripten builds of
# Debian's sources): LF_WEB_DEPS names the folder it printed. They take the names that the desktop
# build gets from find_package and pkg-config, so the rest of the build is the same.
set(LF_WEB_DEPS "" CACHE PATH "Folder of the web libraries that web/deps.sh built")
if(NOT EXISTS "${LF_WEB_DEPS}/.complete")
  message(FATAL_ERROR "LF_WEB_DEPS must name the folder that web/deps.sh printed (./setup web does this)")
endif()

function(lf_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs "${LF_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  target_include_directories(${name} INTERFACE "${LF_WEB_DEPS}/include")
endfunction()

lf_web_library(nlohmann_json::nlohmann_json)
lf_web_library(fmt::fmt fmt)
lf_web_library(SQLite::SQLite3 sqlite3)
# Dependants before what they use: the linker reads static archives once, in order.
lf_web_library(PkgConfig::SDL SDL2_image SDL2_ttf freetype SDL2)
target_include_directories(PkgConfig::SDL INTERFACE "${LF_WEB_DEPS}/include/SDL2")
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()

# Size over speed, for the libraries and the link (wasm-opt) alike: every first visit downloads
# the code, and the game's own step is a small part of a frame (-Oz took 6% off the compressed
# wasm, against -O3).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# Exceptions only cross the content loader (JSON errors); wasm's own are the smaller kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

set(LF_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Emscripten's linker runs node scripts that need acorn; Debian keeps it in /usr/share/nodejs.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
