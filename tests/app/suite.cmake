rwd_test_suite(test_app DIR app LIBS rwd_app SCENARIO)
