// The game kept with comfort in the window and the terminal: the record of the game in progress
// in the player's state folder, offered at the next start to go on with, replayed at once to where
// it stopped, and removed when the game is over. The original keeps nothing.
#pragma once

#include <string>

#include "platform/pc/host.h"
#include "comfort/enhancements.h"
#include "platform/services/user_folders.h"
#include "program/command_line.h"

// STATE/vorlandimestrak/game.record: STATE is $XDG_STATE_HOME, else ~/.local/state; "" without a
// home folder.
std::string keptGamePath(const pc::Environment& env);

// Plays the program on host as playOn does, with the game kept in path: a record found there is
// offered to go on with (a damaged or foreign one is put aside as PATH.bad, told in one line), the
// game is recorded there as it goes, and the record is removed once the game is over. The exit
// status.
int playKeptGame(pc::Host& host, const CommandLine& run, const RunChoices& choices, const std::string& path);

// Plays the program on host with the run's choices given: with the game kept in path as above
// when they hold the interrupted game's change and path is not empty, else as playOn does. The
// exit status.
int playKeepingTheGame(pc::Host& host, const CommandLine& run, const RunChoices& choices, const std::string& path);

// Called whenever the kept game's file changed (a line written, the file removed or put aside):
// the web page copies it into the browser's storage. None elsewhere.
inline void (*keptGameChanged)() = nullptr;

// The program's state as at its start (the emulated PC, the game record and the card tables),
// for a game that starts afresh after a replay that did not fit.
void resetProgramState();
