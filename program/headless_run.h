// The headless run of the command line: the key script read and played on virtual time, and the
// dumps, screenshots and sound log written.
#pragma once

#include "program/command_line.h"

// Runs the program headless as cl asks; the exit status (1 when a file could not be read or
// written, 2 for a bad key script, else the program's own).
int runHeadless(const CommandLine& cl);
