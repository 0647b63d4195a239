// Tests of the whole-or-nothing file writer: regular files are replaced whole, links are followed,
// and what is no regular file (a device, a pipe, a socket) keeps its place and takes the bytes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/atomic_file.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileContents;
using testing_support::TempFolder;

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    return pc::writeFileAtomically(path, [&](std::FILE* file, std::string&) {
        return std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }, error);
}

// What a file of the folder is: "file", "link", "fifo", "char", "socket", "folder" or "none".
std::string kindOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "none";
    if (S_ISREG(st.st_mode)) return "file";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISCHR(st.st_mode)) return "char";
    if (S_ISSOCK(st.st_mode)) return "socket";
    if (S_ISDIR(st.st_mode)) return "folder";
    return "other";
}

// Nothing but the expected names in the folder: no temporary file left behind.
void expectOnly(const TempFolder& folder, std::initializer_list<std::string> names) {
    std::set<std::string> expected(names), found;
    for (const auto& entry : fs::directory_iterator(folder.path())) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(AtomicFile, RegularFilesAreReplacedWholeOrNotAtAll) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeText(folder / "new", "first", error)) << error;
    EXPECT_EQ(fileContents(folder / "new"), "first");
    ASSERT_TRUE(writeText(folder / "new", "second", error)) << error;
    EXPECT_EQ(fileContents(folder / "new"), "second");
    // A fill that fails leaves the old file as it was, and no temporary file.
    EXPECT_FALSE(pc::writeFileAtomically(folder / "new", [](std::FILE* file, std::string& why) {
        std::fputs("half", file);
        why = "the picture would not encode";
        return false;
    }, error));
    EXPECT_EQ(error, "cannot write " + (folder / "new") + ": the picture would not encode");
    EXPECT_EQ(fileContents(folder / "new"), "second");
    expectOnly(folder, {"new"});
    // A folder in the way is refused, and stays.
    fs::create_directory(folder / "dir");
    EXPECT_FALSE(writeText(folder / "dir", "x", error));
    EXPECT_EQ(error, "cannot write " + (folder / "dir") + ": Is a directory");
    EXPECT_EQ(kindOf(folder / "dir"), "folder");
}

// What failed is named: the temporary file and the folder it could not be made in, not the
// target (which may well exist, as a file of /proc does).
TEST(AtomicFile, AFailureNamesTheTemporaryFileAndItsFolder) {
    TempFolder folder;
    struct Case {
        std::string path;
        std::string folder;
        const char* reason;
    };
    std::vector<Case> cases = {{folder / "missing/file", folder / "missing", "No such file or directory"}};
    if (fs::is_regular_file("/proc/version")) cases.push_back({"/proc/version", "/proc", nullptr});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeText(c.path, "x", error)) << c.path;
        const std::string start = "cannot write " + c.path + ": cannot make the temporary file " + c.path + ".tmp.";
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
        EXPECT_NE(error.find(" in the folder " + c.folder + ": "), std::string::npos) << error;
        if (c.reason) {
            EXPECT_EQ(error.substr(error.rfind(": ") + 2), c.reason) << error;
        }
    }
}

