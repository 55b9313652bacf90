bw_wine_test(info tests/windows/info/info_tests.exe)
