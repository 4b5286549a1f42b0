# The game reads its data from ${PROJECT_BINARY_DIR}/assets: scene and prefab files are copied
# there, every screen image under assets/ui is rasterised from its SVG source to PNG.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(RWD_ASSETS_OUT ${PROJECT_BINARY_DIR}/assets)
# Each SVG's document size is its design size on a 1280-pixel-wide screen, and widgets scale
# with the screen width; rendering at 1.5x gives one image pixel per screen pixel at 1920 wide,
# so images stay sharp there without the memory of a larger zoom (a full-screen image at 2x
# would be 2560x1440, about 20 MB on the GPU with mipmaps).
set(RWD_UI_ZOOM 1.5)

file(GLOB_RECURSE rwd_data_files CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/assets
  ${PROJECT_SOURCE_DIR}/assets/scenes/*.json
  ${PROJECT_SOURCE_DIR}/assets/prefabs/*.json
  ${PROJECT_SOURCE_DIR}/assets/sounds/*.json
  ${PROJECT_SOURCE_DIR}/assets/content/*.json
  ${PROJECT_SOURCE_DIR}/assets/config/*)
set(rwd_asset_outputs)
foreach(rel ${rwd_data_files})
  add_custom_command(OUTPUT ${RWD_ASSETS_OUT}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/${rel} ${RWD_ASSETS_OUT}/${rel}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${rel} VERBATIM)
  list(APPEND rwd_asset_outputs ${RWD_ASSETS_OUT}/${rel})
endforeach()

file(GLOB_RECURSE rwd_svg_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/ui
  ${PROJECT_SOURCE_DIR}/assets/ui/*.svg)
foreach(rel ${rwd_svg_files})
  string(REGEX REPLACE "\\.svg$" ".png" png ${rel})
  get_filename_component(outdir ${RWD_ASSETS_OUT}/ui/${png} DIRECTORY)
  add_custom_command(OUTPUT ${RWD_ASSETS_OUT}/ui/${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${RSVG_CONVERT} --zoom=${RWD_UI_ZOOM} -o ${RWD_ASSETS_OUT}/ui/${png} ${PROJECT_SOURCE_DIR}/assets/ui/${rel}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/ui/${rel} VERBATIM)
  list(APPEND rwd_asset_outputs ${RWD_ASSETS_OUT}/ui/${png})
endforeach()

# The sample remote configuration (assets/remote, served by any static web server, see the
# README): documents are copied, pictures rasterised from their SVG at their own size.
file(GLOB_RECURSE rwd_remote_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/remote
  ${PROJECT_SOURCE_DIR}/assets/remote/*.xml ${PROJECT_SOURCE_DIR}/assets/remote/*.svg)
foreach(rel ${rwd_remote_files})
  if(rel MATCHES "\\.svg$")
    string(REGEX REPLACE "\\.svg$" ".png" out ${rel})
    get_filename_component(outdir ${RWD_ASSETS_OUT}/remote/${out} DIRECTORY)
    add_custom_command(OUTPUT ${RWD_ASSETS_OUT}/remote/${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
      COMMAND ${RSVG_CONVERT} -o ${RWD_ASSETS_OUT}/remote/${out} ${PROJECT_SOURCE_DIR}/assets/remote/${rel}
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/remote/${rel} VERBATIM)
  else()
    set(out ${rel})
    add_custom_command(OUTPUT ${RWD_ASSETS_OUT}/remote/${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/remote/${rel} ${RWD_ASSETS_OUT}/remote/${out}
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/remote/${rel} VERBATIM)
  endif()
  list(APPEND rwd_asset_outputs ${RWD_ASSETS_OUT}/remote/${out})
endforeach()

add_custom_target(rwd_assets ALL DEPENDS ${rwd_asset_outputs})
if(TARGET runwaydock)
  add_dependencies(runwaydock rwd_assets)
endif()
target_compile_definitions(rwd_options INTERFACE RWD_DEFAULT_ASSETS="${RWD_ASSETS_OUT}")
