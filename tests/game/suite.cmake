rwd_test_suite(test_game DIR game LIBS rwd_app SCENARIO)
