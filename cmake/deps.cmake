# Third-party libraries, each behind one imported target. Only engine/, kits/ and desktop/
# link these; game/ and scenes/ see the engine's own types.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# libcurl's headers only: the web kit opens the library itself at the first request.
pkg_check_modules(CURL REQUIRED libcurl)
add_library(gs_curl_headers INTERFACE)
target_include_directories(gs_curl_headers SYSTEM INTERFACE ${CURL_INCLUDE_DIRS})
target_compile_options(gs_curl_headers INTERFACE ${CURL_CFLAGS_OTHER})
# The shipped time endpoint and its tests serve HTTP on cpp-httplib (a compiled library here).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Recast/Detour ships no pkg-config or CMake config on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(gs_recast INTERFACE)
target_include_directories(gs_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(gs_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(GS_BUILD_DESKTOP)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_package(OpenGL REQUIRED)
endif()
