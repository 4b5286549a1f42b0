rwd_test_suite(test_tween DIR tween LIBS rwd_tween rwd_overlay)
