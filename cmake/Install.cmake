# `cmake --install` and the Debian package: the binary in <prefix>/bin, the built game data in
# <prefix>/share/runwaydock (where an installed binary looks first, see app/AssetsDir),
# the desktop entry, its icon (drawn in dist/linux, also rasterised to 256 px) and the AppStream
# metadata. `cpack -G DEB` in the build folder makes the package; scripts/package-test.sh tries it.
set(RWD_APP_ID org.runwaydock.RunwayDock3D)
set(RWD_DIST ${PROJECT_SOURCE_DIR}/dist/linux)

set(RWD_ICON_PNG ${PROJECT_BINARY_DIR}/dist/${RWD_APP_ID}.png)
add_custom_command(OUTPUT ${RWD_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
  COMMAND ${RSVG_CONVERT} --width=256 --height=256 -o ${RWD_ICON_PNG} ${RWD_DIST}/${RWD_APP_ID}.svg
  DEPENDS ${RWD_DIST}/${RWD_APP_ID}.svg VERBATIM)
add_custom_target(rwd_icon ALL DEPENDS ${RWD_ICON_PNG})

if(TARGET runwaydock)
  install(TARGETS runwaydock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The sample remote configuration (assets/remote) is for a web server, not for the game.
install(DIRECTORY ${RWD_ASSETS_OUT}/ DESTINATION ${RWD_INSTALL_ASSETSDIR} PATTERN remote EXCLUDE)
install(FILES ${RWD_DIST}/${RWD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RWD_DIST}/${RWD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RWD_DIST}/${RWD_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${RWD_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME runwaydock)
set(CPACK_PACKAGE_VENDOR "Runway Dock 3D developers")
set(CPACK_PACKAGE_CONTACT "Runway Dock 3D developers <developers@runwaydock.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Taxi an aircraft into its parking bay against the clock")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D game: the aircraft lands, then you taxi it on its wheels with\n pedals, a steering wheel and a gear lever into its bay. Parking is rated with one to\n three stars.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed: the font every text is drawn in, the libraries opened at run time
# (libcurl by the web client, libEGL by SDL) and a GL driver behind libEGL.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
