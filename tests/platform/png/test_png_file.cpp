// Tests of the PNG files: a picture that does not fit on the disk is told by the system's reason.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/png/png_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileContents;
using testing_support::TempFolder;

// A file system of a few blocks, mounted at where in a mount namespace of this test process's own
// and filled to its last byte; "" when it is there, else why it cannot be had (only root may mount).
std::string fullFileSystem(const std::string& where) {
    const auto failed = [](const char* what) { return std::string(what) + ": " + std::strerror(errno); };
    if (unshare(CLONE_NEWNS) != 0) return failed("no mount namespace of its own");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("mounts not private");
    fs::create_directories(where);
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") != 0) return failed("no tmpfs");
    // The old picture first, then the rest taken by a filler.
    std::ofstream(where + "/shot.png", std::ios::binary) << "the old picture";
    std::FILE* filler = std::fopen((where + "/filler").c_str(), "wb");
    if (!filler) return failed("no filler");
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
    return "";
}

// A picture that does not fit on the disk says so as the system does, not as the library's
// "Write Error": on /dev/full, a disk that is always full, and on a file system filled up, where
// the old file stays and no temporary file is left.
TEST(PngFile, AFullDiskIsToldByItsReason) {
    // Colours that do not compress, so that the library itself meets the full disk.
    std::vector<uint32_t> rgb(960 * 720);
    uint32_t seed = 1;
    for (uint32_t& pixel : rgb) pixel = (seed = seed * 1664525u + 1013904223u) >> 8;
    struct stat st {};
    std::string error;
    const bool deviceFull = stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode);
    if (deviceFull) {
        EXPECT_FALSE(pc::writePngFile("/dev/full", 960, 720, rgb, error));
        EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    }
    TempFolder folder;
    const std::string disk = folder / "disk";
    // Where no file system can be mounted (a chroot, no privileges) the full disk of /dev/full has
    // said it: the rest is left out with its reason, and only without either is the test skipped.
    if (const std::string why = fullFileSystem(disk); !why.empty()) {
        if (!deviceFull) GTEST_SKIP() << "neither /dev/full nor a full file system: " << why;
        std::cout << "the filled file system is left out: " << why << "\n";
        return;
    }
    EXPECT_FALSE(pc::writePngFile(disk + "/shot.png", 960, 720, rgb, error));
    EXPECT_EQ(error, "cannot write " + disk + "/shot.png: No space left on device");
    EXPECT_EQ(fileContents(disk + "/shot.png"), "the old picture");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"filler", "shot.png"}));
    umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
