# The engine boundary, held by the build: game folders (everything under src/ but platform/)
# compile against a folder of stand-in headers named like the headers of the libraries the
# engine wraps (SDL2 and its image and font libraries, GLES/EGL, Bullet, SQLite, curl,
# pugixml). It is searched before the system folders, so a game file that includes one of those
# headers, directly or through a platform header, stops with an error that names the header.
# The libraries themselves are linked PRIVATE to the platform module that wraps each one, so
# their include folders never reach game code either. .ci/boundary-check.cmake proves both.

set(RWD_BOUNDARY_DIR ${PROJECT_BINARY_DIR}/engine-only-headers)

# Writes one stand-in for every header matching `globs` under `root`, at the same relative
# path and, for each of `prefixes`, under that prefix too ("SDL.h" and "SDL2/SDL.h").
function(rwd_boundary_headers lib root)
  cmake_parse_arguments(B "" "" "GLOBS;PREFIXES" ${ARGN})
  if(NOT root OR NOT IS_DIRECTORY "${root}")
    return()  # the library is not installed: nothing of it can be included anyway
  endif()
  set(rels "")
  foreach(g ${B_GLOBS})
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${g}")
    list(APPEND rels ${found})
  endforeach()
  foreach(rel ${rels})
    foreach(prefix "" ${B_PREFIXES})
      set(name "${prefix}${rel}")
      file(CONFIGURE OUTPUT "${RWD_BOUNDARY_DIR}/${name}" CONTENT
        "#error \"<${name}> is engine-only: game code reaches ${lib} through the interfaces in src/platform (docs/architecture.md)\"\n")
    endforeach()
  endforeach()
endfunction()

find_path(RWD_SDL2_HEADERS SDL.h PATH_SUFFIXES SDL2)
find_path(RWD_GL_ROOT GLES3/gl3.h)
find_path(RWD_SQLITE_ROOT sqlite3.h)
find_path(RWD_CURL_ROOT curl/curl.h)
find_path(RWD_PUGIXML_ROOT pugixml.hpp)
find_path(RWD_BULLET_HEADERS btBulletDynamicsCommon.h PATH_SUFFIXES bullet)
mark_as_advanced(RWD_SDL2_HEADERS RWD_GL_ROOT RWD_SQLITE_ROOT RWD_CURL_ROOT RWD_PUGIXML_ROOT RWD_BULLET_HEADERS)

rwd_boundary_headers("SDL2" "${RWD_SDL2_HEADERS}" GLOBS "*.h" PREFIXES "SDL2/")
rwd_boundary_headers("GLES and EGL" "${RWD_GL_ROOT}" GLOBS "GLES/*.h" "GLES2/*.h" "GLES3/*.h" "EGL/*.h" "KHR/*.h" "GL/*.h")
rwd_boundary_headers("SQLite" "${RWD_SQLITE_ROOT}" GLOBS "sqlite3*.h")
rwd_boundary_headers("curl" "${RWD_CURL_ROOT}" GLOBS "curl/*.h")
rwd_boundary_headers("pugixml" "${RWD_PUGIXML_ROOT}" GLOBS "pugi*.hpp")
rwd_boundary_headers("Bullet" "${RWD_BULLET_HEADERS}" GLOBS "*.h" PREFIXES "bullet/")

# Puts a game module behind the boundary.
function(rwd_game_boundary target)
  target_include_directories(${target} BEFORE PRIVATE ${RWD_BOUNDARY_DIR})
endfunction()
