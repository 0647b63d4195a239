// The headless run of the command line: the key script read and played on virtual time, and the
// dumps, screenshots and sound log written.
#pragma once

#include <string>

#include "program/command_line.h"

// Reads the key script of --keys-file or a record (what names it), at most KeyFileLimit bytes: a
// file, a pipe or a device that goes on for ever (/dev/zero) is refused as soon as it has given
// more, not read to the end. The status to end with (1: it cannot be read, 2: it is too long) and
// the message in error, or 0 with the text in out.
int readLimitedFile(const std::string& path, const std::string& what, std::string& out, std::string& error);

// Runs the program headless as cl asks; the exit status (1 when a file could not be read or
// written, 2 for a bad key script, else the program's own).
int runHeadless(const CommandLine& cl);
