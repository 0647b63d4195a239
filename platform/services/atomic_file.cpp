// Writing a file whole or not at all.
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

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

// Runs fill on an open file and closes it; false with the reason in reason.
bool fillAndClose(std::FILE* file, const std::function<bool(std::FILE*, std::string&)>& fill, std::string& reason) {
    std::string fillError;
    bool ok = fill(file, fillError);
    int savedErrno = errno;
    if (ok && std::ferror(file)) {
        ok = false;
        fillError.clear();
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) reason = fillError.empty() ? std::strerror(savedErrno) : fillError;
    return ok;
}

// Creates a temporary file beside target that no other writer uses: TARGET.tmp.PID.N, made with
// O_EXCL so that two runs (or two threads) writing the same file at the same moment never share
// one, and with the usual mode (0666 less the umask), as a file opened for writing would have.
// Null with errno set when none can be made.
std::FILE* createTemporary(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int tries = 0; tries < 100; ++tries) {
        temp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (std::FILE* file = ::fdopen(fd, "wb")) return file;
            const int saved = errno;
            ::close(fd);
            std::remove(temp.c_str());
            errno = saved;
            return nullptr;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error) {
    const auto fail = [&](const std::string& reason) {
        error = "cannot write " + path + ": " + reason;
        return false;
    };
    std::string reason;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
        // A device, pipe or socket takes the bytes as they come.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return fail(std::strerror(errno));
        return fillAndClose(file, fill, reason) || fail(reason);
    }
    const std::string target = linkTarget(path);
    if (target.empty()) return fail(std::strerror(errno));
    std::string temp;
    std::FILE* file = createTemporary(target, temp);
    if (!file) return fail(std::strerror(errno));
    bool ok = fillAndClose(file, fill, reason);
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        std::remove(temp.c_str());
        return fail(reason);
    }
    return true;
}

}  // namespace pc
