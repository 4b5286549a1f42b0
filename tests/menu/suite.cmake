rwd_test_suite(test_menu DIR menu LIBS rwd_app SCENARIO)
