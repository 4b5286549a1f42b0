rwd_test_suite(test_replay DIR replay LIBS rwd_replay rwd_app SCENARIO)
