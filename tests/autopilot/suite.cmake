# The autopilot (pilot/) plays a level through the on-screen controls; bench/autopilot.cpp builds
# the same sources into the benchmark.
rwd_test_suite(test_autopilot DIR autopilot LIBS rwd_level rwd_app SCENARIO)
if(TARGET test_autopilot)
  file(GLOB autopilot_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/autopilot/pilot/*.cpp)
  target_sources(test_autopilot PRIVATE ${autopilot_srcs})
  # The table of levels is read from the built scenes when the tests are listed: a new level's
  # scene relinks the suite, so that the listing picks it up.
  file(GLOB autopilot_levels CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/LEVEL*.json)
  set_property(TARGET test_autopilot APPEND PROPERTY LINK_DEPENDS ${autopilot_levels})
endif()
