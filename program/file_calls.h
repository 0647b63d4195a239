// The few file calls of the records and the statistics that Windows names otherwise: opening a
// file (binary, not inherited), syncing it to the disk, and an exclusive lock held until it closes.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

namespace filecalls {

// Writes up to size bytes; what was written, or -1 (errno says why).
inline long long writeSome(int fd, const char* data, size_t size) {
#ifdef _WIN32
    return _write(fd, data, static_cast<unsigned>(size < 0x40000000 ? size : 0x40000000));
#else
    return ::write(fd, data, size);
#endif
}

#ifdef _WIN32
inline constexpr int NotInherited = O_BINARY | O_NOINHERIT;
inline int syncData(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) ? 0 : -1;
}
inline int syncAll(int fd) { return syncData(fd); }
inline int lockWhole(int fd, bool wait = true) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED from{};
    const DWORD how = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return handle != INVALID_HANDLE_VALUE && LockFileEx(handle, how, 0, MAXDWORD, MAXDWORD, &from) ? 0 : -1;
}
#else
inline constexpr int NotInherited = O_CLOEXEC;
inline int syncData(int fd) { return ::fdatasync(fd); }
inline int syncAll(int fd) { return ::fsync(fd); }
// An exclusive lock of the whole file until it is closed; without wait, -1 at once when another
// holds it.
inline int lockWhole(int fd, bool wait = true) { return ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)); }
#endif

}  // namespace filecalls
