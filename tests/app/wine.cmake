bw_app_test(startup tests/app/startup.sh)
bw_app_test(info_windows tests/app/info_windows.sh)
bw_app_test(drag_out tests/app/drag_out.sh)
bw_app_test(browser_layout tests/app/browser_layout.sh)
bw_app_test(browser_bin tests/app/browser_bin.sh)
bw_app_test(browser_edit_bin tests/app/browser_edit_bin.sh)
bw_app_test(reliability_session tests/app/reliability_session.sh)
bw_app_test(browser_commands tests/app/browser_commands.sh)
# The first run of README line 1 itself: a new HOME, a brand-new prefix, no display.
add_test(NAME app.first_run
  COMMAND "${CMAKE_SOURCE_DIR}/tests/app/first_run.sh" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
set_tests_properties(app.first_run PROPERTIES TIMEOUT 900)
