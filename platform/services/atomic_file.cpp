// Writing a file whole or not at all.
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/pc/direct_output.h"

namespace pc {

namespace {

// Where a chain of symbolic links starting at path ends: the first name that is no link (which may
// not exist yet). Relative link targets are taken from the link's own folder. Empty, with errno
// set, when the chain loops or cannot be read.
std::string linkTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(at.c_str(), target.data(), target.size());
        if (n < 0) return {};
        target.resize(static_cast<size_t>(n));
        if (target.empty() || target[0] != '/') {
            const size_t slash = at.rfind('/');
            if (slash != std::string::npos) target = at.substr(0, slash + 1) + target;
        }
        at = target;
    }
    errno = ELOOP;
    return {};
}

// The folder a file is in ("." for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Runs fill on an open file and closes it; false with the reason in reason. With sync, the
// contents are on the disk before the file is closed.
bool fillAndClose(std::FILE* file, const std::function<bool(std::FILE*, std::string&)>& fill, bool sync,
                  std::string& reason) {
    std::string fillError;
    errno = 0;
    bool ok = fill(file, fillError);
    int savedErrno = errno;
    if (ok && std::ferror(file)) {
        ok = false;
        fillError.clear();
    }
    if (ok && sync && (std::fflush(file) != 0 || durabilityCalls().syncFile(::fileno(file)) != 0)) {
        ok = false;
        savedErrno = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) reason = fillError.empty() ? std::strerror(savedErrno != 0 ? savedErrno : EIO) : fillError;
    return ok;
}

// Creates a temporary file beside target that no other writer uses: TARGET.tmp.PID.N, made with
// O_EXCL so that two runs (or two threads) writing the same file at the same moment never share
// one. A new file has the usual mode (0666 less the umask), as a file opened for writing would;
// one that replaces old (when given) takes its permission bits, and its owner and group as far as
// this process may give them, before anything is written into it. Null with errno set, and temp
// naming the file that could not be made, when none can be made.
std::FILE* createTemporary(const std::string& target, const struct stat* old, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 100; ++tries) {
        temp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        bool ok = true;
        if (old) {
            // Only root may give a file away; a group of the player's own is allowed. Either
            // refusal leaves the player's own, which is what a file made anew would have.
            if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
            ok = ::fchmod(fd, old->st_mode & 07777) == 0;
        }
        std::FILE* file = ok ? ::fdopen(fd, "wb") : nullptr;
        if (file) return file;
        const int saved = errno;
        ::close(fd);
        std::remove(temp.c_str());
        errno = saved;
        return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

// Gives temp the name target unless something has it already (then EEXIST): the kernel's
// exclusive rename where there is one and the file system knows it, else a hard link and the
// temporary name removed.
int renameExclusively(const std::string& temp, const std::string& target) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    if (::link(temp.c_str(), target.c_str()) != 0) return -1;
    ::unlink(temp.c_str());
    return 0;
}

// Makes the folder's entries last. A file system that cannot sync a folder (some network and
// FUSE ones say EINVAL) has no more to do; the file itself is in place either way, so nothing is
// reported.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)durabilityCalls().syncFolder(fd);
    ::close(fd);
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
    // Closing the lock file's only descriptor lets the lock go.
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

bool lockBeside(const std::string& path, FileLock& lock, std::string& error, int waitMs) {
    lock.release();
    const std::string name = path + ".lock";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot make the lock file " + name + ": " + std::strerror(errno);
        return false;
    }
    // flock belongs to this open file: another run, or another open of it in this one, waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int saved = errno;
        if ((saved != EWOULDBLOCK && saved != EINTR) || std::chrono::steady_clock::now() >= until) {
            ::close(fd);
            error = saved == EWOULDBLOCK ? "another run of the game holds " + name + " and does not let it go"
                                         : "cannot lock " + name + ": " + std::strerror(saved);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    lock.handle_ = fd;
    return true;
}

DurabilityCalls& durabilityCalls() {
    static DurabilityCalls calls{::fsync, std::rename, ::fsync};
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
    std::string reason;
    struct stat st {};
    if (path.empty()) return fail("no file name");
    if (ifExists == IfExists::Keep && lstat(path.c_str(), &st) == 0) return taken();
    // Standard output, a device, a pipe or a socket takes the bytes as they come.
    const DirectOutput direct = openDirectOutput(path);
    if (!direct.file) {
        if (!direct.stream) return fail(std::strerror(direct.error));
        return fillAndClose(direct.stream, fill, false, reason) || fail(reason);
    }
    const std::string target = linkTarget(path);
    if (target.empty()) return fail(std::strerror(errno));
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    std::FILE* file = createTemporary(target, replacing ? &old : nullptr, temp);
    if (!file)
        return fail("cannot make the temporary file " + temp + " in the folder " + folderOf(target) + ": " +
                    std::strerror(errno));
    const bool lasting = durability == Durability::Lasting;
    bool ok = fillAndClose(file, fill, lasting, reason);
    if (ok) {
        const int renamed = ifExists == IfExists::Keep ? renameExclusively(temp, target)
                                                       : durabilityCalls().rename(temp.c_str(), target.c_str());
        if (renamed != 0) {
            const int saved = errno;
            std::remove(temp.c_str());
            if (saved == EEXIST && ifExists == IfExists::Keep) return taken();
            return fail("cannot rename " + temp + " to " + target + ": " + std::strerror(saved));
        }
        if (lasting) syncFolder(folderOf(target));
        return true;
    }
    std::remove(temp.c_str());
    return fail(reason);
}

}  // namespace pc
