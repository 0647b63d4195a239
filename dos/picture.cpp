// The screen picture loader: a raw copy of the graphics screen's four bit planes, read from a file.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/host.h"
#include "platform/pc/machine.h"

namespace {

// Tells the player why the picture is not shown: "the title picture NAME is not in FOLDER", with
// the folder it was looked for in (the current one for a bare name, as the game names it).
void tellPictureProblem(const std::string& fileName, const std::string& problem) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(fileName, ec);
    const std::string name = path.filename().string();
    const std::string folder = path.parent_path().string();
    std::string line;
    if (problem.empty())
        line = "the title picture " + name + " is not in " + folder;
    else
        line = "cannot read the title picture " + name + " in " + folder + ": " + problem;
    pc::host().tell(line + "; the title screen stays black");
}

}  // namespace

void loadScreenPicture(const std::string& fileName) {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    // Only the game's 320x200 16-colour mode is supported; in any other mode nothing happens.
    if (v.mode != pc::ModeGraphics || fileName.empty()) return;
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file) {
        tellPictureProblem(fileName, errno == ENOENT ? std::string() : std::strerror(errno));
        return;
    }
    // Each plane is read on its own; a short read keeps the rest of that plane and all later
    // planes as they were. A directory opens but reads nothing, and so changes nothing.
    std::array<uint8_t, pc::PlaneBytes> buffer{};
    size_t total = 0;
    v.forgetPrinted();
    for (auto& plane : v.planes) {
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        std::memcpy(plane.data(), buffer.data(), got);
        total += got;
        if (got > 0) ++v.generation;
        if (got < buffer.size()) break;
    }
    const bool failed = std::ferror(file) != 0;
    const int readErrno = errno;
    std::fclose(file);
    // A short picture is no problem (what it holds is shown); one that gives nothing is.
    if (failed && total == 0)
        tellPictureProblem(fileName, std::strerror(readErrno));
    else if (total == 0)
        tellPictureProblem(fileName, "it is empty");
}
