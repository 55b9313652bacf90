# On Linux the Windows side is a cross-build of this same tree, driven from the native
# build so that one `cmake --build` and one `ctest` cover both.
find_program(BW_MINGW_CXX i686-w64-mingw32-g++-posix)
if(NOT BW_MINGW_CXX)
  message(WARNING "i686-w64-mingw32-g++-posix not found: only the core is built")
  return()
endif()

include(ExternalProject)
set(BW_WIN_DIR "${CMAKE_BINARY_DIR}/win")
ExternalProject_Add(binwise_win
  SOURCE_DIR "${CMAKE_SOURCE_DIR}"
  BINARY_DIR "${BW_WIN_DIR}"
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBW_GTEST_SOURCE=${BW_GTEST_SOURCE}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

set(BW_HARNESS "${CMAKE_SOURCE_DIR}/tests/harness")
set(BW_WINE_TEMPLATE "${CMAKE_BINARY_DIR}/wine-template")

# One Wine prefix is made per build tree and copied for every test, so each test has its
# own prefix, HOME and trash without paying for wineboot each time.
add_test(NAME wine.template COMMAND "${BW_HARNESS}/make-template" "${BW_WINE_TEMPLATE}")
set_tests_properties(wine.template PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# Windows test programs run under Wine, each in a fresh private environment.
function(bw_wine_test name exe)
  add_test(NAME wine.${name}
    COMMAND "${BW_HARNESS}/wine-test" "${BW_WINE_TEMPLATE}" "${BW_WIN_DIR}/${exe}" ${ARGN})
  set_tests_properties(wine.${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endfunction()

# Whole-program tests: the real Binwise.exe driven from outside with real X input.
function(bw_app_test name script)
  add_test(NAME app.${name}
    COMMAND "${BW_HARNESS}/app-test" "${BW_WINE_TEMPLATE}" "${BW_WIN_DIR}" "${CMAKE_SOURCE_DIR}/${script}")
  set_tests_properties(app.${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900)
endfunction()

# Each test folder lists its own Wine and whole-program tests in a wine.cmake of its own.
file(GLOB BW_WINE_TEST_LISTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*/wine.cmake"
     "${CMAKE_SOURCE_DIR}/tests/*/*/wine.cmake")
foreach(list ${BW_WINE_TEST_LISTS})
  include("${list}")
endforeach()
