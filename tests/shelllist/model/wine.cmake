bw_wine_test(shelllist_model tests/shelllist/model/model_tests.exe)
