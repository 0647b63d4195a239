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

// How long a file written must last.
enum class Durability {
    // Synced to the disk before its rename, and its folder after it: even a power loss leaves the
    // old file or the new one (what a player keeps: the settings, screenshots).
    Lasting,
    // Renamed into place whole, not synced: the program's end or crash leaves the old file or the
    // new one, a power loss may leave either or neither (the dumps a test run writes at every wait,
    // thousands of them, which a run that is cut short writes anew).
    RunOutput,
};

// fill writes the contents (and may set its own reason); false, with a message naming the path in
// error, when anything fails. With IfExists::Keep, nameTaken (when given) tells whether it failed
// because something already had the name.
//
// A regular file, or a new one, is written whole or not at all: into a temporary file of this
// writer's own beside it (TARGET.tmp.PID.N), renamed over TARGET when complete; with
// Durability::Lasting synced to the disk before the rename and the folder synced after it, so that
// even a power loss leaves the old file or the new one, never a partial or empty one; no partial
// file is left behind. Two runs writing the same file
// at once each leave a whole file, the later one's. A replaced file keeps its permission bits, and
// its owner and group where this process may give them. The rename gives TARGET a new file: another
// hard link to the old one keeps the old text. A symbolic link is followed to the file it names,
// which is replaced in the same way while the link stays a link (a link of a dotfile manager keeps
// working; a link to nothing yet makes its target). Something that is no regular file of its own
// (the program's standard output or another open descriptor named by its path, such as /dev/stdout,
// whatever the shell redirected it to; a character device such as /dev/null, a FIFO, a socket) is
// written directly and never truncated, as openDirectOutput says: renaming over it would put a
// regular file in the device's place, or take the shell's file from under its redirection. A
// folder is refused.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error, IfExists ifExists = IfExists::Replace, bool* nameTaken = nullptr,
                         Durability durability = Durability::Lasting);

// The calls through which the writer makes its work last; the tests stand in for them to see that
// each is made, in order, and what a failing one does. The defaults are the system's.
// A lock that one writer of a file holds at a time, on a lock file beside it (PATH.lock), so that
// two runs that read a file, change it and write it back take turns: neither writes over what the
// other wrote in between. The lock file is made when missing and never removed (removed while
// another writer waits on it, it would let two in). The lock goes with this object, and with the
// process when it ends in any way.
class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock(FileLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock() { release(); }
    bool held() const { return handle_ != -1; }
    void release();

private:
    friend bool lockBeside(const std::string&, FileLock&, std::string&, int);
    long long handle_ = -1;   // the lock file's descriptor (a HANDLE on Windows)
};

// Takes the lock of path (PATH.lock), waiting up to waitMs for another writer to let it go; false,
// with a message naming the lock file in error, when it cannot be made or stays taken.
bool lockBeside(const std::string& path, FileLock& lock, std::string& error, int waitMs = 3000);

struct DurabilityCalls {
    int (*syncFile)(int fd);                          // the temporary file's contents, before the rename
    int (*rename)(const char* from, const char* to);  // the temporary file over the target
    int (*syncFolder)(int fd);                        // the folder's new entry, after the rename
};
DurabilityCalls& durabilityCalls();

}  // namespace pc
