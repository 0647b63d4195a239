# The web page's test: the page built with emscripten, in headless chromium through playwright-core,
# screen by screen against the headless host. Skipped (77) when emscripten, chromium or
# playwright-core (npm ci in tests/web) is missing.
add_test(NAME web_page
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_web_tests.sh
          $<TARGET_FILE:vorlandimestrak> ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web-test)
set_tests_properties(web_page PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
