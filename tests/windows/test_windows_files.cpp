// Windows' own places and calls behind the shared services: a file replaced whole or not at all
// (the temporary file flushed, then moved over the old one), the settings in the application-data
// folder, screenshots in the Pictures folder, and the voice of Windows' speech service or one line
// saying why there is none. Run under Wine by the Windows build's tests.
#include <gtest/gtest.h>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/settings.h"
#include "platform/services/system_language.h"
#include "platform/services/speech.h"
#include "platform/services/user_folders.h"
#include "platform/services/windows_text.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) out = fs::path(path).string();
    CoTaskMemFree(path);
    return out;
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorlan-files-" + std::to_string(GetCurrentProcessId()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        saved_ = pc::durabilityCalls();
    }
    void TearDown() override {
        pc::durabilityCalls() = saved_;
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    static bool write(const std::string& path, const std::string& text, std::string& error,
                      pc::IfExists ifExists = pc::IfExists::Replace, bool* taken = nullptr) {
        return pc::writeFileAtomically(path, [&](std::FILE* f, std::string&) {
            return std::fwrite(text.data(), 1, text.size(), f) == text.size();
        }, error, ifExists, taken);
    }
    fs::path folder_;
    pc::DurabilityCalls saved_{};
};

TEST_F(WindowsFiles, ANewFileAndAReplacedOneAreWholeAndLeaveNoTemporaryFile) {
    const std::string path = (folder_ / "settings.ini").string();
    std::string error;
    ASSERT_TRUE(write(path, "scale = 3\r\n", error)) << error;
    EXPECT_EQ(readAll(path), "scale = 3\r\n");
    ASSERT_TRUE(write(path, "scale = 4\n", error)) << error;
    EXPECT_EQ(readAll(path), "scale = 4\n");
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"settings.ini"});
}

