# The browser build's libraries: built for WebAssembly by scripts/web-deps.sh into one prefix
# (RWD_WEB_PREFIX), and given here the same target names the desktop build finds with
# find_package and pkg-config, so every module's CMakeLists.txt stays as it is.
set(RWD_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the WebAssembly libraries")
if(NOT RWD_WEB_PREFIX OR NOT EXISTS "${RWD_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "RWD_WEB_PREFIX (\"${RWD_WEB_PREFIX}\") holds no WebAssembly libraries: run scripts/web.sh, which builds them")
endif()
set(P ${RWD_WEB_PREFIX})

function(rwd_web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;OPTIONS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${T_LIBS}" INTERFACE_COMPILE_OPTIONS "${T_OPTIONS}" INTERFACE_LINK_OPTIONS "${T_LINK}")
endfunction()

# The header-only libraries come from the machine's -dev packages; only their own folders are
# put on the include path (the machine's /usr/include would bring its C library's headers).
set(RWD_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
foreach(h nlohmann glm)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing (the Debian package nlohmann-json3-dev or libglm-dev)")
  endif()
  file(COPY /usr/include/${h} DESTINATION ${RWD_WEB_HEADERS})
endforeach()

rwd_web_target(SDL2::SDL2 INCLUDES ${P}/include/SDL2 ${P}/include LIBS ${P}/lib/libSDL2.a)
rwd_web_target(PkgConfig::SDL2TTF INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a)
rwd_web_target(PkgConfig::SDL2IMAGE INCLUDES ${P}/include/SDL2
  LIBS ${P}/lib/libSDL2_image.a ${P}/lib/libpng16.a ${P}/lib/libjpeg.a ${P}/lib/libz.a)
rwd_web_target(JPEG::JPEG INCLUDES ${P}/include LIBS ${P}/lib/libjpeg.a)
# WebGL 2 is OpenGL ES 3.0.
rwd_web_target(PkgConfig::GLES LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
rwd_web_target(PkgConfig::EGL)
rwd_web_target(PkgConfig::BULLET INCLUDES ${P}/include/bullet
  LIBS ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
rwd_web_target(SQLite::SQLite3 INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
rwd_web_target(pugixml::pugixml INCLUDES ${P}/include LIBS ${P}/lib/libpugixml.a)
rwd_web_target(nlohmann_json::nlohmann_json INCLUDES ${RWD_WEB_HEADERS})
rwd_web_target(glm::glm INCLUDES ${RWD_WEB_HEADERS})
# One thread: the page needs no SharedArrayBuffer, so any plain web server serves it.
rwd_web_target(Threads::Threads)
# No libcurl: web requests go through the browser's fetch (platform/net/web).
rwd_web_target(CURL::libcurl)
