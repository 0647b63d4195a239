// Writing a file whole or not at all, with Windows' own calls: the contents go into a temporary
// file beside the target (made with CREATE_NEW, so that no other writer shares it), are flushed to
// the disk (FlushFileBuffers), and the file is then moved over the target in one step
// (MoveFileExW with MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH, which returns only once
// the move is on the disk: Windows has no folder of its own to sync). A name that is taken is
// kept by leaving out MOVEFILE_REPLACE_EXISTING: the move then fails with ERROR_ALREADY_EXISTS.
// With Durability::RunOutput (the files of every wait) the file is neither flushed nor moved
// through to the disk: the move alone keeps it whole. A device (NUL, CON, a pipe) is written
// directly, as the shell's redirection would.
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/services/windows_text.h"

namespace pc {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// The last Windows error as errno, for the replaceable calls, which answer as the POSIX ones do.
int failWith(DWORD error) {
    switch (error) {
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: errno = EEXIST; break;
        case ERROR_ACCESS_DENIED: errno = EACCES; break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
        default: errno = EIO; break;
    }
    SetLastError(error);
    return -1;
}

int flushFile(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return failWith(ERROR_INVALID_HANDLE);
    return FlushFileBuffers(handle) ? 0 : failWith(GetLastError());
}

int moveOver(const char* from, const char* to) {
    const std::wstring source = wideFromUtf8(from), target = wideFromUtf8(to);
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : failWith(GetLastError());
}

int moveUnlessTaken(const std::string& from, const std::string& to) {
    const std::wstring source = wideFromUtf8(from), target = wideFromUtf8(to);
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : failWith(GetLastError());
}

// A run's output of every wait: moved over the target whole, without waiting for the disk.
int moveQuickly(const std::string& from, const std::string& to) {
    const std::wstring source = wideFromUtf8(from), target = wideFromUtf8(to);
    return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : failWith(GetLastError());
}

// The move with MOVEFILE_WRITE_THROUGH has put the folder's entry on the disk already.
int folderIsSynced(int) { return 0; }

// The reason of a failed call: Windows' own words for its error.
std::string lastReason() { return windowsReason(GetLastError()); }

bool fillAndClose(std::FILE* file, const std::function<bool(std::FILE*, std::string&)>& fill, bool sync,
                  std::string& reason) {
    std::string fillError;
    errno = 0;
    bool ok = fill(file, fillError);
    int savedErrno = errno;
    std::string why;
    if (ok && std::ferror(file)) {
        ok = false;
        fillError.clear();
    }
    if (ok && sync && (std::fflush(file) != 0 || durabilityCalls().syncFile(_fileno(file)) != 0)) {
        ok = false;
        savedErrno = errno;
        why = lastReason();
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok)
        reason = !fillError.empty() ? fillError : !why.empty() ? why : std::strerror(savedErrno != 0 ? savedErrno : EIO);
    return ok;
}

// TARGET.tmp.PID.N, made anew (CREATE_NEW): two runs or threads never share one.
std::FILE* createTemporary(const std::string& target, std::string& temp, std::string& why) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 100; ++tries) {
        temp = target + ".tmp." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(counter++);
        const HANDLE handle = CreateFileW(wideFromUtf8(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            why = windowsReason(error);
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
        if (file) return file;
        why = std::strerror(errno);
        if (fd >= 0) _close(fd);
        else CloseHandle(handle);
        DeleteFileW(wideFromUtf8(temp).c_str());
        return nullptr;
    }
    why = std::strerror(EEXIST);
    return nullptr;
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

void FileLock::release() {
    if (handle_ == -1) return;
    // Closing the lock file's handle lets its lock go.
    CloseHandle(reinterpret_cast<HANDLE>(static_cast<intptr_t>(handle_)));
    handle_ = -1;
}

bool lockBeside(const std::string& path, FileLock& lock, std::string& error, int waitMs) {
    lock.release();
    const std::string name = path + ".lock";
    const HANDLE handle = CreateFileW(wideFromUtf8(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = "cannot make the lock file " + name + ": " + lastReason();
        return false;
    }
    // LockFileEx belongs to this handle: another run, or another handle of this one, waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) break;
        const DWORD failure = GetLastError();
        if (failure != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= until) {
            CloseHandle(handle);
            error = failure == ERROR_LOCK_VIOLATION ? "another run of the game holds " + name + " and does not let it go"
                                                    : "cannot lock " + name + ": " + windowsReason(failure);
            return false;
        }
        Sleep(5);
    }
    lock.handle_ = static_cast<long long>(reinterpret_cast<intptr_t>(handle));
    return true;
}

DurabilityCalls& durabilityCalls() {
    static DurabilityCalls calls{flushFile, moveOver, folderIsSynced};
    return calls;
}

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error, IfExists ifExists, bool* nameTaken, Durability durability) {
    if (nameTaken) *nameTaken = false;
    const auto fail = [&](const std::string& reason) {
        error = "cannot write " + path + ": " + reason;
        return false;
    };
    const auto taken = [&] {
        if (nameTaken) *nameTaken = true;
        return fail(std::strerror(EEXIST));
    };
    if (path.empty()) return fail("no file name");
    const std::wstring wide = wideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (ifExists == IfExists::Keep) return taken();
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return fail(std::strerror(EISDIR));
    }
    // A device takes the bytes as they come: what it is, is asked of the opened name itself (the
    // console, CON, opens only for reading or writing).
    const HANDLE probe = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(probe);
        CloseHandle(probe);
        if (type != FILE_TYPE_DISK) {
            std::FILE* file = _wfopen(wide.c_str(), L"wb");
            if (!file) return fail(std::strerror(errno));
            std::string reason;
            return fillAndClose(file, fill, false, reason) || fail(reason);
        }
    }
    std::string temp, why;
    std::FILE* file = createTemporary(path, temp, why);
    if (!file)
        return fail("cannot make the temporary file " + temp + " in the folder " + folderOf(path) + ": " + why);
    std::string reason;
    const bool lasting = durability == Durability::Lasting;
    if (!fillAndClose(file, fill, lasting, reason)) {
        DeleteFileW(wideFromUtf8(temp).c_str());
        return fail(reason);
    }
    const int moved = ifExists == IfExists::Keep ? moveUnlessTaken(temp, path)
                      : lasting                  ? durabilityCalls().rename(temp.c_str(), path.c_str())
                                                 : moveQuickly(temp, path);
    if (moved != 0) {
        const DWORD saved = GetLastError();
        const int savedErrno = errno;
        DeleteFileW(wideFromUtf8(temp).c_str());
        if (savedErrno == EEXIST && ifExists == IfExists::Keep) return taken();
        return fail("cannot move " + temp + " over " + path + ": " + windowsReason(saved));
    }
    if (lasting) (void)durabilityCalls().syncFolder(-1);
    return true;
}

}  // namespace pc
