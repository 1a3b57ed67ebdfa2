# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings every target of ours is built with.
add_library(vorn_warnings INTERFACE)
target_compile_options(vorn_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)

if(VORN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VORN_FUZZ)
  # Everything is instrumented for coverage; the fuzz targets add the libFuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# add_vorn_test(name SOURCES a.cpp b.cpp LIBS lib1 lib2)
# Builds one GoogleTest executable and registers its tests with ctest.
function(add_vorn_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main vorn_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# add_vorn_gui_test(name SOURCES ... LIBS ...): like add_vorn_test, but with its own main
# (the test sets QT_QPA_PLATFORM=offscreen before the application starts).
function(add_vorn_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest vorn_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# add_vorn_fuzz(prefix target SOURCES ... LIBS ... CORPUS dir): a libFuzzer target with two ctest
# tests labelled "fuzz": a replay of its corpus in the tree, and a short run on a copy of it, so
# the run never writes into the tree. The short run starts from a fixed seed, so that a test run
# does not fail on a clean checkout where it passed before (the long runs, run-long.sh, search at
# random). Undefined behaviour stops a run like a crash. Every target is also listed for the long
# runs (see write_vorn_fuzz_list), so none can be left out of them.
function(add_vorn_fuzz prefix target)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} vorn_warnings)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set(corpus_dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  set(work_corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}_corpus)
  add_test(NAME ${prefix}.${target}.replay COMMAND ${target} -runs=0 ${corpus_dir})
  add_test(NAME ${prefix}.${target}.run
           COMMAND sh -c
                   "rm -rf '${work_corpus}' && cp -r '${corpus_dir}' '${work_corpus}' && '$<TARGET_FILE:${target}>' -seed=1 -max_total_time=5 -rss_limit_mb=1024 -timeout=10 '${work_corpus}'")
  set_tests_properties(${prefix}.${target}.replay ${prefix}.${target}.run PROPERTIES LABELS fuzz
                       ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  set_property(GLOBAL APPEND PROPERTY VORN_FUZZ_TARGETS "${target}\t$<TARGET_FILE:${target}>\t${corpus_dir}")
endfunction()

# write_vorn_fuzz_list(file): one line per fuzz target, "NAME<TAB>EXECUTABLE<TAB>CORPUS FOLDER".
function(write_vorn_fuzz_list file)
  get_property(targets GLOBAL PROPERTY VORN_FUZZ_TARGETS)
  list(JOIN targets "\n" lines)
  file(GENERATE OUTPUT ${file} CONTENT "${lines}\n")
endfunction()
