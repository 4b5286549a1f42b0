rwd_test_suite(test_screens DIR screens LIBS rwd_screens)
