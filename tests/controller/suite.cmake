rwd_test_suite(test_controller DIR controller LIBS rwd_level rwd_app SDL2::SDL2 SCENARIO)
