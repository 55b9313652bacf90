bw_wine_test(reliability_churn tests/reliability/reliability_tests.exe --gtest_filter=Churn.*)
