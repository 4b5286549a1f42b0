rwd_test_suite(test_render DIR render LIBS rwd_render SDL2::SDL2 PkgConfig::SDL2IMAGE GL)
