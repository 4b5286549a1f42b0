rwd_test_suite(test_overlay DIR overlay LIBS rwd_overlay rwd_tween rwd_foundation rwd_level rwd_audio SCENARIO)
