// Outputs that take their bytes as they come, opened without truncating them.
#include "platform/pc/direct_output.h"

#include <cerrno>

#ifdef _WIN32

namespace pc {

// Windows has no descriptors named by paths nor FIFOs: its devices (NUL, CON) open by their names
// as files do, and its file writer tells them apart itself.
DirectOutput openDirectOutput(const std::string& path) {
    DirectOutput out;
    if (path.empty())
        out.error = ENOENT;
    else
        out.file = true;
    return out;
}

}  // namespace pc

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/pc/messages.h"

namespace pc {

namespace {

// The folder a name is in ("." for a bare name).
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether folder, made canonical, is this process's own folder of descriptors: /proc/PID/fd, or
// a thread's /proc/PID/task/TID/fd (which /dev/fd, /proc/self/fd and /proc/thread-self/fd are).
bool isOwnDescriptorFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return false;
    const std::string_view at(resolved);
    const std::string own = "/proc/" + std::to_string(::getpid());
    if (at == own + "/fd") return true;
    return at.starts_with(own + "/task/") && at.ends_with("/fd");
}

// The descriptor of this process that path names, through any links (/dev/stdout is a link to
// /proc/self/fd/1); -1 when it names none.
int descriptorNamed(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40 && !at.empty(); ++hops) {
        const size_t slash = at.rfind('/');
        const std::string name = slash == std::string::npos ? at : at.substr(slash + 1);
        if (!name.empty() && name.size() < 10 && name.find_first_not_of("0123456789") == std::string::npos &&
            isOwnDescriptorFolder(folderOf(at)))
            return std::atoi(name.c_str());
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0) return -1;
        target.resize(static_cast<size_t>(n));
        if (target[0] != '/' && slash != std::string::npos) target = at.substr(0, slash + 1) + target;
        at = target;
    }
    return -1;
}

DirectOutput opened(int fd) {
    DirectOutput out;
    out.stream = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out.stream) {
        out.error = errno;
        if (fd >= 0) ::close(fd);
    }
    return out;
}

DirectOutput failed(int error) {
    DirectOutput out;
    out.error = error;
    return out;
}

// A FIFO: at once when it has a reader, else after saying that the game waits for one.
DirectOutput openFifo(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) {
        tellPlayer("nobody reads the FIFO " + path + " yet: waiting for a reader (Ctrl+C ends the wait)");
        do fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        return opened(fd);
    }
    // Written to as any file: a full pipe makes the writer wait for its reader, not fail.
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            const int saved = errno;
            ::close(fd);
            return failed(saved);
        }
    }
    return opened(fd);
}

}  // namespace

DirectOutput openDirectOutput(const std::string& path) {
    if (path.empty()) return failed(ENOENT);
    const int named = descriptorNamed(path);
    if (named >= 0) {
        const int flags = ::fcntl(named, F_GETFL);
        if (flags < 0) return failed(errno);
        // One open for reading only is opened anew by its path, as the system would.
        if ((flags & O_ACCMODE) != O_RDONLY) return opened(::fcntl(named, F_DUPFD_CLOEXEC, 0));
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        DirectOutput file;
        file.file = true;
        return file;
    }
    if (S_ISDIR(st.st_mode)) return failed(EISDIR);
    if (S_ISFIFO(st.st_mode)) return openFifo(path);
    return opened(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
}

}  // namespace pc

#endif
