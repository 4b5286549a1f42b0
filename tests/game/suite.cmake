rwd_test_suite(test_game DIR game LIBS rwd_app SCENARIO)
# The content-set test writes selection scenes with the generator, as a developer would.
if(TARGET test_game)
  target_compile_definitions(test_game PRIVATE RWD_PYTHON="${Python3_EXECUTABLE}" RWD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
