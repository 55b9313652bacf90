bw_wine_test(draw tests/draw/draw_tests.exe)
