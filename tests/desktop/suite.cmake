rwd_test_suite(test_desktop DIR desktop LIBS rwd_app rwd_render SDL2::SDL2 SCENARIO GL)
# The Debian package, built with CPack and unpacked into a temporary root (scripts/package-test.sh;
# skipped when dpkg-deb or cpack is missing). Not in sanitizer builds: a package of those is
# nothing anyone installs.
if(NOT RWD_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME package_deb COMMAND ${PROJECT_SOURCE_DIR}/scripts/package-test.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(package_deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
