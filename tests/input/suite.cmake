rwd_test_suite(test_input DIR input LIBS rwd_input SDL2::SDL2)
