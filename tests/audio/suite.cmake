rwd_test_suite(test_audio DIR audio LIBS rwd_audio)
