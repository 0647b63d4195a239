# The window host's tests: the key translation and the speaker (unit tests) and, under Xvfb, the real program in a
# window and its sound written by SDL's disk audio driver.
# The window host's unit tests; built without it, they skip.
if(TARGET test_sdl_keys AND TARGET vorlan_sdl)
  target_link_libraries(test_sdl_keys PRIVATE vorlan_sdl)
  target_compile_definitions(test_sdl_keys PRIVATE VORLAN_HAVE_SDL_HOST=1)
endif()
# The speaker's tone queue and wave need no device: they are tested in every build.
if(TARGET test_sdl_speaker)
  target_link_libraries(test_sdl_speaker PRIVATE vorlan_speaker)
endif()

if(TARGET vorlan_sdl)
  find_package(X11)
  if(X11_FOUND)
    add_executable(close_window ${CMAKE_CURRENT_SOURCE_DIR}/window/close_window.cpp)
    target_link_libraries(close_window PRIVATE vorlan_warnings X11::X11)
    add_test(NAME window_host
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/run_window_tests.sh
              $<TARGET_FILE:vorlandimestrak> $<TARGET_FILE:close_window> ${PROJECT_SOURCE_DIR})
    # 77: Xvfb or xdotool is missing on this machine.
    set_tests_properties(window_host PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL FALSE)
  endif()
  # The window against the headless host's pictures, pixel for pixel (77: Xvfb, xdotool, ImageMagick or PIL missing).
  add_test(NAME window_pixels
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window/run_window_pixels.sh $<TARGET_FILE:vorlandimestrak> ${PROJECT_SOURCE_DIR})
  set_tests_properties(window_pixels PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/terminal/terminal.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/terminal/terminal.cmake)
endif()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/web/web.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/web/web.cmake)
endif()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
endif()
