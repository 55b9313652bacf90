# The reliability tests, one Wine process per group so that they run side by side.
set(BW_REL_EXE tests/reliability/reliability_tests.exe)
bw_wine_test(reliability_churn ${BW_REL_EXE} --gtest_filter=Churn.*)
foreach(quarter 0 1 2 3)
  bw_wine_test(reliability_leaks_${quarter} ${BW_REL_EXE} --gtest_filter=Quarter/Leaks.*/${quarter})
endforeach()
bw_wine_test(reliability_input ${BW_REL_EXE} --gtest_filter=FilterInput.*)
bw_wine_test(reliability_faults ${BW_REL_EXE} --gtest_filter=FolderFaults.*:ErrorBoxTexts.*)
bw_wine_test(reliability_names ${BW_REL_EXE} --gtest_filter=NameFaults.*)
# Unix modes do not bind root, and Wine's access rights are Unix modes: as root the access
# tests run without the two capabilities that pass them (where setpriv can take them away;
# elsewhere the tests skip themselves).
set(BW_REL_DROP_ACCESS "if [ \"$(id -u)\" = 0 ] && setpriv --bounding-set -dac_override,-dac_read_search true 2>/dev/null; then exec setpriv --bounding-set -dac_override,-dac_read_search \"$@\"; fi; exec \"$@\"")
add_test(NAME wine.reliability_access
  COMMAND sh -c "${BW_REL_DROP_ACCESS}" sh "${BW_HARNESS}/wine-test" "${BW_WINE_TEMPLATE}"
          "${BW_WIN_DIR}/${BW_REL_EXE}" --gtest_filter=AccessFaults.*)
set_tests_properties(wine.reliability_access PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
bw_wine_test(reliability_large ${BW_REL_EXE} --gtest_filter=LargeFolder.*)
bw_wine_test(reliability_bin ${BW_REL_EXE} --gtest_filter=BinProperty.*)
