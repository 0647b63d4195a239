// Writing a file whole or not at all: into a temporary file beside it, then renamed over it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace pc {

// What a write does when a file already has the name.
enum class IfExists {
    Replace,   // the file is replaced (the player's settings, a dump written again)
    Keep,      // the file stays and the write fails, telling so (a screenshot takes another name)
};

// fill writes the contents (and may set its own reason); false, with a message naming the path in
// error, when anything fails. With IfExists::Keep, nameTaken (when given) tells whether it failed
// because something already had the name.
//
// A regular file, or a new one, is written whole or not at all: into a temporary file of this
// writer's own beside it (TARGET.tmp.PID.N), synced to the disk, renamed over TARGET when complete,
// and the folder synced after the rename, so that even a power loss leaves the old file or the new
// one, never a partial or empty one; no partial file is left behind. Two runs writing the same file
// at once each leave a whole file, the later one's. A replaced file keeps its permission bits, and
// its owner and group where this process may give them. The rename gives TARGET a new file: another
// hard link to the old one keeps the old text. A symbolic link is followed to the file it names,
// which is replaced in the same way while the link stays a link (a link of a dotfile manager keeps
// working; a link to nothing yet makes its target). Something that is no regular file (a character
// device such as /dev/null or /dev/stdout, a pipe, a socket) is written directly, as the shell's
// redirection would: renaming over it would put a regular file in the device's place. A folder is
// refused.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error, IfExists ifExists = IfExists::Replace, bool* nameTaken = nullptr);

// The calls through which the writer makes its work last; the tests stand in for them to see that
// each is made, in order, and what a failing one does. The defaults are the system's.
struct DurabilityCalls {
    int (*syncFile)(int fd);                          // the temporary file's contents, before the rename
    int (*rename)(const char* from, const char* to);  // the temporary file over the target
    int (*syncFolder)(int fd);                        // the folder's new entry, after the rename
};
DurabilityCalls& durabilityCalls();

}  // namespace pc
