rwd_test_suite(test_scene DIR scene LIBS rwd_scene)
