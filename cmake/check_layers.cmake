# The layers, checked include by include: each file may include the headers of its own layer and
# of the layers below it that it is allowed to use, never one above or beside it. From the bottom:
#   platform   platform/*               the emulated PC, the host interface and its do-nothing host
#   png        platform/png/*           PNG files, for the hosts that write pictures
#   speaker    platform/speaker/*       the PC speaker of the window and the terminal
#   headless   platform/headless/*      the hosts, each on its own: headless, window (sdl),
#   sdl        platform/sdl/*             terminal and the web page's (web)
#   terminal   platform/terminal/*
#   web        platform/web/* but web_main.cpp
#   display    display/*                the PC services the game was written against
#   cards      cards/card_code.*, cards/cards.*     the card model: codes, suits, card facts, tables, sort
#   record     game/state.h             the game record, GameState and TurnResult
#   enhancements  game/enhancements.*   the enhancements beside the original game, the comfort switch
#   texts      game/texts*.*            the words shown, one table per language, the language switch
#   table      table/*                  card faces, the table, status line and remarks
#   deck       cards/deck.*, cards/shuffle_rules.*  the shuffle and the deal
#   game       game/* but state.h       rounds, turns, scoring
#   app        app/* but the program's  the program flow: title, menu, name entry, pages, exit screen
#   program    app/main.cpp, app/command_line.*, app/play.*, app/headless_run.*, app/game_dump.*,
#              platform/web/web_main.cpp   the program: main, the command line, the run on a host
# The game's layers (cards to app) reach the emulated PC only through the display services. A new
# file in cards/, or a new file of the program in app/, must be given its layer here; in the other
# folders the folder gives it.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake      fails naming each include out of place
#   cmake -DSELF_TEST=<empty folder> -P check_layers.cmake  shows that the check finds them
cmake_minimum_required(VERSION 3.25)

set(allowed_platform platform)
set(allowed_png png platform)
set(allowed_speaker speaker platform)
set(allowed_headless headless png platform)
set(allowed_sdl sdl png speaker platform)
set(allowed_terminal terminal speaker platform)
set(allowed_web web platform)
set(allowed_display display platform)
set(allowed_cards cards)
set(allowed_record record cards)
set(allowed_enhancements enhancements)
set(allowed_texts texts)
set(allowed_table table record cards display enhancements texts)
set(allowed_deck deck table record cards display enhancements texts)
set(allowed_game game deck table record cards display enhancements texts)
set(allowed_app app game deck table record cards display enhancements texts)
set(allowed_program program app game deck table record cards display enhancements texts
  headless sdl terminal web png speaker platform)

# The layer of a path relative to the source tree; "none" for a file of cards/ without one, "other"
# for what is no layer's (a test, a tool, a header outside the tree).
function(layer_of path out)
  if(path MATCHES "^cards/(card_code|cards)\\.(h|cpp)$")
    set(layer cards)
  elseif(path MATCHES "^cards/(deck|shuffle_rules)\\.(h|cpp)$")
    set(layer deck)
  elseif(path MATCHES "^cards/")
    set(layer none)
  elseif(path STREQUAL "game/state.h")
    set(layer record)
  elseif(path MATCHES "^game/enhancements\\.(h|cpp)$")
    set(layer enhancements)
  elseif(path MATCHES "^game/texts(_[a-z]+)?\\.(h|cpp)$")
    set(layer texts)
  elseif(path MATCHES "^app/(main|command_line|play|headless_run|game_dump)\\.(h|cpp)$"
         OR path STREQUAL "platform/web/web_main.cpp")
    set(layer program)
  elseif(path MATCHES "^platform/(png|speaker|headless|sdl|terminal|web)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^(platform|display|table|game|app)/")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer other)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Appends to `out` one line per include out of place in the tree at root.
function(check_tree root out)
  set(faults "")
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/platform/* ${root}/display/* ${root}/cards/* ${root}/table/*
    ${root}/game/* ${root}/app/*)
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
  # Each case is one file with one include and the fault expected, none for an include in place.
  set(cases
    "game/round.cpp|cards/deck.h|"
    "app/main.cpp|platform/sdl/sdl_host.h|"
    "platform/web/web_main.cpp|app/program.h|"
    "platform/sdl/sdl_host.cpp|platform/speaker/tone_queue.h|"
    "cards/cards.h|game/state.h|cards/cards.h (cards) includes game/state.h (record)"
    "game/state.h|table/table.h|game/state.h (record) includes table/table.h (table)"
    "table/table.cpp|cards/deck.h|table/table.cpp (table) includes cards/deck.h (deck)"
    "cards/deck.cpp|game/round.h|cards/deck.cpp (deck) includes game/round.h (game)"
    "table/status_and_remarks.cpp|game/enhancements.h|"
    "game/enhancements.cpp|game/state.h|game/enhancements.cpp (enhancements) includes game/state.h (record)"
    "table/card_face.cpp|game/texts.h|"
    "cards/card_code.cpp|game/texts.h|cards/card_code.cpp (cards) includes game/texts.h (texts)"
    "game/texts_en.cpp|display/screen.h|game/texts_en.cpp (texts) includes display/screen.h (display)"
    "game/round.cpp|platform/machine.h|game/round.cpp (game) includes platform/machine.h (platform)"
    "game/round.h|app/program.h|game/round.h (game) includes app/program.h (app)"
    "app/menu.cpp|platform/host.h|app/menu.cpp (app) includes platform/host.h (platform)"
    "app/program.cpp|app/play.h|app/program.cpp (app) includes app/play.h (program)"
    "display/clock.cpp|table/table.h|display/clock.cpp (display) includes table/table.h (table)"
    "display/step.cpp|platform/headless/headless_host.h|display/step.cpp (display) includes platform/headless/headless_host.h (headless)"
    "platform/machine.cpp|display/screen.h|platform/machine.cpp (platform) includes display/screen.h (display)"
    "platform/frame.h|platform/png/png_file.h|platform/frame.h (platform) includes platform/png/png_file.h (png)"
    "platform/terminal/terminal_host.cpp|platform/sdl/sdl_host.h|platform/terminal/terminal_host.cpp (terminal) includes platform/sdl/sdl_host.h (sdl)"
    "platform/web/web_host.cpp|app/program.h|platform/web/web_host.cpp (web) includes app/program.h (app)"
    "platform/speaker/tone_queue.cpp|platform/headless/output_files.h|platform/speaker/tone_queue.cpp (speaker) includes platform/headless/output_files.h (headless)"
    "table/card_face.cpp|tests/support/table_screen.h|table/card_face.cpp (table) includes tests/support/table_screen.h (other)"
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
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
