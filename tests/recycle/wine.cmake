bw_wine_test(recycle tests/recycle/recycle_tests.exe)
