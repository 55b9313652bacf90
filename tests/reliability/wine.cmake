# The reliability tests, one Wine process per group so that they run side by side.
set(BW_REL_EXE tests/reliability/reliability_tests.exe)
bw_wine_test(reliability_churn ${BW_REL_EXE} --gtest_filter=Churn.*)
foreach(quarter 0 1 2 3)
  bw_wine_test(reliability_leaks_${quarter} ${BW_REL_EXE} --gtest_filter=Quarter/Leaks.*/${quarter})
endforeach()
bw_wine_test(reliability_input ${BW_REL_EXE} --gtest_filter=FilterInput.*)
bw_wine_test(reliability_faults ${BW_REL_EXE} --gtest_filter=FolderFaults.*:ErrorBoxTexts.*)
bw_wine_test(reliability_names ${BW_REL_EXE} --gtest_filter=NameFaults.*)
