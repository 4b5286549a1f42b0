# Proves the engine boundary: compiled with the flags of real game files (from the build's
# compile_commands.json), a file in a game folder that includes a header of a library the
# engine wraps does not compile, and one that includes every platform header a game file may
# use does (so the check cannot pass because nothing compiles); and that a behaviour cannot
# reach the frame loop through its scenes.
#   cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P .ci/boundary-check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR OR NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -P boundary-check.cmake")
endif()

get_filename_component(BUILD_DIR "${BUILD_DIR}" ABSOLUTE)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(game_folders level foundation screens remote events)
# Headers of every wrapped library, spelled the ways code can reach them.
set(forbidden
  SDL.h SDL2/SDL.h SDL_ttf.h SDL_image.h SDL2/SDL_image.h
  GLES3/gl3.h GLES2/gl2.h EGL/egl.h KHR/khrplatform.h GL/gl.h
  btBulletDynamicsCommon.h bullet/btBulletDynamicsCommon.h LinearMath/btVector3.h
  BulletCollision/CollisionShapes/btBoxShape.h
  sqlite3.h curl/curl.h pugixml.hpp)
# Platform headers that belong to the physics backend and never reach game code.
set(engine_internal
  platform/physics/BodySlot.h platform/physics/BulletConvert.h platform/physics/BulletWorld.h
  platform/physics/ColliderSlot.h platform/physics/RayCaster.h platform/physics/RayFilter.h)

set(db ${BUILD_DIR}/compile_commands.json)
if(NOT EXISTS ${db})
  message(FATAL_ERROR "no ${db}: configure the build first")
endif()
file(STRINGS ${db} command_lines REGEX "^ *\"command\": ")

set(work ${BUILD_DIR}/boundary-check)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(failures 0)

# The compile command of one game file of `folder`, as a list, with its source and output
# taken out.
function(game_command folder out_var)
  foreach(line ${command_lines})
    if(line MATCHES "/src/${folder}/[^\"]*\\.cpp\",?$")
      string(REGEX REPLACE ",$" "" line "${line}")
      string(JSON cmd GET "{${line}}" command)
      separate_arguments(args UNIX_COMMAND "${cmd}")
      set(clean "")
      set(skip FALSE)
      foreach(a ${args})
        if(skip)
          set(skip FALSE)
        elseif(a STREQUAL "-o" OR a STREQUAL "-c" OR a STREQUAL "-MT" OR a STREQUAL "-MF")
          set(skip TRUE)
        elseif(NOT a STREQUAL "-MD")
          list(APPEND clean "${a}")
        endif()
      endforeach()
      set(${out_var} "${clean}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# Compiles `text` as a file of `folder`; sets ok_var, and log_var to the compiler's messages.
function(compile_probe folder name text ok_var log_var)
  game_command(${folder} cmd)
  set(dir ${work}/${folder})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/${name}.cpp "${text}")
  execute_process(COMMAND ${cmd} -fsyntax-only ${dir}/${name}.cpp
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(${ok_var} TRUE PARENT_SCOPE)
  else()
    set(${ok_var} FALSE PARENT_SCOPE)
  endif()
  set(${log_var} "${out}" PARENT_SCOPE)
endfunction()

set(checked 0)
foreach(folder ${game_folders})
  game_command(${folder} cmd)
  if(NOT cmd)
    continue()  # a game folder without sources yet
  endif()
  math(EXPR checked "${checked} + 1")
  set(i 0)
  foreach(h ${forbidden})
    math(EXPR i "${i} + 1")
    compile_probe(${folder} forbidden_${i} "#include <${h}>\nint probe();\n" ok log)
    if(ok)
      message(SEND_ERROR "src/${folder}: a game file including <${h}> compiles")
      math(EXPR failures "${failures} + 1")
    elseif(NOT log MATCHES "is engine-only")
      message(SEND_ERROR "src/${folder}: <${h}> failed for another reason than the boundary:\n${log}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no game file found in ${db}")
endif()

# Every platform header but the physics backend's own, included together by a game file.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/platform/*.h)
list(REMOVE_ITEM headers ${engine_internal})
if(NOT headers)
  message(FATAL_ERROR "no platform headers under ${SOURCE_DIR}/src/platform")
endif()
list(SORT headers)
set(text "")
foreach(h ${headers})
  string(APPEND text "#include \"${h}\"\n")
endforeach()
string(APPEND text "#include \"level/LevelClasses.h\"\nint probe();\n")
compile_probe(level allowed "${text}" ok log)
if(NOT ok)
  message(SEND_ERROR "a game file including the platform's game-facing headers does not compile:\n${log}")
  math(EXPR failures "${failures} + 1")
endif()

# Behaviours see the scenes, not the frame loop that runs them.
compile_probe(level loop_driver "#include \"platform/scene/Behaviour.h\"\n#include \"platform/scene/Scenes.h\"\nvoid probe(rwd::Behaviour& b) { b.scenes().runFrame(); }\n" ok log)
if(ok)
  message(SEND_ERROR "a behaviour can run the frame loop through scenes()")
  math(EXPR failures "${failures} + 1")
elseif(NOT log MATCHES "runFrame")
  message(SEND_ERROR "the loop-driver probe failed for another reason:\n${log}")
  math(EXPR failures "${failures} + 1")
endif()

list(LENGTH forbidden nf)
list(LENGTH headers nh)
if(failures GREATER 0)
  message(FATAL_ERROR "engine boundary: ${failures} failure(s)")
endif()
message(STATUS "engine boundary holds: ${nf} library headers refused in ${checked} game folders; ${nh} platform headers accepted")
