# The Windows program and its Windows-side test programs.
enable_language(RC)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT_TYPED_ITEMIDS
                        _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800)
# The exe must stand alone: no libstdc++/libgcc/winpthread DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

foreach(dir src/winbase src/forms src/shelllist src/windows src/app
            tests/winmain tests/winbase tests/forms tests/draw tests/shelllist tests/dragdrop tests/recycle tests/windows tests/app
            tests/reliability bench)
  if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
    add_subdirectory(${dir})
  endif()
endforeach()
