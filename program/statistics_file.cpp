// The player's statistics file: where it is, and a game's line appended to it whole.
#include "program/statistics.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "program/file_calls.h"

std::string statisticsPath(const pc::Environment& env) {
    const std::string data = pc::dataFolder(env);
    return data.empty() ? std::string() : data + "/vorlandimestrak/statistics";
}

bool appendStatisticsLine(const std::string& path, const std::string& line, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | filecalls::NotInherited, 0644);
    if (fd < 0) {
        error = "cannot keep the game's statistics in " + path + ": " + std::strerror(errno);
        return false;
    }
    // The lock keeps two games that end at once from writing into one another's line, and lets a
    // failed write be taken back to the length the file had.
    bool ok = filecalls::lockWhole(fd) == 0;
    struct stat before {};
    ok = ok && ::fstat(fd, &before) == 0;
    size_t done = 0;
    while (ok && done < line.size()) {
        const auto n = filecalls::writeSome(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && filecalls::syncAll(fd) == 0;
    if (!ok) {
        const int reason = errno;
        if (done > 0 && ::ftruncate(fd, before.st_size) == 0) filecalls::syncAll(fd);
        error = "cannot keep the game's statistics in " + path + ": " + std::strerror(reason);
    }
    ::close(fd);
    return ok;
}

