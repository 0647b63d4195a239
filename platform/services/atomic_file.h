// Writing a file whole or not at all: into a temporary file beside it, then renamed over it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace pc {

// fill writes the contents (and may set its own reason); false, with a message naming the path in
// error, when anything fails.
//
// A regular file, or a new one, is written whole or not at all: into a temporary file of this
// writer's own beside it (TARGET.tmp.PID.N), renamed over TARGET when complete, and no partial file
// is left behind; two runs writing the same file at once each leave a whole file, the later one's. A symbolic link is followed to the file
// it names, which is replaced in the same way while the link stays a link (a link of a dotfile
// manager keeps working; a link to nothing yet makes its target). Something that is no regular file
// (a character device such as /dev/null or /dev/stdout, a pipe, a socket) is written directly, as
// the shell's redirection would: renaming over it would put a regular file in the device's place.
// A folder is refused.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error);

}  // namespace pc
