# Proves the engine boundary: compiled with the flags of real game files (from the build's
# compile_commands.json), a file in a game folder that includes a header of a library the
# engine wraps does not compile, and one that includes every platform header a game file may
# use does (so the check cannot pass because nothing compiles); that a behaviour cannot reach
# the frame loop through its scenes; that no engine file (src/platform) includes a game header
# and the composition root (src/app) includes only the game's export header (game/Game.h); and
# that each game module includes only the game folders its CMake declares (module-graph/).
#   cmake -DBUILD_DIR=<build folder> -DSOURCE_DIR=<source folder> -P .ci/boundary-check.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR OR NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -P boundary-check.cmake")
endif()

get_filename_component(BUILD_DIR "${BUILD_DIR}" ABSOLUTE)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Every folder under src/ but platform/ (the engine) and app/ (the composition root) is game code.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
set(game_folders "")
foreach(e ${entries})
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${e} AND NOT e STREQUAL "platform" AND NOT e STREQUAL "app")
    list(APPEND game_folders ${e})
  endif()
endforeach()
# Headers of every wrapped library, spelled the ways code can reach them.
set(forbidden
  SDL.h SDL2/SDL.h SDL_ttf.h SDL_image.h SDL2/SDL_image.h
  GLES3/gl3.h GLES2/gl2.h EGL/egl.h KHR/khrplatform.h GL/gl.h
  btBulletDynamicsCommon.h bullet/btBulletDynamicsCommon.h LinearMath/btVector3.h
  BulletCollision/CollisionShapes/btBoxShape.h
  sqlite3.h curl/curl.h pugixml.hpp)
# Platform headers that belong to a backend (physics, the web client) and never reach game code.
set(engine_internal
  platform/physics/BodySlot.h platform/physics/BulletConvert.h platform/physics/BulletWorld.h
  platform/physics/ColliderSlot.h platform/physics/RayCaster.h platform/physics/RayFilter.h
  platform/net/CurlLibrary.h)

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

# Behaviours see the scenes, not the frame loop that runs them: neither through scenes() nor
# through the scene an object lives in. Each probe is `call` in a behaviour's function; the
# first is allowed and shows the probe compiles at all, the others must fail for `reason`.
function(behaviour_probe name call out_ok out_log)
  compile_probe(level ${name} "#include \"platform/scene/Behaviour.h\"\n#include \"platform/scene/Scene.h\"\n#include \"platform/scene/SceneObject.h\"\n#include \"platform/scene/Scenes.h\"\nbool probe(rwd::Behaviour& b) { ${call}; return true; }\n" ok log)
  set(${out_ok} ${ok} PARENT_SCOPE)
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()
behaviour_probe(scenes_allowed "b.scenes().load(b.scenes().activeName())" ok log)
if(NOT ok)
  message(SEND_ERROR "a behaviour cannot ask for a scene change:\n${log}")
  math(EXPR failures "${failures} + 1")
endif()
foreach(probe "scenes().runFrame()|no member named" "object().scene()->manager()|private")
  string(REPLACE "|" ";" parts "${probe}")
  list(GET parts 0 call)
  list(GET parts 1 reason)
  string(MAKE_C_IDENTIFIER "${call}" id)
  behaviour_probe(loop_${id} "b.${call}" ok log)
  if(ok)
    message(SEND_ERROR "a behaviour reaches the frame loop: b.${call}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT log MATCHES "${reason}")
    message(SEND_ERROR "the probe b.${call} failed for another reason than \"${reason}\":\n${log}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# The game folders each file includes, as "file|folder" entries.
function(game_includes dir out_var)
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${dir}/*.h ${SOURCE_DIR}/src/${dir}/*.cpp)
  set(found "")
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^#include \"[a-z]+/")
    foreach(l ${lines})
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" folder "${l}")
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${l}")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      list(APPEND found "${rel}|${folder}|${header}")
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The engine includes no game header, and no header of the composition root.
game_includes(platform engine_includes)
set(engine_reach 0)
foreach(e ${engine_includes})
  string(REPLACE "|" ";" parts "${e}")
  list(GET parts 0 file)
  list(GET parts 1 folder)
  list(GET parts 2 header)
  if(NOT folder STREQUAL "platform")
    message(SEND_ERROR "${file} includes ${header}: the engine reaches the game only through platform/scene/GameHooks.h")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# The composition root includes the game's export header and no other game header.
game_includes(app root_includes)
foreach(e ${root_includes})
  string(REPLACE "|" ";" parts "${e}")
  list(GET parts 0 file)
  list(GET parts 1 folder)
  list(GET parts 2 header)
  if(NOT folder STREQUAL "platform" AND NOT folder STREQUAL "app" AND NOT header STREQUAL "game/Game.h")
    message(SEND_ERROR "${file} includes ${header}: the composition root includes only game/Game.h of the game")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# Each game module includes only itself, the engine and the game folders its CMake declares.
set(graph_checked 0)
foreach(folder ${game_folders})
  set(declared_file ${BUILD_DIR}/module-graph/${folder}.txt)
  if(NOT EXISTS ${declared_file})
    message(SEND_ERROR "src/${folder}: no module-graph/${folder}.txt: the folder is no module of the build (rwd_module)")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  math(EXPR graph_checked "${graph_checked} + 1")
  file(STRINGS ${declared_file} declared)
  game_includes(${folder} includes)
  foreach(e ${includes})
    string(REPLACE "|" ";" parts "${e}")
    list(GET parts 0 file)
    list(GET parts 1 included)
    list(GET parts 2 header)
    if(included STREQUAL "platform")
      continue()
    endif()
    list(FIND declared ${included} at)
    if(at LESS 0)
      message(SEND_ERROR "${file} includes ${header}, but src/${folder}/CMakeLists.txt does not declare the module of src/${included}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH forbidden nf)
list(LENGTH headers nh)
if(failures GREATER 0)
  message(FATAL_ERROR "engine boundary: ${failures} failure(s)")
endif()
message(STATUS "engine boundary holds: ${nf} library headers refused in ${checked} game folders; ${nh} platform headers accepted; "
  "no game header in src/platform, only game/Game.h in src/app; ${graph_checked} game modules include only what they declare")
