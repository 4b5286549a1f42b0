rwd_test_suite(test_device DIR device LIBS rwd_device)