// The contents are flushed before the move, and the move replaces the target; a failure of either,
// or of the contents themselves, leaves the old file as it was and no temporary file.
TEST_F(WindowsFiles, AFailedStepLeavesTheOldFile) {
    static std::vector<std::string> calls;
    struct Case {
        const char* what;
        bool fillFails;
        int (*flush)(int);
        int (*move)(const char*, const char*);
        std::string said;   // in what error says
    };
    const Case cases[] = {
        {"the contents", true, saved_.syncFile, saved_.rename, "the disk is full"},
        {"the flush", false, [](int) { calls.push_back("flush"); SetLastError(ERROR_DISK_FULL); errno = ENOSPC; return -1; },
         saved_.rename, pc::windowsReason(ERROR_DISK_FULL)},
        {"the move", false, saved_.syncFile,
         [](const char*, const char*) { calls.push_back("move"); SetLastError(ERROR_ACCESS_DENIED); errno = EACCES; return -1; },
         pc::windowsReason(ERROR_ACCESS_DENIED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (folder_ / "dump.json").string();
        writeAll(path, "old");
        pc::durabilityCalls().syncFile = c.flush;
        pc::durabilityCalls().rename = c.move;
        std::string error;
        const bool ok = pc::writeFileAtomically(path, [&](std::FILE* f, std::string& why) {
            std::fputs("new and longer", f);
            if (c.fillFails) why = "the disk is full";
            return !c.fillFails;
        }, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(readAll(path), "old");
        EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"dump.json"});
    }
}

TEST_F(WindowsFiles, TheContentsAreFlushedBeforeTheMove) {
    static std::vector<std::string> calls;
    static pc::DurabilityCalls system;
    system = saved_;
    calls.clear();
    pc::durabilityCalls().syncFile = [](int fd) { calls.push_back("flush"); return system.syncFile(fd); };
    pc::durabilityCalls().rename = [](const char* a, const char* b) { calls.push_back("move"); return system.rename(a, b); };
    std::string error;
    ASSERT_TRUE(write((folder_ / "a.txt").string(), "text", error)) << error;
    EXPECT_EQ(calls, (std::vector<std::string>{"flush", "move"}));
}

// A screenshot's name that is taken stays the player's file; a folder is refused; the NUL device
// takes the bytes without a temporary file beside it.
TEST_F(WindowsFiles, TakenNamesFoldersAndDevices) {
    const std::string taken = (folder_ / "shot.png").string();
    writeAll(taken, "the player's own");
    std::string error;
    bool nameTaken = false;
    EXPECT_FALSE(write(taken, "picture", error, pc::IfExists::Keep, &nameTaken));
    EXPECT_TRUE(nameTaken);
    EXPECT_EQ(readAll(taken), "the player's own");
    EXPECT_TRUE(write((folder_ / "new.png").string(), "picture", error, pc::IfExists::Keep, &nameTaken)) << error;
    EXPECT_FALSE(nameTaken);
    EXPECT_EQ(readAll(folder_ / "new.png"), "picture");

    fs::create_directories(folder_ / "dir");
    EXPECT_FALSE(write((folder_ / "dir").string(), "x", error));
    EXPECT_NE(error.find("dir"), std::string::npos);

    EXPECT_TRUE(write("NUL", "thrown away", error)) << error;
    EXPECT_EQ(filesIn(folder_), (std::vector<std::string>{"dir", "new.png", "shot.png"}));
}

// The settings file of a player lives in the roaming application-data folder; written and read
// again there, only what changed is rewritten and the CRLF line ends stay.
TEST_F(WindowsFiles, TheSettingsAreInTheApplicationDataFolder) {
    const std::string appData = knownFolder(FOLDERID_RoamingAppData);
    ASSERT_FALSE(appData.empty());
    const std::string path = pc::settingsPath(pc::processEnvironment());
    EXPECT_EQ(path, appData + "/vorlandimestrak/settings.ini");

    const std::string own = (folder_ / "vorlandimestrak" / "settings.ini").string();
    fs::create_directories(folder_ / "vorlandimestrak");
    writeAll(own, "; mine\r\nmute = on\r\nscale = 2\r\n");
    pc::SettingsFile file(own);
    std::string problem;
    file.load(problem);
    EXPECT_EQ(problem, "");
    ASSERT_TRUE(file.settings().mute.value_or(false));
    pc::Settings changed;
    changed.scale = 5;
    file.remember(changed);
    EXPECT_EQ(file.save(), "");
    EXPECT_EQ(readAll(own), "; mine\r\nmute = on\r\nscale = 5\r\n");
    pc::SettingsFile again(own);
    again.load(problem);
    EXPECT_EQ(again.settings().scale, 5);
    // Another run that read the file before keeps that change when it writes its own, and a writer
    // that cannot have the lock (a run that holds it) says so after its wait.
    pc::Settings muted;
    muted.mute = false;
    pc::FileLock held, second;
    std::string error;
    ASSERT_TRUE(pc::lockBeside(own, held, error)) << error;
    EXPECT_FALSE(pc::lockBeside(own, second, error, 30));
    EXPECT_EQ(error, "another run of the game holds " + own + ".lock and does not let it go");
    held.release();
    EXPECT_EQ(again.rememberChoice(muted), "");
    changed.scale = 4;
    EXPECT_EQ(file.rememberChoice(changed), "");
    EXPECT_EQ(readAll(own), "; mine\r\nmute = off\r\nscale = 4\r\n");
}

// Without LC_ALL, LC_MESSAGES and LANG (as on Windows) the game follows the language of Windows'
// own texts; a variable that is set still wins.
TEST(WindowsLanguage, WithoutTheLocaleVariablesWindowsOwnLanguageCounts) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0), 0);
    std::string code;
    for (const wchar_t* c = name; *c && *c != L'-' && *c != L'_'; ++c) code += static_cast<char>(std::tolower(*c));
    const std::string expected = code == "nl" || code == "en" || code == "de" || code == "fr" ? code : "en";
    EXPECT_EQ(pc::systemLanguage([](const char*) -> const char* { return nullptr; }), expected) << code;
    EXPECT_EQ(pc::systemLanguage([](const char* n) -> const char* { return std::string(n) == "LANG" ? "C" : nullptr; }), "nl");
    EXPECT_EQ(pc::systemLanguage([](const char* n) -> const char* { return std::string(n) == "LANG" ? "fr_FR" : nullptr; }), "fr");
}

TEST_F(WindowsFiles, ScreenshotsGoToThePicturesFolder) {
    const std::string pictures = knownFolder(FOLDERID_Pictures);
    ASSERT_FALSE(pictures.empty());
    std::string error;
    EXPECT_EQ(pc::screenshotFolder(pc::processEnvironment(), error), pictures) << error;
    EXPECT_TRUE(fs::is_directory(pictures));
    EXPECT_EQ(pc::configuredPicturesFolder(pc::processEnvironment()), pictures);
}

// Windows' speech service gives a voice, which takes texts and a stop at once, or one line says
// why there is none.
TEST(WindowsSpeech, AVoiceOrOneLineWhy) {
    std::string problem;
    std::unique_ptr<pc::Speech> voice = pc::openSpeech(problem, "nl");
    if (!voice) {
        std::cout << "no voice here: " << problem << "\n";
        EXPECT_EQ(problem.rfind("speech is not available: ", 0), 0u) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        return;
    }
    EXPECT_EQ(problem, "");
    const DWORD start = GetTickCount();
    voice->say("UW BEURT");
    voice->say("de computer speelt harten vier");
    voice->stop();
    EXPECT_LT(GetTickCount() - start, 2000u) << "saying and stopping must not wait for the voice";
}

}  // namespace
