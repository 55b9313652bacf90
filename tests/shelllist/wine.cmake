bw_wine_test(shelllist tests/shelllist/shelllist_tests.exe)
