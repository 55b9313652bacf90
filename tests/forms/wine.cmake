bw_wine_test(forms tests/forms/forms_tests.exe)
