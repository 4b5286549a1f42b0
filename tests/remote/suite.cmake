rwd_test_suite(test_remote DIR remote LIBS rwd_remote rwd_net rwd_foundation SCENARIO)
