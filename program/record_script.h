// A game's record as a key script: the keys, waits and keys typed ahead that play the same game
// headless from the same start, with the options that start it so. A record of a headless run
// turns into one (the keys came where a key script gives them); a record made in the window or the
// terminal does when its keys came at moments a key script can place.
#pragma once

#include <optional>
#include <string>

#include "program/game_record_file.h"

struct RecordScript {
    std::string options;   // --time, and --comfort, --language, --touch, --quit-at-step where the record has them
    std::string keys;      // the key script (--keys, or the text of a --keys-file)
};

// The record as a key script, checked: the script played headless ends with the status and the
// very dump (pixels and game record included) of the record replayed. Nothing, with one line
// saying why in error, when the record does not fit the game or its script plays another game.
// Runs the program twice, from a fresh state each time.
std::optional<RecordScript> recordAsKeyScript(const GameRecord& record, std::string& error);