// A replaced file keeps its permission bits whatever the umask, and its owner and group where
// the writer may set them (root may; anyone else's file is then written as the writer's own).
TEST(AtomicFile, AReplacedFileKeepsItsModeAndOwner) {
    TempFolder folder;
    const mode_t oldMask = umask(022);
    for (const mode_t mode : {0600, 0640, 0664, 0755}) {
        const std::string path = folder.write("file", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        std::string error;
        ASSERT_TRUE(writeText(path, "new", error)) << error;
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(fileContents(path), "new");
    }
    // A new file takes the umask as any program's would.
    std::string error;
    ASSERT_TRUE(writeText(folder / "fresh", "new", error)) << error;
    struct stat st {};
    ASSERT_EQ(stat((folder / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    umask(oldMask);
    if (geteuid() != 0) GTEST_SKIP() << "the owner is kept only by root (this test runs as uid " << geteuid() << ")";
    const std::string path = folder.write("owned", "old");
    ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
    ASSERT_TRUE(writeText(path, "new", error)) << error;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
}

// The calls the writer made, in order, through stand-ins for the system's.
std::vector<std::string> calls;
std::string nameOfFd(int fd) {
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).filename().string();
}
int recordSyncFile(int fd) {
    calls.push_back("sync file " + nameOfFd(fd).substr(0, 8));
    return ::fsync(fd);
}
int recordSyncFolder(int fd) {
    calls.push_back("sync folder " + nameOfFd(fd));
    return ::fsync(fd);
}
int recordRename(const char* from, const char* to) {
    calls.push_back("rename " + fs::path(from).filename().string().substr(0, 8) + " " + fs::path(to).filename().string());
    return std::rename(from, to);
}
int failSync(int) {
    errno = EIO;
    return -1;
}

// A power loss after a write must find the old file or the new one: the temporary file's contents
// are on the disk before the rename, the folder's new entry after it; a sync that fails fails the
// write and leaves the old file. What a test run writes at every wait is not synced.
TEST(AtomicFile, TheFileIsSyncedBeforeTheRenameAndTheFolderAfter) {
    TempFolder folder;
    pc::DurabilityCalls& system = pc::durabilityCalls();
    const pc::DurabilityCalls saved = system;
    system = {recordSyncFile, recordRename, recordSyncFolder};
    calls.clear();
    std::string error;
    EXPECT_TRUE(writeText(folder / "settings.ini", "new", error)) << error;
    const std::string name = folder.path().filename().string();
    EXPECT_EQ(calls, (std::vector<std::string>{"sync file settings", "rename settings settings.ini", "sync folder " + name}));
    // A test run's output of every wait is renamed whole into place, and not synced.
    calls.clear();
    EXPECT_TRUE(pc::writeFileAtomically(folder / "0001.json", [](std::FILE* file, std::string&) {
        return std::fputs("{}", file) >= 0;
    }, error, pc::IfExists::Replace, nullptr, pc::Durability::RunOutput)) << error;
    EXPECT_EQ(calls, (std::vector<std::string>{"rename 0001.jso 0001.json"}));
    EXPECT_EQ(fileContents(folder / "0001.json"), "{}");
    fs::remove(folder / "0001.json");
    system.syncFile = failSync;
    EXPECT_FALSE(writeText(folder / "settings.ini", "newer", error));
    EXPECT_EQ(error, "cannot write " + (folder / "settings.ini") + ": Input/output error");
    system = saved;
    EXPECT_EQ(fileContents(folder / "settings.ini"), "new");
    expectOnly(folder, {"settings.ini"});
}

// A name that is taken is never written over when the writer must keep it: the write fails and
// says so, whatever has the name (a file, a link, even one to nothing).
TEST(AtomicFile, ANameThatIsTakenIsKeptWhenAsked) {
    TempFolder folder;
    folder.write("shot.png", "someone's");
    fs::create_symlink("nowhere", folder / "link.png");
    for (const char* name : {"shot.png", "link.png"}) {
        std::string error;
        bool taken = false;
        EXPECT_FALSE(pc::writeFileAtomically(folder / name, [](std::FILE* file, std::string&) {
            return std::fputs("mine", file) >= 0;
        }, error, pc::IfExists::Keep, &taken));
        EXPECT_TRUE(taken) << name;
        EXPECT_EQ(error, "cannot write " + (folder / name) + ": File exists");
    }
    EXPECT_EQ(fileContents(folder / "shot.png"), "someone's");
    EXPECT_EQ(kindOf(folder / "link.png"), "link");
    std::string error;
    bool taken = true;
    EXPECT_TRUE(pc::writeFileAtomically(folder / "new.png", [](std::FILE* file, std::string&) {
        return std::fputs("mine", file) >= 0;
    }, error, pc::IfExists::Keep, &taken)) << error;
    EXPECT_FALSE(taken);
    EXPECT_EQ(fileContents(folder / "new.png"), "mine");
    expectOnly(folder, {"shot.png", "link.png", "new.png"});
}

TEST(AtomicFile, EachWriterHasATemporaryFileOfItsOwn) {
    TempFolder folder;
    std::string error;
    // A file named like a temporary one, of some other program's, is neither used nor removed.
    ASSERT_TRUE(writeText(folder / "log.txt.tmp", "not ours", error)) << error;
    ASSERT_TRUE(writeText(folder / "log.txt", "ours", error)) << error;
    EXPECT_EQ(fileContents(folder / "log.txt"), "ours");
    EXPECT_EQ(fileContents(folder / "log.txt.tmp"), "not ours");
    expectOnly(folder, {"log.txt", "log.txt.tmp"});
    fs::remove(folder / "log.txt.tmp");

    // Writers of one file at the same moment: every write succeeds, the file ends whole as one of
    // them wrote it, and nothing else is left.
    std::vector<std::thread> writers;
    std::atomic<int> failed{0};
    for (int w = 0; w < 8; ++w)
        writers.emplace_back([&, w] {
            const std::string text(4000, static_cast<char>('a' + w));
            for (int i = 0; i < 50; ++i) {
                std::string why;
                if (!writeText(folder / "log.txt", text, why)) ++failed;
            }
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(failed.load(), 0);
    const std::string last = fileContents(folder / "log.txt");
    ASSERT_EQ(last.size(), 4000u);
    EXPECT_EQ(last, std::string(4000, last[0]));
    expectOnly(folder, {"log.txt"});
}

TEST(AtomicFile, LinksAreFollowedAndStayLinks) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    folder.write("real/settings.ini", "old");
    // A relative link, a link to that link, and a link to a file that is not there yet.
    fs::create_symlink("real/settings.ini", folder / "link");
    fs::create_symlink("link", folder / "link2");
    fs::create_symlink("real/later.ini", folder / "dangling");
    std::string error;
    ASSERT_TRUE(writeText(folder / "link2", "new", error)) << error;
    EXPECT_EQ(kindOf(folder / "link"), "link");
    EXPECT_EQ(kindOf(folder / "link2"), "link");
    EXPECT_EQ(fileContents(folder / "real/settings.ini"), "new");
    ASSERT_TRUE(writeText(folder / "dangling", "made", error)) << error;
    EXPECT_EQ(kindOf(folder / "dangling"), "link");
    EXPECT_EQ(fileContents(folder / "real/later.ini"), "made");
    expectOnly(folder, {"real", "link", "link2", "dangling"});
    // A loop of links is refused with the reason.
    fs::create_symlink("loop2", folder / "loop1");
    fs::create_symlink("loop1", folder / "loop2");
    EXPECT_FALSE(writeText(folder / "loop1", "x", error));
    EXPECT_NE(error.find("Too many levels of symbolic links"), std::string::npos) << error;
}

TEST(AtomicFile, WhatIsNoRegularFileKeepsItsPlace) {
    TempFolder folder;
    std::string error;
    // A pipe, named directly and through a link: its reader gets the bytes.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", folder / "to-pipe");
    for (const std::string name : {"pipe", "to-pipe"}) {
        std::string got;
        std::thread reader([&] { got = fileContents(folder / "pipe"); });
        EXPECT_TRUE(writeText(folder / name, "through " + name, error)) << error;
        reader.join();
        EXPECT_EQ(got, "through " + name);
    }
    EXPECT_EQ(kindOf(folder / "pipe"), "fifo");
    // A socket cannot be opened for writing: refused, and it stays a socket.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder / "socket";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_FALSE(writeText(socketPath, "x", error));
    EXPECT_EQ(error.rfind("cannot write " + socketPath + ": ", 0), 0u) << error;
    EXPECT_EQ(kindOf(socketPath), "socket");
    close(listener);
    // A character device: a node of the null device made here (only root may), never the real one.
    if (mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_TRUE(writeText(folder / "null", "gone", error)) << error;
        EXPECT_EQ(kindOf(folder / "null"), "char");
    }
    expectOnly(folder, kindOf(folder / "null") == "char" ? std::initializer_list<std::string>{"pipe", "to-pipe", "socket", "null"}
                                                          : std::initializer_list<std::string>{"pipe", "to-pipe", "socket"});
}

}  // namespace
