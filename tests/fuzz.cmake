# The proof beyond the unit tests. In ctest: short fuzz runs of every libFuzzer target (a clang build
# of fuzz/ of its own, made by fuzz/run-ci.sh), and the replay of kept fuzz inputs in this build.
# By hand: soak_million (a million whole games, --games N) and the sweep-full target (the quit
# sweep over every step boundary, also in a sanitizer build).

# The replay test feeds the kept inputs to the fuzz targets' own entry functions.
if(TARGET test_fuzz_regressions)
  target_sources(test_fuzz_regressions PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_entries.cpp)
endif()

# Seconds each fuzz target runs in ctest; 0 leaves the fuzz runs out.
set(VORLAN_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in ctest (0: none)")
# The sanitizer build leaves them out: the fuzz targets are built with the sanitizers anyway.
if(VORLAN_FUZZ_SECONDS GREATER 0 AND NOT VORLAN_SANITIZE)
  set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz_build COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run-ci.sh ${fuzz_build} --build-only)
  set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP fuzz_targets TIMEOUT 900 SKIP_RETURN_CODE 77 LABELS fuzz)
  foreach(target picture line_item typed_line music key_script)
    add_test(NAME fuzz_${target}
      COMMAND bash ${PROJECT_SOURCE_DIR}/fuzz/run-ci.sh ${fuzz_build} ${VORLAN_FUZZ_SECONDS} ${target})
    set_tests_properties(fuzz_${target} PROPERTIES FIXTURES_REQUIRED fuzz_targets
      TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS fuzz)
  endforeach()
endif()

# The long soak: built with the tests, run by hand.
add_executable(soak_million ${CMAKE_CURRENT_SOURCE_DIR}/soak_million.cpp)
target_link_libraries(soak_million PRIVATE vorlan_warnings vorlan_app vorlan_headless GTest::gtest)
target_compile_definitions(soak_million PRIVATE VORLAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The quit sweep over every step boundary of its session (ctest runs all of them, but a sample
# under the sanitizers): `cmake --build DIR --target sweep-full`.
if(TARGET test_quit_sweep)
  add_custom_target(sweep-full
    COMMAND ${CMAKE_COMMAND} -E env VORLAN_SWEEP=full $<TARGET_FILE:test_quit_sweep>
    DEPENDS test_quit_sweep USES_TERMINAL)
endif()
