rwd_test_suite(test_net DIR net LIBS rwd_net JPEG::JPEG SCENARIO)
