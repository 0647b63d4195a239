// Outputs that take their bytes as they come: the program's own standard output (or another of its
// open descriptors) named by a path, a device, a FIFO. Such an output is never truncated and never
// replaced by a file of the program's own, so that what the shell redirected it to keeps what it
// holds and what is written after it.
#pragma once

#include <cstdio>
#include <string>

namespace pc {

struct DirectOutput {
    // The path names a regular file, or nothing yet: nothing is opened, and the caller writes the
    // file in its own way (whole or not at all, or truncated and written as it comes).
    bool file = false;
    // Otherwise the stream to write to (the caller closes it), or null with the reason in error.
    std::FILE* stream = nullptr;
    int error = 0;
};

// Opens path for writing unless it is a regular file or names nothing:
// - one of this program's open descriptors that was opened for writing (/dev/stdout, /dev/stderr,
//   /dev/fd/N, /proc/self/fd/N, or a link to one): written through that descriptor, so at its
//   offset, or at the end where it was opened for appending (the shell's >>), as the program's
//   own writes to it would be; a redirection to a regular file is neither truncated nor replaced;
// - a character device, a FIFO or a socket: opened without truncating. A FIFO that nobody reads
//   yet is waited for, with one line saying so (a reader started just after the game, as in
//   `game --trace fifo & reader <fifo`, is the usual order, and refusing would make that a race);
//   an interrupting signal ends the wait as it ends the game;
// - a folder: EISDIR.
// On Windows every name is left to the caller (file is true), whose file calls tell a device.
DirectOutput openDirectOutput(const std::string& path);

}  // namespace pc
