rwd_test_suite(test_foundation DIR foundation LIBS rwd_foundation)
