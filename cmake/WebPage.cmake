# The browser build's output: one static folder (RWD_WEB_OUT) that any web server can serve:
# index.html, runwaydock.js, runwaydock.wasm and runwaydock.data (the game data and the font,
# packed). scripts/web.sh makes it.
set(RWD_WEB_OUT ${PROJECT_BINARY_DIR}/site)
set(RWD_WEB_SRC ${PROJECT_SOURCE_DIR}/web)
set(RWD_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${RWD_FONT_DIR}/${font})
    message(FATAL_ERROR "${RWD_FONT_DIR}/${font} is missing (the Debian package fonts-dejavu-core)")
  endif()
endforeach()

add_executable(runwaydock ${PROJECT_SOURCE_DIR}/src/main_web.cpp)
target_link_libraries(runwaydock PRIVATE rwd_app)
set_target_properties(runwaydock PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${RWD_WEB_OUT} SUFFIX ".js")
target_link_options(runwaydock PRIVATE
  # Memory grows with the level; the page needs no shared memory (one thread).
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall,allocateUTF8]
  "SHELL:--js-library ${RWD_WEB_SRC}/library.js"
  # The data folder at the same paths the desktop build reads it from.
  "SHELL:--preload-file ${RWD_ASSETS_OUT}@/assets"
  "SHELL:--exclude-file ${RWD_ASSETS_OUT}/remote"
  "SHELL:--preload-file ${RWD_FONT_DIR}/DejaVuSans.ttf@${RWD_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${RWD_FONT_DIR}/DejaVuSans-Bold.ttf@${RWD_FONT_DIR}/DejaVuSans-Bold.ttf"
  "SHELL:--pre-js ${RWD_WEB_SRC}/pre.js")
# The data is packed when the game links: a changed asset links again.
set_property(TARGET runwaydock APPEND PROPERTY LINK_DEPENDS ${RWD_WEB_SRC}/pre.js ${RWD_WEB_SRC}/library.js ${rwd_asset_outputs})
add_dependencies(runwaydock rwd_assets)

add_custom_command(TARGET runwaydock POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${RWD_WEB_SRC}/index.html ${RWD_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${RWD_WEB_SRC}/page.js ${RWD_WEB_OUT}/page.js
  COMMENT "The page around the game: index.html and page.js" VERBATIM)
