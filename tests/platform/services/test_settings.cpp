// Tests of the settings file: each broken form costs only what it breaks, a rewrite changes only the
// lines of the settings that changed, only what the player chose is written, writers at once keep
// each other's changes, and what is written reads back the same.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/atomic_file.h"
#include "platform/services/settings.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using pc::RememberedSwitch;
using pc::Settings;
using pc::SettingsFile;
using pc::WindowSize;
using testing_support::fileContents;
using testing_support::TempFolder;
using testing_support::unprivileged;

// Runs the reader and writer of the settings on real files in temporary folders. The usual path is
// to load a file, hand the changes to remember and call save (rememberChoice does both), then to
// compare the bytes or read the file back with a second SettingsFile. A field of Settings left
// unset is not the same as one set to off. Where file permissions matter, the work runs inside
// unprivileged and comes back as one string. The last test checks the tables that declare the
// settings.
Settings scaled(int n) {
    Settings s;
    s.scale = n;
    return s;
}

struct FileCase {
    const char* what;
    std::function<void(const TempFolder&, const std::string& path)> make;
    Settings expected;
    std::vector<std::string> problem;   // parts of the problem line, in order; none: no problem
    bool writable;                      // whether a change may be written over it
};

// Makes the missing folders first, and writes in binary so that CRLF ends and NUL bytes arrive
// unaltered. The stream is a temporary that closes at the end of its statement, so the bytes are
// in the file before the caller goes on.
void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The function returned keeps its own copy of the text, since it is called after this one has
// ended.
auto contents(std::string text) {
    return [text](const TempFolder&, const std::string& path) { writeFile(path, text); };
}

TEST(SettingsFile, EachBrokenFormCostsOnlyWhatItBreaks) {
    Settings all;
    all.size = WindowSize{1000, 700};
    all.fullscreen = true;
    all.aspect = false;
    all.mute = true;
    all.speakerFilter = false;
    all.comfort = true;
    all.language = "en";
    all.speech = true;
    Settings someGood;
    someGood.scale = 3;
    someGood.mute = false;
    Settings slowSpeech;
    slowSpeech.speechRate = -40;
    const FileCase cases[] = {
        {"a number below zero (the speech's rate), and one beyond its range costing its line",
         contents("speech-rate = -40\nspeech-rate = -101\n"), slowSpeech,
         {"line 2: speech-rate wants a whole number from -100 to 100"}, true},
        {"missing: no problem, nothing set", nullptr, {}, {}, true},
        {"empty", contents(""), {}, {}, true},
        {"every setting, written loosely: capitals, blanks, a byte order mark, CRLF, comments after values",
         contents("\xEF\xBB\xBF# mine\r\n[window]\r\n  SIZE=1000 x 700\r\nfullscreen = yes ; big\r\naspect=Off\r\n"
                  "mute = 1\r\nspeaker-filter = false # raw\r\nComfort = ON\r\nLanguage = EN\r\nspeech=yes\r\n"),
         all, {}, true},
        {"the last line of a setting wins; a size replaces a scale", contents("scale = 2\nmute = on\nsize = 1000x700\n"
                                                                              "mute = off\nscale = 3\n"),
         someGood,
         {"settings.ini: lines 1, 3 and 5 all set the window's scale or size: line 5 counts; lines 2 and 4 both set "
          "mute: line 4 counts"},
         true},
        {"bad lines, unknown keys and values out of range cost their lines",
         contents("scale = 3\nno equals sign here\ncolour = red\nsize = 10x10\nmute = off\nfullscreen = maybe\n"
                  "scale = 17\nlanguage = nl_NL\n"),
         someGood,
         {"not every line of ", "settings.ini is understood: line 2: \"no equals sign here\" is no setting (KEY = VALUE); "
          "line 3: unknown setting \"colour\"; line 4: size wants WIDTHxHEIGHT, from 320x200 to 16384x16384; and 3 more "
          "(kept as written, they set nothing)"},
         true},
        {"a comment begins only after a blank: one glued to a value makes it no value",
         contents("mute = off\nmute = on#quiet\nscale = 3 ;big\n"), someGood,
         {"settings.ini is understood: line 2: mute wants "}, true},
        {"binary junk among good lines", contents("scale = 3\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\nmute = off\n"s),
         someGood, {"line 2: \"?PNG\" is no setting (KEY = VALUE); line 3: not text; line 4: not text ("}, true},
        {"a folder in its place", [](const TempFolder&, const std::string& path) { fs::create_directories(path); }, {},
         {"settings.ini is a folder, not a settings file; the settings keep their defaults"}, false},
        {"too large to be a settings file", contents(std::string(70000, '#')), {},
         {"settings.ini is too large to be a settings file; the settings keep their defaults"}, false},
        {"unreadable",
         [](const TempFolder&, const std::string& path) {
             writeFile(path, "scale = 2\n");
             // The owner may write but not read, so the load fails while the file is still there
             // to be harmed by a save.
             chmod(path.c_str(), 0200);
         },
         {}, {"cannot read ", "settings.ini: Permission denied; the settings keep their defaults"}, false},
    };
    for (const FileCase& c : cases) {
        TempFolder folder;
        // Two folders deep and not made beforehand, so for the missing file the save has to make
        // both itself.
        const std::string path = folder / "config/vorlandimestrak/settings.ini";
        if (c.make) c.make(folder, path);
        const std::string before = fs::is_regular_file(path) ? fileContents(path) : "";
        // Read and then changed, in a process that cannot read what it may not.
        const std::string report = unprivileged([&] {
            SettingsFile file(path);
            std::string problem;
            file.load(problem);
            const bool same = file.settings() == c.expected;
            Settings change;
            // Turns over what the file gave, unset counting as off, so that there is something to
            // write: a save whose values agree with the file writes nothing.
            change.fullscreen = !c.expected.fullscreen.value_or(false);
            file.remember(change);
            const std::string error = file.save();
            // The result comes back as text in three parts: the comparison made before the change,
            // the load's problem and the save's error.
            return std::string(same ? "same" : "different") + "|" + problem + "|" + error;
        });
        const size_t bar = report.find('|'), bar2 = report.find('|', bar + 1);
        EXPECT_EQ(report.substr(0, bar), "same") << c.what;
        const std::string problem = report.substr(bar + 1, bar2 - bar - 1);
        size_t at = 0;
        for (const std::string& part : c.problem) {
            // The search goes on from where the last part was found, so the parts must come in
            // order. Once one is missing, at is npos and the parts after it fail too.
            at = problem.find(part, at);
            EXPECT_NE(at, std::string::npos) << c.what << ": \"" << part << "\" not in: " << problem;
        }
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.what;
        }
        // Empty also for the files that may not be written over: the save leaves them alone
        // without an error of its own.
        EXPECT_EQ(report.substr(bar2 + 1), "") << c.what;
        if (c.writable) {
            SettingsFile again(path);
            std::string ignored;
            again.load(ignored);
            EXPECT_EQ(again.settings().fullscreen, !c.expected.fullscreen.value_or(false)) << c.what;
        } else if (fs::is_directory(path)) {
            EXPECT_TRUE(fs::is_empty(path)) << c.what;
        } else {
            EXPECT_EQ(fileContents(path), before) << c.what << ": written over";
        }
    }
}

