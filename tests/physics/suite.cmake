rwd_test_suite(test_physics DIR physics LIBS rwd_physics rwd_scene)
