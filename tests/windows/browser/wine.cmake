bw_wine_test(browser tests/windows/browser/browser_tests.exe)
