# The layers of the game, checked include by include: each file of cards/, table/ and game/ may
# include the headers of its own layer and of the layers that its library links, never one above.
# From the bottom:
#   cards   cards/card_code.*, cards/cards.*     the card model: codes, suits, card facts, tables, sort
#   record  game/state.h                          the game record, GameState and TurnResult
#   table   table/*                               card faces, the table, status line and remarks
#   deck    cards/deck.*, cards/shuffle_rules.*   the shuffle and the deal
#   game    game/* but state.h                    rounds, turns, scoring
# and display/ below them all. A new file in cards/ must be given its layer here.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake      fails naming each include out of place
#   cmake -DSELF_TEST=<empty folder> -P check_layers.cmake  shows that the check finds them
cmake_minimum_required(VERSION 3.25)

set(allowed_cards cards)
set(allowed_record record cards)
set(allowed_table table record cards display)
set(allowed_deck deck table record cards display)
set(allowed_game game deck table record cards display)

# The layer of a path relative to the source tree; "none" for a file of cards/ without one.
function(layer_of path out)
  if(path MATCHES "^cards/(card_code|cards)\\.(h|cpp)$")
    set(layer cards)
  elseif(path MATCHES "^cards/(deck|shuffle_rules)\\.(h|cpp)$")
    set(layer deck)
  elseif(path MATCHES "^cards/")
    set(layer none)
  elseif(path STREQUAL "game/state.h")
    set(layer record)
  elseif(path MATCHES "^(game|table|display|platform|app)/")
    string(REGEX REPLACE "/.*" "" layer "${path}")
  else()
    set(layer other)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Appends to `out` one line per include out of place in the tree at root.
function(check_tree root out)
  set(faults "")
  file(GLOB files RELATIVE ${root} ${root}/cards/* ${root}/table/* ${root}/game/*)
  list(SORT files)
  foreach(file ${files})
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    layer_of(${file} layer)
    if(layer STREQUAL "none")
      list(APPEND faults "${file} belongs to no layer (cmake/check_layers.cmake names them)")
      continue()
    endif()
    file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
      layer_of(${header} target)
      if(NOT target IN_LIST allowed_${layer})
        list(APPEND faults "${file} (${layer}) includes ${header} (${target})")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  # Each case is one file with one include; the check must refuse all but the first.
  set(cases
    "game/round.cpp|cards/deck.h|"
    "cards/cards.h|game/state.h|cards/cards.h (cards) includes game/state.h (record)"
    "game/state.h|table/table.h|game/state.h (record) includes table/table.h (table)"
    "table/table.cpp|cards/deck.h|table/table.cpp (table) includes cards/deck.h (deck)"
    "cards/deck.cpp|game/round.h|cards/deck.cpp (deck) includes game/round.h (game)"
    "game/round.cpp|platform/machine.h|game/round.cpp (game) includes platform/machine.h (platform)"
    "cards/hand.cpp|cards/cards.h|cards/hand.cpp belongs to no layer (cmake/check_layers.cmake names them)")
  set(n 0)
  foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 header)
    list(GET parts 2 expected)
    math(EXPR n "${n} + 1")
    set(root ${SELF_TEST}/case${n})
    file(REMOVE_RECURSE ${root})
    file(WRITE ${root}/${file} "// case ${n}\n#include <string>\n  #include \"${header}\"  // why\n")
    check_tree(${root} faults)
    if(expected STREQUAL "" AND NOT faults STREQUAL "")
      message(FATAL_ERROR "case ${n}: ${file} including ${header} was refused: ${faults}")
    endif()
    list(LENGTH faults count)
    if(NOT expected STREQUAL "" AND NOT (count EQUAL 1 AND faults STREQUAL expected))
      message(FATAL_ERROR "case ${n}: expected \"${expected}\", found \"${faults}\"")
    endif()
  endforeach()
  message(STATUS "check_layers: ${n} cases as expected")
  return()
endif()

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "check_layers.cmake: give -DROOT=<source tree> or -DSELF_TEST=<folder>")
endif()
check_tree(${ROOT} faults)
if(faults)
  string(REPLACE ";" "\n  " text "${faults}")
  message(FATAL_ERROR "Includes against the layers of the game:\n  ${text}")
endif()
