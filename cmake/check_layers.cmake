# The layers, checked include by include: each file may include the headers of its own layer and
# of the layers below it that it is allowed to use, never one above or beside it. A file's folder
# is its layer; from the bottom:
#   pc         platform/pc/        the emulated PC, the host interface and its do-nothing host
#   services   platform/services/  what the hosts and the program share: files written whole,
#                                  the player's folders, the settings file, the time of day, ANSI
#   png        platform/png/       PNG files, for the hosts that write pictures
#   speaker    platform/speaker/   the PC speaker of the window and the terminal
#   headless   platform/headless/  the hosts, each on its own: headless, window (sdl),
#   sdl        platform/sdl/         terminal and the web page's (web)
#   terminal   platform/terminal/
#   web        platform/web/
#   dos        dos/                the services of the game's era that it calls, DOS's and the
#                                  BIOS's: its text screen, big text, picture loader, keys and the
#                                  F10 trap, music strings, clock, random numbers, program's end
#   cards      cards/              the card model: codes, suits, card facts, tables, sort
#   record     record/             the game record (GameState)
#   comfort    comfort/            the run's choices: the comfort switch's enhancements, input by
#                                  touch, the language
#   texts      texts/              the words shown, one table per language, the language chosen
#   table      table/              card faces, the table, status line and remarks
#   deck       deck/               the shuffle and the deal
#   game       game/               rounds, turns, scoring
#   app        app/                the program flow: title, menu, name entry, pages, exit screen
#   program    program/            the program: main, the command line, the run on a host, the
#                                  dump and the web page's entry
# The game's layers (cards to app) reach the emulated PC only through the dos services, and
# only the emulated PC, its services and the hosts are namespace pc: a file of any other folder
# that opens namespace pc is refused too, since the window module shares exactly that namespace
# with the program (platform/sdl/program_exports.list).
#
#   cmake -DROOT=<source tree> -P check_layers.cmake      fails naming each include out of place
#   cmake -DSELF_TEST=<empty folder> -P check_layers.cmake  shows that the check finds them
cmake_minimum_required(VERSION 3.25)

set(allowed_pc pc)
set(allowed_services services pc)
set(allowed_png png services pc)
set(allowed_speaker speaker pc)
set(allowed_headless headless png services pc)
set(allowed_sdl sdl png speaker services pc)
set(allowed_terminal terminal speaker services pc)
set(allowed_web web pc)
set(allowed_dos dos pc)
set(allowed_cards cards)
set(allowed_record record cards)
set(allowed_comfort comfort)
set(allowed_texts texts comfort)
set(allowed_table table texts comfort record cards dos)
set(allowed_deck deck table texts comfort record cards dos)
set(allowed_game game deck table texts comfort record cards dos)
set(allowed_app app game deck table texts comfort record cards dos)
set(allowed_program program app game deck table texts comfort record cards dos
  headless sdl terminal web png speaker services pc)
set(layer_folders dos cards record comfort texts table deck game app program)
set(platform_folders pc services png speaker headless sdl terminal web)

