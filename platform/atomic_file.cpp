// Writing a file whole or not at all.
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>

namespace pc {

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*, std::string&)>& fill,
                         std::string& error) {
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string fillError;
    bool ok = fill(file, fillError);
    // Kept now, since fclose and remove may overwrite errno before the message is built.
    int savedErrno = errno;
    // A write error that fill did not report still fails the call.
    if (ok && std::ferror(file)) {
        ok = false;
        fillError.clear();
    }
    // Closing flushes buffered bytes, so a full disk may show only here; an earlier failure keeps
    // its own errno.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // Until this rename, path keeps its old contents.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        error = "cannot write " + path + ": " + (fillError.empty() ? std::strerror(savedErrno) : fillError);
    }
    return ok;
}

}  // namespace pc
