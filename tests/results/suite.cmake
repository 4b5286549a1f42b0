rwd_test_suite(test_results DIR results LIBS rwd_app SCENARIO)
