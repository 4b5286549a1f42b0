rwd_test_suite(test_events DIR events LIBS rwd_events)
