rwd_test_suite(test_level DIR level LIBS rwd_level rwd_app SCENARIO)

# Every level scene the game ships (LEVEL<n> in the built assets, found when the test runs)
# passes the level check.
add_test(NAME level_check_shipped COMMAND runwaydock --check-scene)
