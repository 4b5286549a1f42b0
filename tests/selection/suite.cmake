rwd_test_suite(test_selection DIR selection LIBS rwd_app SCENARIO)
