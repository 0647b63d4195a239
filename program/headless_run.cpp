// The headless run: reads the key script, prepares the folders, plays the program on the headless
// host, and writes the files asked for once it has ended.
#include "program/headless_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "program/game_dump.h"
#include "program/play.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/key_script.h"
#include "platform/headless/output_files.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/messages.h"

namespace {

void complain(const std::string& message) { pc::tellPlayer(message); }

// Reads the key script of --keys-file, at most KeyFileLimit bytes: a file, a pipe or a device
// that goes on for ever (/dev/zero) is refused as soon as it has given more, not read to the end.
// The status to end with and the message, or 0 with the script in out.
int readKeyFile(const std::string& path, std::string& out, std::string& error) {
    const auto cannot = [&](const std::string& reason) {
        error = "cannot read the key script " + path + ": " + reason;
        return 1;
    };
    const auto tooLong = [&] {
        error = "the key script " + path + " is longer than " + std::to_string(KeyFileLimit >> 20) +
                " MiB, the most a key script may be";
        return 2;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannot(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return cannot("it is a directory");
    }
    const bool regular = S_ISREG(st.st_mode);
    if (regular && static_cast<unsigned long long>(st.st_size) > KeyFileLimit) {
        ::close(fd);
        return tooLong();
    }
    out.clear();
    // A regular file is read into a string of its size; anything else grows as it comes.
    out.resize(regular ? static_cast<size_t>(st.st_size) + 1 : size_t{1} << 16);
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > KeyFileLimit) break;
            out.resize(std::min(out.size() * 2, KeyFileLimit + 1));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            return cannot(std::strerror(saved));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > KeyFileLimit) return tooLong();
    out.resize(got);
    return 0;
}

}  // namespace

int runHeadless(const CommandLine& cl) {
    std::string script;
    if (cl.keysFile) {
        std::string error;
        if (const int status = readKeyFile(*cl.keysFile, script, error)) {
            complain(error);
            return status;
        }
    } else if (cl.keys) {
        script = *cl.keys;
    }
    pc::KeyScript items;
    try {
        items = pc::parseKeyScript(script);
    } catch (const pc::ScriptError& e) {
        complain(std::string("bad key script: ") + e.what());
        return 2;
    }
    std::string().swap(script);   // the items hold what the run needs
    for (const std::string& dir : {cl.dumpDir, cl.pngDir}) {
        if (dir.empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir)) {
            complain("cannot make the directory " + dir + ": " + (ec ? ec.message() : "not a directory"));
            return 1;
        }
    }

    pc::HeadlessOptions options;
    if (cl.timeHundredths) options.startHundredths = *cl.timeHundredths;
    options.dumpDir = cl.dumpDir;
    options.pixels = cl.pixels;
    options.pngDir = cl.pngDir;
    options.narration = !cl.narrationLogFile.empty();
    pc::HeadlessHost host(options);
    host.setScript(std::move(items));
    host.gameSection = appendGameSection;
    pc::machine().trap.quitAtStep = cl.quitAtStep;

    int status = playOn(host, cl);

    std::string error;
    if (!cl.dumpFile.empty() &&
        !pc::writeTextFile(cl.dumpFile, pc::screenDump(pc::machine(), cl.pixels, appendGameSection), error)) {
        complain(error);
        status = 1;
    }
    if (!cl.pngFile.empty() && !pc::writeScreenPng(pc::machine(), cl.pngFile, error)) {
        complain(error);
        status = 1;
    }
    if (!cl.soundLogFile.empty() && !pc::writeTextFile(cl.soundLogFile, host.soundLogText(), error)) {
        complain(error);
        status = 1;
    }
    if (!cl.narrationLogFile.empty() && !pc::writeTextFile(cl.narrationLogFile, host.narrationLogText(), error)) {
        complain(error);
        status = 1;
    }
    return status;
}
