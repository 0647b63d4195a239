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

# The declared languages (texts/languages.txt): the files of their words, into out; for the layers
# below the texts (the settings' choice of language), platform/services/languages.h in the build
# folder; for the manual page, VORLAN_LANGUAGE_CHOICE; all made anew whenever the declaration changes.
set(VORLAN_LANGUAGES_FILE ${VORLAN_ROOT}/texts/languages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VORLAN_LANGUAGES_FILE})
include_directories(${CMAKE_BINARY_DIR}/generated)
function(vorlan_language_files out)
  file(STRINGS ${VORLAN_LANGUAGES_FILE} rows REGEX "^[a-z]" ENCODING UTF-8)
  set(files "")
  foreach(row ${rows})
    string(REGEX MATCH "^([a-z]+)[ \t]+([^ \t]+)" matched "${row}")
    list(APPEND files ${VORLAN_ROOT}/texts/${CMAKE_MATCH_2})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
function(vorlan_write_language_choice)
  file(STRINGS ${VORLAN_LANGUAGES_FILE} rows REGEX "^[a-z]" ENCODING UTF-8)
  set(codes "")
  foreach(row ${rows})
    string(REGEX MATCH "^([a-z]+)" code "${row}")
    list(APPEND codes ${code})
  endforeach()
  list(JOIN codes "|" words)
  # The manual page's: "nl | en".
  list(JOIN codes " | " choice)
  set(VORLAN_LANGUAGE_CHOICE "${choice}" PARENT_SCOPE)
  # The languages beside the original, as --help names them: "en", "en or de", "en, de or fr".
  list(SUBLIST codes 1 -1 others)
  list(LENGTH others count)
  if(count GREATER 1)
    list(POP_BACK others last)
    list(JOIN others ", " named)
    set(named "${named} or ${last}")
  else()
    set(named "${others}")
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/platform/services/languages.h CONTENT
"// The codes of the declared languages (texts/languages.txt), for the settings' choice of language:
// made when the build is configured.
#pragma once
#define VORLAN_LANGUAGE_CODES \"${words}\"
#define VORLAN_OTHER_LANGUAGES \"${named}\"
")
endfunction()
vorlan_write_language_choice()
