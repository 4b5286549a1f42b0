rwd_test_suite(test_driving DIR driving LIBS rwd_level rwd_app SCENARIO)