// The file is the player's: a run changes only the lines of the settings the player changed, on
// the line that counts for each (or a new one at the end), and leaves every other byte as it was
// written; a run that changed nothing writes nothing.
TEST(SettingsFile, OnlyTheLinesOfChangedSettingsAreRewritten) {
    Settings fullscreen;
    fullscreen.fullscreen = true;
    Settings muteAspect;
    muteAspect.mute = true;
    muteAspect.aspect = false;
    Settings resized;
    resized.size = WindowSize{1001, 677};
    // The same values as the files of the last two cases hold in another spelling (1, yes, Scale =
    // 3), so nothing here is a change to them; muteWindowed differs in fullscreen alone.
    Settings muteFullscreen;
    muteFullscreen.mute = true;
    muteFullscreen.fullscreen = true;
    muteFullscreen.scale = 3;
    Settings muteWindowed = muteFullscreen;
    muteWindowed.fullscreen = false;
    struct Case {
        const char* what;
        std::string before;
        Settings change;   // what the player changed during the run
        std::string after;
    };
    // With mute given twice the third line counts, so MUTE=off becomes MUTE=on, its capitals and
    // missing blanks kept, and aspect, which had no line, goes to the end. After the misread mute,
    // aspect is added before mute although the test sets mute first, so new lines do not follow
    // the order of setting. For a resized window the key changes too, from Scale to size, while
    // the comment behind it stays.
    const Case cases[] = {
        {"an ordinary run changes nothing: the file is not written",
         "scale: 3\nmy own note, no hash\nmute = on\n", {}, "scale: 3\nmy own note, no hash\nmute = on\n"},
        {"a changed setting is rewritten in its place; notes, sections, unknown settings, misread lines, "
         "blanks and comments after values stay",
         "# my own note\n[window]\nScale=3   # as I like it\nfullscreen = off ; not yet\ncolour = red\n"
         "mute = perhaps\ngarbage\n\nspeaker-filter = on\n",
         fullscreen,
         "# my own note\n[window]\nScale=3   # as I like it\nfullscreen = on ; not yet\ncolour = red\n"
         "mute = perhaps\ngarbage\n\nspeaker-filter = on\n"},
        {"a byte order mark and CRLF line ends are kept, new lines take CRLF too",
         "\xEF\xBB\xBFscale = 2\r\nmute = off\r\n", muteAspect, "\xEF\xBB\xBFscale = 2\r\nmute = on\r\naspect = off\r\n"},
        {"a last line without its line end gets one before a new line", "mute = on", muteAspect,
         "mute = on\naspect = off\n"},
        {"a setting given twice: both lines stay, the one that counts changes", "mute = off\nscale = 2\nMUTE=off\n",
         muteAspect, "mute = off\nscale = 2\nMUTE=on\naspect = off\n"},
        {"a misread line stays, and the new value comes after it, where it counts", "mute = perhaps\n", muteAspect,
         "mute = perhaps\naspect = off\nmute = on\n"},
        {"bytes that are no text stay", "scale = 3\n\x89PNG\r\n\x1a\nmute = off\n"s, muteAspect,
         "scale = 3\n\x89PNG\r\n\x1a\nmute = on\naspect = off\n"s},
        {"a window resized by hand takes the line of its scale", "Scale = 2   # small\nmute = on\n", resized,
         "size = 1001x677   # small\nmute = on\n"},
        {"settings the run leaves as they were keep their lines as written, and the file is not written",
         "MUTE=1   # mine\nfullscreen = yes\nScale = 3\n", muteFullscreen,
         "MUTE=1   # mine\nfullscreen = yes\nScale = 3\n"},
        {"beside a changed setting, those the run leaves as they were keep their lines as written",
         "MUTE=1   # mine\nfullscreen = yes\nScale = 3\n", muteWindowed,
         "MUTE=1   # mine\nfullscreen = off\nScale = 3\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("settings.ini", c.before);
        struct stat before {};
        stat(path.c_str(), &before);
        SettingsFile file(path);
        std::string problem;
        file.load(problem);
        // The change wins over what was read. A size in it also drops the scale read, so "Scale =
        // 2" with 1001x677 gives the size alone.
        const Settings expected = pc::overlay(c.change, file.settings());
        file.remember(c.change);
        EXPECT_EQ(file.save(), "") << c.what;
        EXPECT_EQ(fileContents(path), c.after) << c.what;
        struct stat after {};
        stat(path.c_str(), &after);
        if (c.before == c.after) {
            // A save that puts a new file in the old one's place changes the inode number, which
            // comparing the bytes cannot show.
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": written again";
        }
        SettingsFile again(path);
        again.load(problem);
        EXPECT_EQ(again.settings(), expected) << c.what;
    }
    // The file edited by the player during a run is not undone by a save with nothing changed.
    TempFolder folder;
    const std::string path = folder.write("settings.ini", "mute = on\n");
    SettingsFile file(path);
    std::string problem;
    file.load(problem);
    writeFile(path, "scale = 9\n");
    Settings same;
    // Equal to the value loaded, so this is no change, and the mute line the player has since
    // taken out is not put back.
    same.mute = true;
    file.remember(same);
    EXPECT_EQ(file.save(), "");
    EXPECT_EQ(fileContents(path), "scale = 9\n");
}

// The file holds what the player chose: a run that chose nothing makes no file, whatever its
// command line; the first choice makes it with that setting alone.
TEST(SettingsFile, OnlyWhatThePlayerChoseIsWritten) {
    TempFolder folder;
    const std::string path = folder / "vorlandimestrak/settings.ini";
    {
        SettingsFile file(path);
        std::string problem;
        file.load(problem);
        EXPECT_EQ(file.save(), "");
        EXPECT_FALSE(fs::exists(path)) << "a run that chose nothing made the file";
        Settings fullscreen;
        fullscreen.fullscreen = true;
        EXPECT_EQ(file.rememberChoice(fullscreen), "");
    }
    const std::string first = fileContents(path);
    EXPECT_EQ(first.rfind("# The settings of Vorlandimestrak", 0), 0u) << first;
    // Compares everything from that line to the end, so a second setting after it would fail. If
    // the line is missing, npos plus 1 is 0 and the whole text is compared, which fails without an
    // exception.
    EXPECT_EQ(first.substr(first.find("\nfullscreen = ") + 1), "fullscreen = on\n") << first;
    // The window resized by hand to no multiple is remembered as its size; a command line scale
    // still wins over it for its run.
    SettingsFile file(path);
    std::string problem;
    file.load(problem);
    EXPECT_EQ(problem, "");
    Settings resized;
    resized.size = WindowSize{1001, 677};
    file.remember(resized);
    EXPECT_EQ(file.save(), "");
    SettingsFile again(path);
    again.load(problem);
    Settings expected;
    expected.fullscreen = true;
    expected.size = WindowSize{1001, 677};
    EXPECT_EQ(again.settings(), expected);
    EXPECT_EQ(pc::overlay(scaled(3), again.settings()).size, std::nullopt);
}

// Two runs that write the file keep each other's changes, and the player's own edits made while
// they ran: each reads the file again under its lock and changes only its own settings' lines.
TEST(SettingsFile, WritersKeepWhatOthersWroteMeanwhile) {
    TempFolder folder;
    const std::string path = folder.write("settings.ini", "scale = 2\n");
    // Both load before either writes, so each holds a picture of the file that the other's change
    // makes old.
    SettingsFile first(path), second(path);
    std::string problem;
    first.load(problem);
    second.load(problem);
    Settings mute;
    mute.mute = true;
    Settings comfort;
    comfort.comfort = true;
    EXPECT_EQ(first.rememberChoice(mute), "");
    std::ofstream(path, std::ios::binary | std::ios::app) << "# my note\nspeech = on\n";
    EXPECT_EQ(second.rememberChoice(comfort), "");
    // The first run's next change is made to the file as it now stands.
    Settings windowed;
    windowed.fullscreen = false;
    EXPECT_EQ(first.rememberChoice(windowed), "");
    // The lines stand in the order of writing: the first run's mute, the note and speech added by
    // hand, the second run's comfort, then the first's fullscreen.
    EXPECT_EQ(fileContents(path), "scale = 2\nmute = on\n# my note\nspeech = on\ncomfort = on\nfullscreen = off\n");

    // Processes that write at one moment: each keeps its change.
    const std::string shared = folder.write("shared.ini", "# ours\n");
    // The starting signal: a child loads the shared file and then waits until this one exists, so
    // the writes fall close together instead of in the order of forking.
    const std::string go = folder / "go";
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingsFile file(shared);
            std::string ignored;
            file.load(ignored);
            while (!fs::exists(go)) usleep(1000);
            Settings change;
            // Each child has a switch of its own, so at least six must be declared.
            const RememberedSwitch& sw = pc::RememberedSwitches[static_cast<size_t>(i)];
            change.*sw.field = !sw.byDefault;
            // The exit status carries the result, as a failed expectation in the child would not
            // reach the parent. _exit leaves at once, without running the rest of the test or the
            // exit handlers copied from the parent.
            _exit(file.rememberChoice(change).empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    std::ofstream(go) << "";
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsFile all(shared);
    all.load(problem);
    EXPECT_EQ(problem, "");
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(all.settings().*pc::RememberedSwitches[i].field, !pc::RememberedSwitches[i].byDefault)
            << pc::RememberedSwitches[i].key << " lost";
}

// The writer never makes a file its own reader would refuse; it says so once.
TEST(SettingsFile, AFileIsNotGrownPastWhatIsRead) {
    TempFolder folder;
    // This comes to 65530 bytes: 2 for the hash and blank, 65527 of x and 1 for the line end. That
    // can still be read, but "mute = on" with its line end adds 10 and makes 65540.
    const std::string big = "# " + std::string(65530 - 3, 'x') + "\n";
    const std::string path = folder.write("settings.ini", big);
    SettingsFile file(path);
    std::string problem;
    file.load(problem);
    EXPECT_EQ(problem, "");
    Settings mute;
    mute.mute = true;
    const std::string refused = file.rememberChoice(mute);
    EXPECT_NE(refused.find("it would grow to 65540 bytes, more than the 65536 a settings file is read with; the "
                           "settings are not remembered"),
              std::string::npos)
        << refused;
    EXPECT_EQ(refused.find('\n'), std::string::npos);
    EXPECT_EQ(fileContents(path), big);
    // The choice is made anew, off and then on, and meets the same limit. The empty answer means
    // that the refusal was told before, not that the file was written, as the last check shows.
    mute.mute = false;
    file.remember(mute);
    mute.mute = true;
    EXPECT_EQ(file.rememberChoice(mute), "") << "told twice";
    EXPECT_EQ(fileContents(path), big);
}

// A writer that cannot have the lock gives up, saying who holds it, instead of waiting for good.
TEST(FileLock, ATakenLockIsToldAfterItsWait) {
    TempFolder folder;
    const std::string path = folder.write("settings.ini", "");
    // Two lock objects in one process stand for two runs, so the lock must keep out a second
    // holder within the same process too.
    pc::FileLock held, second;
    std::string error;
    ASSERT_TRUE(pc::lockBeside(path, held, error)) << error;
    EXPECT_FALSE(pc::lockBeside(path, second, error, 30));
    EXPECT_EQ(error, "another run of the game holds " + path + ".lock and does not let it go");
    held.release();
    EXPECT_TRUE(pc::lockBeside(path, second, error, 30)) << error;
    // Without write permission on the folder no lock file can be made in it, and other.ini is a
    // new name, so none is there already.
    chmod(folder.path().c_str(), 0500);
    // Root is not held back by these modes, so the attempt is made without its privileges.
    const std::string report = unprivileged([&] {
        pc::FileLock lock;
        std::string why;
        return pc::lockBeside(folder / "other.ini", lock, why, 30) ? std::string("locked") : why;
    });
    // Given back so that the folder's contents can be removed again.
    chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(report, "cannot make the lock file " + (folder / "other.ini") + ".lock: Permission denied");
}

TEST(SettingsFile, AFolderThatCannotBeWrittenIsToldOnce) {
    TempFolder folder;
    fs::create_directories(folder / "config");
    // Readable but not writable: the load can see that no file is there, which is no problem,
    // while the save cannot make the folder below.
    chmod((folder / "config").c_str(), 0555);
    const std::string path = folder / "config/vorlandimestrak/settings.ini";
    const std::string report = unprivileged([&] {
        SettingsFile file(path);
        std::string problem;
        file.load(problem);
        Settings change;
        change.mute = true;
        file.remember(change);
        const std::string first = file.save();
        change.mute = false;
        file.remember(change);
        return problem + "|" + first + "|" + file.save();
    });
    // Three parts again: no problem from the load, the message of the first save, and nothing from
    // the second although its value differs.
    EXPECT_EQ(report, "|cannot make the folder of " + path + ": Permission denied; the settings are not remembered|");
}

TEST(SettingsFile, NoFileNoReadingNoWriting) {
    SettingsFile none;
    // Not empty, to show that a load clears what stood there before.
    std::string problem = "x";
    none.load(problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(none.rememberChoice(scaled(2)), "");
    // The environment comes in as a function, so the test gives its own and leaves the process's
    // alone.
    EXPECT_EQ(pc::settingsPath([](const char* name) -> const char* {
                  return std::string(name) == "XDG_CONFIG_HOME" ? "/cfg" : nullptr;
              }),
              "/cfg/vorlandimestrak/settings.ini");
}

}  // namespace

// What a new setting's declaration must get right, seen for every declared one: a key of its own
// (the file's key and the option), a default the setting takes, and a parameter of the page's
// address of its own exactly when the page offers it.
TEST(SettingsDeclaration, EachSettingIsWhole) {
    // A key of the file that stands in none of the three tables below, so it is put in by hand; a
    // setting declared under that name would fail.
    std::set<std::string> keys = {"size"}, parameters;
    // The three loops share this and, by reference, both sets, so a key used by a number and again
    // by a switch is found too.
    const auto declared = [&](const char* key, unsigned hosts, const char* parameter) {
        EXPECT_TRUE(keys.insert(key).second) << key << " is declared twice";
        EXPECT_EQ(std::string(parameter).empty(), !(hosts & pc::OnWebPage)) << key << "'s parameter on the page";
        // Settings not offered on the page have an empty parameter; these are left out, or the
        // second of them would count as taken.
        if (*parameter) {
            EXPECT_TRUE(parameters.insert(parameter).second) << key << "'s parameter is another's";
        }
        EXPECT_NE(hosts & pc::AnyHost, 0u) << key << " is a setting of no host of the program";
    };
    for (const pc::RememberedNumber& n : pc::RememberedNumbers) {
        declared(n.key, n.hosts, n.parameter);
        EXPECT_LE(n.low, n.high) << n.key;
        // A number may have no default; one that it has must lie in its range, the ends included.
        if (n.byDefault) {
            EXPECT_TRUE(*n.byDefault >= n.low && *n.byDefault <= n.high) << n.key;
        }
    }
    for (const pc::RememberedSwitch& s : pc::RememberedSwitches) declared(s.key, s.hosts, s.parameter);
    for (const pc::RememberedChoice& c : pc::RememberedChoices) {
        declared(c.key, c.hosts, c.parameter);
        EXPECT_TRUE(pc::choiceTakes(c, c.byDefault)) << c.key;
    }
}
