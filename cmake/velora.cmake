# Every folder is one target, named for its path: src/engine/base is velora_engine_base, tools/drive is
# velora_tools_drive and tests/engine/base is engine_base_tests.

# Adds each folder at or below the given ones that has a CMakeLists.txt.
function(velora_add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# Precompiled headers come in three weights, each built once: std, core (Qt without windows) and widgets.
# Tests have their own three, with GoogleTest, and are not optimised: they take longer to compile than to run.
set(_velora_qt_core Qt6::Core)
set(_velora_qt_widgets Qt6::Widgets)
foreach(weight std core widgets)
  foreach(target pch_${weight} pch_${weight}_tests)
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
    target_link_libraries(${target} PRIVATE ${_velora_qt_${weight}})
    # Named through the include path rather than absolutely, which would tie ccache to one checkout.
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
    target_precompile_headers(${target} PRIVATE <pch_${weight}.h>)
  endforeach()
  target_precompile_headers(pch_${weight}_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
  target_link_libraries(pch_${weight}_tests PRIVATE GTest::gmock)
  target_compile_options(pch_${weight}_tests PRIVATE -O0)
endforeach()

# The current folder's path as includes spell it, and as a target name does.
function(_velora_folder path_out name_out)
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^(src|tests)/" "" path ${path})
  string(REPLACE "/" "_" name ${path})
  set(${path_out} ${path} PARENT_SCOPE)
  set(${name_out} ${name} PARENT_SCOPE)
endfunction()

# The sources of the current folder and of those subfolders that are not targets of their own.
function(_velora_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  file(GLOB nested */CMakeLists.txt */*/CMakeLists.txt)
  foreach(list IN LISTS nested)
    cmake_path(GET list PARENT_PATH folder)
    file(GLOB_RECURSE theirs ${folder}/*.cpp)
    list(REMOVE_ITEM sources ${theirs} "")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Makes the current folder includable by its path, for this target and those that link it alone. That is what turns
# an include against the layering into a build error.
function(_velora_expose_headers target path)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  cmake_path(GET path PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(_velora_use_pch target weight suffix)
  target_link_libraries(${target} PUBLIC ${_velora_qt_${weight}})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
  target_precompile_headers(${target} REUSE_FROM pch_${weight}${suffix})
  if(suffix)
    target_link_libraries(${target} PUBLIC GTest::gmock)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# velora_library(<std|core|widgets> [LINKS public...] [PRIVATE private...])
# A main.cpp is left for velora_program.
function(velora_library weight)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRIVATE")
  _velora_folder(path name)
  _velora_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(velora_${name} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
  target_link_libraries(velora_${name} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE})
  _velora_expose_headers(velora_${name} ${path})
  string(FIND ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/ in_tests)
  if(in_tests EQUAL 0)
    _velora_use_pch(velora_${name} ${weight} _tests)
  else()
    _velora_use_pch(velora_${name} ${weight} "")
  endif()
endfunction()

# velora_program(<name>): the folder's main.cpp over the folder's library, as build/bin/<name>.
function(velora_program program)
  _velora_folder(path name)
  add_executable(${program} main.cpp)
  target_link_libraries(${program} PRIVATE velora_${name})
endfunction()

# velora_tests(<std|core|widgets> [LINKS ...] [NEEDS programs or generated files' targets...] [SHARDS n])
# One program in build/bin/tests, run by CTest as a whole or, when slow, in n shards side by side.
function(velora_tests weight)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHARDS" "LINKS;NEEDS")
  _velora_folder(path name)
  _velora_sources(sources)
  set(target ${name}_tests)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin/tests)
  # A program would get -fPIE, with which it cannot use the headers precompiled for libraries.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${target} PRIVATE -fPIC)
  target_link_libraries(${target} PRIVATE ${arg_LINKS} velora_support velora_support_main_${weight})
  _velora_expose_headers(${target} tests/${path})
  _velora_use_pch(${target} ${weight} _tests)
  # A program would get -fPIE, and a precompiled header is refused unless the flags match those it was built with.
  target_compile_options(${target} PRIVATE -fPIC)
  if(arg_NEEDS)
    add_dependencies(${target} ${arg_NEEDS})
  endif()
  if(NOT arg_SHARDS)
    add_test(NAME ${name} COMMAND ${target})
    return()
  endif()
  foreach(shard RANGE 1 ${arg_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}.${shard} COMMAND ${target})
    set_tests_properties(${name}.${shard} PROPERTIES
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
