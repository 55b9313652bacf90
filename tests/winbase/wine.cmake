bw_wine_test(winbase tests/winbase/winbase_tests.exe)
