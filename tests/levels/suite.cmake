rwd_test_suite(test_levels DIR levels LIBS rwd_level rwd_app SCENARIO)
