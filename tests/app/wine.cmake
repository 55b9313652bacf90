bw_app_test(startup tests/app/startup.sh)
bw_app_test(info_windows tests/app/info_windows.sh)
bw_app_test(drag_out tests/app/drag_out.sh)