# The layer of a path relative to the source tree, read from its folder alone: "none" for a file
# of platform/ outside the folders of its layers, "other" for what is no layer's (a test, a tool,
# a header outside the tree).
function(layer_of path out)
  string(REPLACE ";" "|" platform "${platform_folders}")
  string(REPLACE ";" "|" game "${layer_folders}")
  if(path MATCHES "^platform/(${platform})/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^platform/")
    set(layer none)
  elseif(path MATCHES "^(${game})/")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer other)
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Appends to `out` one line per include out of place in the tree at root, and one per file outside
# platform/ that opens namespace pc.
function(check_tree root out)
  set(faults "")
  set(globs ${root}/platform/*)
  foreach(folder ${layer_folders})
    list(APPEND globs ${root}/${folder}/*)
  endforeach()
  file(GLOB_RECURSE files RELATIVE ${root} ${globs})
  list(SORT files)
  foreach(file ${files})
    if(NOT file MATCHES "\\.(h|cpp)$")
      continue()
    endif()
    layer_of(${file} layer)
    if(layer STREQUAL "none")
      list(APPEND faults "${file} is in no layer's folder (cmake/check_layers.cmake lists them)")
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
    if(NOT layer IN_LIST platform_folders)
      file(STRINGS ${root}/${file} opened REGEX "^[ \t]*namespace[ \t]+pc([ \t{:]|$)")
      if(opened)
        list(APPEND faults "${file} (${layer}) opens namespace pc, which is the emulated PC's and the hosts' alone")
      endif()
    endif()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(DEFINED SELF_TEST)
  # Each case is one file with one include and the fault expected, none for an include in place.
  set(cases
    "game/round.cpp|deck/deck.h|"
    "program/main.cpp|platform/sdl/sdl_host.h|"
    "program/web_main.cpp|app/main_flow.h|"
    "platform/sdl/sdl_host.cpp|platform/speaker/tone_queue.h|"
    "platform/png/png_file.cpp|platform/services/atomic_file.h|"
    "table/status_and_remarks.cpp|comfort/enhancements.h|"
    "comfort/enhancements.cpp|record/state.h|comfort/enhancements.cpp (comfort) includes record/state.h (record)"
    "table/card_face.cpp|texts/texts.h|"
    "cards/card_code.cpp|texts/texts.h|cards/card_code.cpp (cards) includes texts/texts.h (texts)"
    "texts/texts_en.cpp|dos/screen.h|texts/texts_en.cpp (texts) includes dos/screen.h (dos)"
    "platform/pc/machine.cpp|platform/services/settings.h|platform/pc/machine.cpp (pc) includes platform/services/settings.h (services)"
    "platform/pc/frame.h|platform/png/png_file.h|platform/pc/frame.h (pc) includes platform/png/png_file.h (png)"
    "platform/services/settings.cpp|platform/headless/output_files.h|platform/services/settings.cpp (services) includes platform/headless/output_files.h (headless)"
    "platform/png/png_file.cpp|dos/screen.h|platform/png/png_file.cpp (png) includes dos/screen.h (dos)"
    "platform/speaker/tone_queue.cpp|platform/headless/output_files.h|platform/speaker/tone_queue.cpp (speaker) includes platform/headless/output_files.h (headless)"
    "platform/headless/headless_host.cpp|program/game_dump.h|platform/headless/headless_host.cpp (headless) includes program/game_dump.h (program)"
    "platform/sdl/sdl_host.cpp|game/round.h|platform/sdl/sdl_host.cpp (sdl) includes game/round.h (game)"
    "platform/terminal/terminal_host.cpp|platform/sdl/sdl_host.h|platform/terminal/terminal_host.cpp (terminal) includes platform/sdl/sdl_host.h (sdl)"
    "platform/web/web_host.cpp|app/main_flow.h|platform/web/web_host.cpp (web) includes app/main_flow.h (app)"
    "dos/step.cpp|platform/headless/headless_host.h|dos/step.cpp (dos) includes platform/headless/headless_host.h (headless)"
    "cards/cards.h|record/state.h|cards/cards.h (cards) includes record/state.h (record)"
    "record/state.h|table/table.h|record/state.h (record) includes table/table.h (table)"
    "table/table.cpp|deck/deck.h|table/table.cpp (table) includes deck/deck.h (deck)"
    "deck/deck.cpp|game/round.h|deck/deck.cpp (deck) includes game/round.h (game)"
    "game/round.cpp|platform/pc/machine.h|game/round.cpp (game) includes platform/pc/machine.h (pc)"
    "game/round.h|app/main_flow.h|game/round.h (game) includes app/main_flow.h (app)"
    "app/menu.cpp|platform/pc/host.h|app/menu.cpp (app) includes platform/pc/host.h (pc)"
    "app/main_flow.cpp|program/play.h|app/main_flow.cpp (app) includes program/play.h (program)"
    "table/card_face.cpp|tests/support/table_screen.h|table/card_face.cpp (table) includes tests/support/table_screen.h (other)"
    "platform/stray.cpp|platform/pc/machine.h|platform/stray.cpp is in no layer's folder (cmake/check_layers.cmake lists them)"
    "app/menu.cpp|namespace pc {|app/menu.cpp (app) opens namespace pc, which is the emulated PC's and the hosts' alone"
    "platform/terminal/terminal_keys.cpp|namespace pc {|")
  set(n 0)
  foreach(case ${cases})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 file)
    list(GET parts 1 header)
    list(GET parts 2 expected)
    math(EXPR n "${n} + 1")
    set(root ${SELF_TEST}/case${n})
    file(REMOVE_RECURSE ${root})
    if(header MATCHES "^namespace")
      file(WRITE ${root}/${file} "// case ${n}\n#include <string>\n${header}\n}\n")
    else()
      file(WRITE ${root}/${file} "// case ${n}\n#include <string>\n  #include \"${header}\"  // why\n")
    endif()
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
