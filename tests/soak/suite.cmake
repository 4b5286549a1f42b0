rwd_test_suite(test_soak DIR soak LIBS rwd_app SCENARIO)
