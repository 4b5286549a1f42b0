rwd_test_suite(test_remote DIR remote LIBS rwd_app SCENARIO)
