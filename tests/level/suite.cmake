rwd_test_suite(test_level DIR level LIBS rwd_level rwd_app SCENARIO)
