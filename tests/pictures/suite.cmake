rwd_test_suite(test_pictures DIR pictures LIBS rwd_app SDL2::SDL2 PkgConfig::SDL2IMAGE SCENARIO GL)
