bw_app_test(startup tests/app/startup.sh)
