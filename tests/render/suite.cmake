rwd_test_suite(test_render DIR render LIBS rwd_render GL)
