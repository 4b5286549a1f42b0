rwd_test_suite(test_flow DIR flow LIBS rwd_app SCENARIO)
