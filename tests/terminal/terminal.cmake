# The terminal host's tests: the key decoder and the screen painter (unit tests), and the real
# program in a tmux pane compared with the headless run of the same keys.
if(TARGET test_terminal_keys AND TARGET vorlan_terminal)
  target_link_libraries(test_terminal_keys PRIVATE vorlan_terminal)
endif()

if(TARGET vorlan_terminal)
  add_executable(test_terminal_screen ${CMAKE_CURRENT_LIST_DIR}/test_terminal_screen.cpp)
  target_link_libraries(test_terminal_screen PRIVATE vorlan_warnings vorlan_app vorlan_headless vorlan_terminal
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_terminal_screen DISCOVERY_TIMEOUT 60)

  add_test(NAME terminal_host
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_terminal_tests.sh $<TARGET_FILE:vorlandimestrak> ${PROJECT_SOURCE_DIR})
  # 77: tmux is missing on this machine.
  set_tests_properties(terminal_host PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
