rwd_test_suite(test_layout DIR layout LIBS rwd_app SCENARIO)
