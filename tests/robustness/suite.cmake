rwd_test_suite(test_robustness DIR robustness LIBS rwd_app SCENARIO)
