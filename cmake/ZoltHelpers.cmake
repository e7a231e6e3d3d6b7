# Every test program runs headless with a temporary folder of its own, so
# that programs running side by side never see each other's temporary files.
function(zolt_test_environment name)
  set(tmp ${CMAKE_BINARY_DIR}/test-tmp/${name})
  file(MAKE_DIRECTORY ${tmp})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TMPDIR=${tmp}")
endfunction()

# Sources of a folder are collected by pattern so that new files need no
# edit of the build files.  Only the folder itself is searched (no recursion).
function(zolt_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# zolt_gtest(<name> <source dir> LIBS ...): one GoogleTest program from every
# *_test.cpp of a folder, registered with CTest.
function(zolt_gtest name dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src} ${CMAKE_SOURCE_DIR}/testsupport/DesktopLocaleMain.cpp)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # The source tree's data folder, for tests that read the shipped data files
  # (__FILE__ may be relative to the build folder, e.g. under ccache's base_dir).
  target_compile_definitions(${name} PRIVATE ZOLT_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data/")
  # The tests run beside the program's data files, as the program does.
  add_dependencies(${name} zolt_data)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ZOLT_BIN_DIR})
  zolt_test_environment(${name})
endfunction()

# zolt_qttests(<prefix> <source dir> LIBS ...): one Qt Test program for every
# tst_*.cpp of a folder (each file ends with QTEST_MAIN).
function(zolt_qttests prefix dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  foreach(f ${_src})
    get_filename_component(base ${f} NAME_WE)
    set(name ${prefix}_${base})
    add_executable(${name} ${f})
    target_link_libraries(${name} PRIVATE ${A_LIBS} Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_dependencies(${name} zolt_data)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ZOLT_BIN_DIR})
    zolt_test_environment(${name})
  endforeach()
endfunction()
