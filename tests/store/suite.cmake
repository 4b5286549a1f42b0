rwd_test_suite(test_store DIR store LIBS rwd_store SQLite::SQLite3)
