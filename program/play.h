// Running the program on a host: the one place where the program's end is caught.
#pragma once

#include "program/command_line.h"
#include "platform/pc/host.h"

// Installs host, sets the comfort switch and the language as the command line says (off and Dutch
// when it says nothing), runs the game (or the music
// diagnostic of the command line) on it and puts the do-nothing host back; the exit status the
// program ended with.
int playOn(pc::Host& host, const CommandLine& cl);
