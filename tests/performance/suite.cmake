# Picture quality, frame pacing and game time on slow devices; the pictures need a GL context.
rwd_test_suite(test_performance DIR performance LIBS rwd_app SDL2::SDL2 PkgConfig::SDL2IMAGE SCENARIO GL)
