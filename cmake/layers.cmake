# What every build of the game's layers shares: the program's own (the top-level CMakeLists.txt),
# the web page's module (platform/web) and the fuzz targets (fuzz/). Each of them adds the layers'
# folders it needs; every folder lists its own sources and links only the layers it uses.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Every include is written from the top of the source tree ("dos/screen.h").
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH VORLAN_ROOT)
include_directories(${VORLAN_ROOT})

# The warnings every target of the game is compiled with (as errors with VORLAN_WERROR).
add_library(vorlan_warnings INTERFACE)
target_compile_options(vorlan_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
  -Wno-sign-conversion $<$<BOOL:${VORLAN_WERROR}>:-Werror>)

# Every build checks the includes of the layers against their order (cmake/check_layers.cmake),
# again whenever a source or header of one of the given targets changes; `before` is built only
# once they pass.
function(vorlan_check_layers before)
  set(files "")
  foreach(target ${ARGN})
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      # Objects of another target (a generator expression) are checked with that target.
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
      list(APPEND files ${source})
    endforeach()
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${VORLAN_ROOT} -P ${VORLAN_ROOT}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${VORLAN_ROOT}/cmake/check_layers.cmake ${files}
    COMMENT "Checking the includes of the layers" VERBATIM)
  add_custom_target(vorlan_layers_checked DEPENDS ${stamp})
  add_dependencies(${before} vorlan_layers_checked)
endfunction()
