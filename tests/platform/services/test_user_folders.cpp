// Tests of the player's folders: the pictures folder that screenshots go into, chosen from the
// environment and user-dirs.dirs as the desktop does, and the settings folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/services/user_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::unprivileged;

// The lambda keeps its own copy of the map, so a test may pass a temporary, and each pointer
// handed out stays good as long as the function object that holds that copy. A name not in the map
// gives nullptr, as getenv does; one set to "" gives an empty string, so the tests can tell unset
// from empty.
pc::Environment environmentOf(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// One row sets up a fresh folder and tells what must come of it. Either expected names a folder
// and reason is unused, or expected is "" and reason holds the error text with ROOT in place of
// the real path.
struct FolderCase {
    const char* what;
    const char* userDirs;                       // CONFIG/user-dirs.dirs, or nullptr for none; ROOT is the test's folder
    std::map<std::string, std::string> vars;    // besides HOME=ROOT/home; ROOT as above
    // Runs after user-dirs.dirs is written and before the folder is chosen; nullptr makes an empty
    // function, which the loop skips.
    std::function<void(const TempFolder&)> prepare;
    const char* expected;                       // the folder below ROOT, or "" when none can be used
    const char* reason;                         // a part of the reason when none can be used
};

// Each search begins at the front again, so the root's own path must not contain ROOT, or the loop
// would not end. The 4 is the length of the word replaced.
std::string rooted(std::string text, const TempFolder& root) {
    for (size_t at; (at = text.find("ROOT")) != std::string::npos;) text.replace(at, 4, root.path().string());
    return text;
}

// Makes the folder before taking its write bits away. The folders above it keep theirs, so a
// locked home/locked still leaves home writable.
void makeReadOnly(const TempFolder& root, const std::string& folder) {
    fs::create_directories(root / folder);
    chmod((root / folder).c_str(), 0555);
}

TEST(UserFolders, ScreenshotsGoToThePicturesFolderTheDesktopNames) {
    // The strings are escaped twice, once for C++ and once for the file. The line with the escaped
    // quote reads "ROOT/shots \"1\"/" in the file and must come out as shots "1", without the
    // backslashes and the slash at the end.
    const FolderCase cases[] = {
        {"no user-dirs.dirs: Pictures in the home folder, made", nullptr, {}, nullptr, "home/Pictures", ""},
        {"the desktop's own form, quoted below $HOME", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Afbeeldingen\"\n",
         {}, nullptr, "home/Afbeeldingen", ""},
        {"an absolute path, spaces around =, an escaped quote, the last line wins",
         "XDG_PICTURES_DIR=\"$HOME/old\"\n  XDG_PICTURES_DIR = \"ROOT/shots \\\"1\\\"/\"\n", {}, nullptr, "shots \"1\"", ""},
        {"a relative value is ignored", "XDG_PICTURES_DIR=\"Afbeeldingen\"\n", {}, nullptr, "home/Pictures", ""},
        {"$HOMEfoo and an unquoted value are ignored", "XDG_PICTURES_DIR=\"$HOMEfoo\"\nXDG_PICTURES_DIR=$HOME/bare\n", {},
         nullptr, "home/Pictures", ""},
        {"$HOME alone is the home folder", "XDG_PICTURES_DIR=\"$HOME/\"\n", {}, nullptr, "home", ""},
        {"XDG_CONFIG_HOME names where user-dirs.dirs is", nullptr, {{"XDG_CONFIG_HOME", "ROOT/config"}},
         [](const TempFolder& root) { root.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n"); },
         "home/Elsewhere", ""},
        {"a relative XDG_CONFIG_HOME is ignored", "XDG_PICTURES_DIR=\"$HOME/FromHome\"\n", {{"XDG_CONFIG_HOME", "config"}},
         nullptr, "home/FromHome", ""},
        {"the variable counts where the file is silent", "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         {{"XDG_PICTURES_DIR", "ROOT/variable"}}, nullptr, "variable", ""},
        {"a relative variable is ignored", nullptr, {{"XDG_PICTURES_DIR", "variable"}}, nullptr, "home/Pictures", ""},
        {"a missing folder is made with the folders above it", "XDG_PICTURES_DIR=\"$HOME/a/b/c\"\n", {}, nullptr,
         "home/a/b/c", ""},
        {"a folder that cannot be made: Pictures instead", "XDG_PICTURES_DIR=\"$HOME/file/pics\"\n", {},
         [](const TempFolder& root) { root.write("home/file", "a file, not a folder"); }, "home/Pictures", ""},
        {"an unwritable pictures folder: Pictures instead", "XDG_PICTURES_DIR=\"$HOME/locked\"\n", {},
         [](const TempFolder& root) { makeReadOnly(root, "home/locked"); }, "home/Pictures", ""},
        {"Pictures unwritable too: the home folder", "XDG_PICTURES_DIR=\"$HOME/locked\"\n", {},
         [](const TempFolder& root) {
             // With the named folder and its replacement both locked, the home folder is the last
             // one left to try.
             makeReadOnly(root, "home/locked");
             makeReadOnly(root, "home/Pictures");
         },
         "home", ""},
        {"nothing writable: none, with every reason", nullptr, {},
         [](const TempFolder& root) {
             // Pictures has to be made before home loses its write bits, since an ordinary user
             // could not make it afterwards. As it exists, the error speaks of writing into it and
             // not of making it.
             makeReadOnly(root, "home/Pictures");
             chmod((root / "home").c_str(), 0555);
         },
         "", "cannot write into ROOT/home/Pictures: Permission denied; cannot write into ROOT/home: Permission denied"},
    };
    for (const FolderCase& c : cases) {
        // A new root for each case, so that a folder made or locked by one case cannot decide the
        // next.
        TempFolder root;
        fs::create_directories(root / "home/.config");
        if (c.userDirs) root.write("home/.config/user-dirs.dirs", rooted(c.userDirs, root));
        std::map<std::string, std::string> vars{{"HOME", root / "home"}};
        for (const auto& [name, value] : c.vars) vars[name] = rooted(value, root);
        if (c.prepare) c.prepare(root);
        // Root may write into a folder of mode 0555, and the locked cases would then find it
        // usable; hence the call goes through unprivileged. One string brings back either outcome,
        // with "none: " marking the error.
        const std::string got = unprivileged([&] {
            std::string error;
            const std::string folder = pc::screenshotFolder(environmentOf(vars), error);
            return folder.empty() ? "none: " + error : folder;
        });
        if (*c.expected) {
            EXPECT_EQ(got, root / c.expected) << c.what;
            // The right name is not enough: the folder must have been made by the time it is
            // returned.
            EXPECT_TRUE(fs::is_directory(got)) << c.what;
        } else {
            // The whole error is compared, so the order of the reasons and the "; " between them
            // count too.
            EXPECT_EQ(got, "none: " + rooted(c.reason, root)) << c.what;
        }
    }
}

// A name with a zero byte would be cut short where the folder is made: the line names nothing, and
// an earlier line still counts.
TEST(UserFolders, ANameWithAZeroByteNamesNothing) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero; as a plain C string the text would end at
    // /media and the case would test an unclosed quote instead.
    EXPECT_EQ(pc::userDirOf("XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_PICTURES_DIR=\"/media\0/shots\"\n"s, "PICTURES",
                            "/home/jan"),
              "/home/jan/Pictures");
    // With no earlier line to fall back on there is no value at all, not the home folder that
    // "$HOME/" would give.
    EXPECT_EQ(pc::userDirOf("XDG_PICTURES_DIR=\"$HOME/\0\"\n"s, "PICTURES", "/home/jan"), std::nullopt);
}

TEST(UserFolders, HomeAndConfigFolders) {
    EXPECT_EQ(pc::configFolder(environmentOf({{"HOME", "/home/jan/"}})), "/home/jan/.config");
    // The variable stands for the whole settings folder, so no .config is added, and both slashes
    // at its end go.
    EXPECT_EQ(pc::configFolder(environmentOf({{"HOME", "/home/jan"}, {"XDG_CONFIG_HOME", "/etc/jan//"}})), "/etc/jan");
    EXPECT_EQ(pc::configFolder(environmentOf({{"HOME", "/home/jan"}, {"XDG_CONFIG_HOME", "cfg"}})), "/home/jan/.config");
    // Without HOME the password database names the home folder.
    EXPECT_FALSE(pc::homeFolder(environmentOf({})).empty());
    // An empty HOME counts as unset.
    EXPECT_EQ(pc::homeFolder(environmentOf({{"HOME", ""}})), pc::homeFolder(environmentOf({})));
}

}  // namespace
