// The few file calls of the records and the statistics that Windows names otherwise: opening a
// file (binary, not inherited), syncing it to the disk, an exclusive lock held until it closes,
// and the kept game's folder, its test for the file, its move aside and its removal. Those last
// four are the C library's calls elsewhere: the web page's module has them, and the C++ library's
// file system calls would bring 8 KB of paths and errors into it.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <filesystem>
#include <system_error>
#else
#include <sys/file.h>
#include <sys/stat.h>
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

// The folders above the file at path, those missing made; what cannot be made is found when the
// file is written.
inline void makeFoldersFor(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
#else
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
#endif
}

// Whether anything is there at path; false as well when that cannot be told.
inline bool exists(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::exists(path, ec);
#else
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
#endif
}

// The file at from moved to to, in place of any file there; false when it cannot be.
inline bool replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// The file at path removed; false when it cannot be (or none is there).
inline bool remove(const std::string& path) {
#ifdef _WIN32
    std::error_code ec;
    return std::filesystem::remove(path, ec);
#else
    return std::remove(path.c_str()) == 0;
#endif
}

}  // namespace filecalls
