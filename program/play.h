// Running the program on a host: the one place where the program's end is caught.
#pragma once

#include "comfort/enhancements.h"
#include "program/command_line.h"
#include "platform/pc/host.h"

// Sets the run's choices as the command line (or the web page's options) says: comfort's
// enhancements, input by touch and the language (the original game, keys and Dutch when it says
// nothing).
void chooseForRun(const CommandLine& cl);

// The run's choices that the command line (or the web page's options) says, without setting them.
RunChoices runChoicesOf(const CommandLine& cl);

// Installs host, sets the run's choices (chooseForRun), runs the game (or the music diagnostic of
// the command line) on it and puts the do-nothing host back; the exit status the program ended with.
int playOn(pc::Host& host, const CommandLine& cl);

// The same with the run's choices given instead of those of the command line.
int playOn(pc::Host& host, const CommandLine& cl, const RunChoices& choices);
