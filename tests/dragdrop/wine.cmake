bw_wine_test(dragdrop tests/dragdrop/dragdrop_tests.exe)
