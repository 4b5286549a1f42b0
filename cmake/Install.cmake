# `cmake --install` and the Debian package: the binary in <prefix>/games (Debian's place for
# games; -DRWD_INSTALL_GAMEDIR=bin for bin), the built game data in <prefix>/share/runwaydock
# (where an installed binary looks first, see app/AssetsDir), the manual page (written from
# --help), the copyright file and changelog, the desktop entry, its icon (drawn in dist/linux,
# also rasterised to 256 px) and the AppStream metadata. `cpack -G DEB` in the build folder makes
# the package, stripped; scripts/package-test.sh tries it and runs lintian on it.
set(RWD_APP_ID org.runwaydock.RunwayDock3D)
set(RWD_DIST ${PROJECT_SOURCE_DIR}/dist/linux)

set(RWD_ICON_PNG ${PROJECT_BINARY_DIR}/dist/${RWD_APP_ID}.png)
add_custom_command(OUTPUT ${RWD_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
  COMMAND ${RSVG_CONVERT} --width=256 --height=256 -o ${RWD_ICON_PNG} ${RWD_DIST}/${RWD_APP_ID}.svg
  DEPENDS ${RWD_DIST}/${RWD_APP_ID}.svg VERBATIM)
add_custom_target(rwd_icon ALL DEPENDS ${RWD_ICON_PNG})

if(TARGET runwaydock)
  install(TARGETS runwaydock RUNTIME DESTINATION ${RWD_INSTALL_GAMEDIR})
  # The manual page, from the built binary's --help and --version (a cross build cannot run
  # its binary here, and goes without).
  find_program(RWD_HELP2MAN help2man)
  find_program(RWD_GZIP gzip)
  mark_as_advanced(RWD_HELP2MAN RWD_GZIP)
  if(RWD_HELP2MAN AND RWD_GZIP AND NOT CMAKE_CROSSCOMPILING)
    set(RWD_MAN ${PROJECT_BINARY_DIR}/dist/runwaydock.6)
    add_custom_command(OUTPUT ${RWD_MAN} ${RWD_MAN}.gz
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${RWD_HELP2MAN} -DGZIP=${RWD_GZIP} -DBINARY=$<TARGET_FILE:runwaydock> -DOUT=${RWD_MAN}
        -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
      DEPENDS runwaydock ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
    add_custom_target(rwd_manpage ALL DEPENDS ${RWD_MAN})
    install(FILES ${RWD_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  else()
    message(STATUS "help2man or gzip missing: no manual page")
  endif()
endif()
# The copyright file and the changelog, where Debian keeps a package's documents.
set(RWD_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/dist/changelog.gz)
find_program(RWD_GZIP gzip)
if(RWD_GZIP)
  add_custom_command(OUTPUT ${RWD_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dist
    COMMAND ${RWD_GZIP} -9nc ${RWD_DIST}/changelog > ${RWD_CHANGELOG_GZ}
    DEPENDS ${RWD_DIST}/changelog VERBATIM)
  add_custom_target(rwd_changelog ALL DEPENDS ${RWD_CHANGELOG_GZ})
  install(FILES ${RWD_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${RWD_DIST}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
# Debian's extended description: lines of at most 80 characters, each after one space.
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D game: the aircraft lands, then you taxi it on its\n wheels with pedals, a steering wheel and a gear lever into its bay.\n Parking is rated with one to three stars.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed: the font every text is drawn in, the libraries opened at run time
# (libcurl by the web client, libEGL by SDL) and a GL driver behind libEGL.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
