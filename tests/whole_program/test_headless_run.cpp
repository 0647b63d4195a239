// The built program's headless run on input it must refuse or files it cannot write: one line on
// standard error and the documented status; and what a long key script costs in memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

// The program runs where its title picture is, as a player starts it.
const std::string Assets = VORLAN_SOURCE_DIR "/assets";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HeadlessRun, RefusesWithOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;   // KEYFILE stands for a file holding keyFile
        std::string keyFile;
        int status;
        std::string message;
    };
    const std::string longGroup = "xy{" + std::string(10'000'000, 'a') + "}";
    const std::vector<Case> cases = {
        {"a trace that cannot be written",
         {"--headless", "--keys", " bJan{Enter}12345678 {F10}", "--trace", "/dev/full"}, "", 1,
         "vorlandimestrak: cannot write the trace /dev/full: No space left on device"},
        {"a zero byte in a key file", {"--headless", "--keys-file", "KEYFILE"}, std::string("ab\0c", 4), 2,
         "vorlandimestrak: bad key script: a zero byte, which is no key at character 3"},
        {"an unknown group of 10 MB is quoted by its beginning", {"--headless", "--keys-file", "KEYFILE"}, longGroup, 2,
         "vorlandimestrak: bad key script: unknown key {" + std::string(31, 'a') +
             "...} (10000002 bytes) at character 3"},
        {"an option given twice", {"--headless", "--keys", "a", "--keys", "b"}, "", 2,
         "vorlandimestrak: --keys is given twice\nTry 'vorlandimestrak --help'."},
        // Read up to the limit and no further: a device that never ends is refused at once.
        {"a key file that never ends", {"--headless", "--keys-file", "/dev/zero"}, "", 2,
         "vorlandimestrak: the key script /dev/zero is longer than 128 MiB, the most a key script may be"},
        {"a key file longer than the limit", {"--headless", "--keys-file", "KEYFILE"}, std::string((128 << 20) + 1, ' '),
         2, "vorlandimestrak: the key script KEYFILE is longer than 128 MiB, the most a key script may be"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::vector<std::string> args = c.args;
        std::string message = c.message;
        for (std::string& a : args)
            if (a == "KEYFILE") a = folder.write("keys", c.keyFile);
        if (const size_t at = message.find("KEYFILE"); at != std::string::npos) message.replace(at, 7, folder / "keys");
        const std::string err = folder / "stderr";
        EXPECT_EQ(testing_support::runProgram(VORLAN_BINARY, args, err, Assets), c.status) << c.what;
        EXPECT_EQ(readAll(err), message + "\n") << c.what;
    }
}

// A trace read through a FIFO whose reader goes away while the game runs: the write that fails is
// reported as any other, and the game plays to its end.
TEST(HeadlessRun, ATraceWhoseReaderWentAwayIsReported) {
    testing_support::TempFolder folder;
    const std::string fifo = folder / "trace";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Enough keys the menu passes over for the trace to outgrow the pipe's buffer, then F10.
    const std::vector<std::string> args = {"--headless", "--keys", " " + std::string(20000, 'x') + "{F10}",
                                           "--trace", fifo};
    const std::string err = folder / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        close(reader);
        if (!std::freopen(err.c_str(), "w", stderr) || chdir(Assets.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(VORLAN_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VORLAN_BINARY, argv.data());
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The first lines arrive; then the reader goes.
    pollfd readable{reader, POLLIN, 0};
    char bytes[4096];
    ssize_t got = -1;
    for (int i = 0; i < 100 && got <= 0; ++i)
        if (poll(&readable, 1, 100) > 0) got = read(reader, bytes, sizeof bytes);
    close(reader);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_GT(got, 0) << "no trace line arrived";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readAll(err), "vorlandimestrak: cannot write the trace " + fifo + ": Broken pipe\n");
}

// Runs a shell command in the folder of the title picture, with the program's path in $GAME; its
// exit status, or -1 when it did not exit normally.
int shell(const std::string& command) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(Assets.c_str()) != 0 || setenv("GAME", VORLAN_BINARY, 1) != 0) _exit(126);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An output named /dev/stdout (or /dev/fd/N) is the file the shell redirected it to: written where
// that stands, at its end for >>, never truncated nor replaced, so that what the file held before
// the run and what is written after it stay. Each output the same way; its bytes are those it
// writes to a file of its own (the trace's times differ from run to run: its first line is looked at).
TEST(HeadlessRun, AnOutputToStandardOutputKeepsWhatTheShellRedirectedTo) {
    const std::string keys = " bJan{Enter}{F10}";
    for (const std::string option : {"--dump", "--png", "--sound-log", "--narration-log", "--trace"}) {
        SCOPED_TRACE(option);
        testing_support::TempFolder folder;
        const std::string run = "\"$GAME\" --headless --keys '" + keys + "' " + option + " ";
        ASSERT_EQ(shell(run + "'" + (folder / "alone") + "'"), 0);
        const std::string alone = readAll(folder / "alone");
        ASSERT_FALSE(alone.empty());
        // The trace's lines without their real times: its events in order, with their virtual times.
        const auto written = [&](const std::string& got) {
            if (option != "--trace") return got;
            std::istringstream lines(got);
            std::string out, line;
            while (std::getline(lines, line))
                if (!line.starts_with("#")) out += line.substr(line.find(' ')) + "\n";
            return out;
        };
        const std::string log = folder / "log";
        struct Form {
            const char* what;
            std::string command;
            std::string before, after;
        };
        const Form forms[] = {
            {"appended by >>", "printf 'keep\\n' >'" + log + "'; " + run + "/dev/stdout >>'" + log + "'", "keep\n", ""},
            {"between the lines of a shell writing to the same file",
             "(echo before; " + run + "/dev/stdout; echo after) >'" + log + "'", "before\n", "after\n"},
            {"a descriptor of its own opened for appending",
             "printf 'keep\\n' >'" + log + "'; " + run + "/dev/fd/3 3>>'" + log + "'", "keep\n", ""},
        };
        for (const Form& form : forms) {
            SCOPED_TRACE(form.what);
            ASSERT_EQ(shell(form.command), 0);
            const std::string got = readAll(log);
            ASSERT_EQ(got.substr(0, form.before.size()), form.before);
            ASSERT_GE(got.size(), form.before.size() + form.after.size());
            EXPECT_EQ(got.substr(got.size() - form.after.size()), form.after);
            const std::string middle = got.substr(form.before.size(), got.size() - form.before.size() - form.after.size());
            EXPECT_EQ(written(middle), written(alone));
            if (option == "--trace") {
                EXPECT_EQ(middle.rfind("# trace of vorlandimestrak", 0), 0u);
            }
        }
    }
}

// A FIFO that nobody reads yet is waited for, and the wait is said in one line, the run going on
// once a reader comes: an output written at the end, and the trace, which is opened before the
// game begins.
TEST(HeadlessRun, AFifoThatNobodyReadsIsWaitedForAndSaidSo) {
    for (const std::string option : {"--dump", "--trace"}) {
        SCOPED_TRACE(option);
        testing_support::TempFolder folder;
        const std::string fifo = folder / "fifo";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const std::string err = folder / "stderr";
        const pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen(err.c_str(), "w", stderr) || chdir(Assets.c_str()) != 0) _exit(126);
            execl(VORLAN_BINARY, VORLAN_BINARY, "--headless", "--keys", " e", option.c_str(), fifo.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        const std::string said = "vorlandimestrak: nobody reads the FIFO " + fifo +
                                 " yet: waiting for a reader (Ctrl+C ends the wait)\n";
        for (int i = 0; i < 600 && readAll(err) != said; ++i) usleep(50'000);
        EXPECT_EQ(readAll(err), said);
        // The program waits, alive, until the reader comes.
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0);
        const std::string got = readAll(fifo);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(got.substr(0, 1), option == "--dump" ? "{" : "#");
        EXPECT_EQ(readAll(err), said);
    }
}

// Outputs small enough to stay in the stdio buffer until they are closed fail only at the close:
// to a full disk each one fails all the same, with its reason and status 1.
TEST(HeadlessRun, ASmallOutputToAFullDiskFails) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--keys", " e", "--narration-log", "/dev/full"}, "cannot write /dev/full"},
        {{"--headless", "--keys", " bJan{Enter}{F10}", "--sound-log", "/dev/full"}, "cannot write /dev/full"},
        {{"--headless", "--keys", " e", "--trace", "/dev/full"}, "cannot write the trace /dev/full"},
        {{"--help"}, "cannot write the help to standard output"},
        {{"--version"}, "cannot write the version to standard output"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::string line;
        for (const std::string& a : c.args) line += " '" + a + "'";
        SCOPED_TRACE(line);
        // Standard output to the full disk too, standard error to a file.
        EXPECT_EQ(shell("\"$GAME\"" + line + " >/dev/full 2>'" + (folder / "stderr") + "'"), 1);
        EXPECT_EQ(readAll(folder / "stderr"), "vorlandimestrak: " + c.message + ": No space left on device\n");
    }
}

// --help speaks the language the game would play in, with that language's keys: the command
// line's, else the settings file's, else the system's; the headless host's never the system's.
TEST(HeadlessRun, TheHelpSpeaksTheLanguageOfThePlay) {
    testing_support::TempFolder home;
    const std::string settings = home / ".config/vorlandimestrak/settings.ini";
    struct Case {
        const char* what;
        std::string locale;
        std::string args;
        std::string file;     // the settings file's text; empty: none
        std::string first;    // the help's first word
        std::string suitKeys; // the game's keys after a jack, as the help lists them
    };
    const Case cases[] = {
        {"nothing chosen, no locale", "C", "--help", "", "Usage:", "k r h s  "},
        {"--language en", "C", "--language en --help", "", "Usage:", "c d h s (k r h s)"},
        {"the system's German", "de_DE.UTF-8", "--help", "", "Aufruf:", "k a h p (r s)"},
        {"the settings file's French over the system's German", "de_DE.UTF-8", "--help", "language = fr\n", "Usage :", ""},
        {"--language nl over the system's German", "de_DE.UTF-8", "--language nl --help", "", "Usage:", "k r h s  "},
        {"headless: not the system's", "de_DE.UTF-8", "--headless --help", "", "Usage:", "k r h s  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home / ".config");
        if (!c.file.empty()) {
            std::filesystem::create_directories(home / ".config/vorlandimestrak");
            std::ofstream(settings) << c.file;
        }
        const std::string out = home / "help.txt";
        ASSERT_EQ(shell("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u XDG_CONFIG_HOME LANG=" + c.locale + " HOME='" +
                        home.path().string() + "' \"$GAME\" " + c.args + " >'" + out + "'"),
                  0);
        const std::string help = readAll(out);
        EXPECT_EQ(help.substr(0, c.first.size()), c.first);
        if (!c.suitKeys.empty()) {
            EXPECT_NE(help.find("\n  " + c.suitKeys), std::string::npos) << help;
        }
    }
}

// The headless host never follows the system's language: its dumps are the same under any locale.
TEST(HeadlessRun, TheSystemsLanguageChangesNoDump) {
    testing_support::TempFolder folder;
    std::string first;
    for (const char* locale : {"C", "de_DE.UTF-8", "en_US.UTF-8", "sv_SE.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::string dump = folder / (std::string(locale) + ".json");
        ASSERT_EQ(shell(std::string("env -u LC_ALL -u LC_MESSAGES LANGUAGE=fr LANG=") + locale + " HOME='" +
                        folder.path().string() + "' \"$GAME\" --headless --time 12:00:00.00 --keys ' bJan{Enter}' --dump '" +
                        dump + "'"),
                  3);
        const std::string text = readAll(dump);
        ASSERT_FALSE(text.empty());
        if (first.empty()) first = text;
        EXPECT_TRUE(text == first) << "the dump under " << locale << " differs from the one under C";
    }
}

// Runs the program and waits for it alone; its exit status and its peak memory in kB.
int runMeasured(const std::vector<std::string>& args, const std::string& folder, long& peakKb) {
    std::vector<char*> argv{const_cast<char*>(VORLAN_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(VORLAN_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
    peakKb = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A key script of 10 MB costs a small multiple of its size, whatever its items: keys in a row, a
// wait, keys typed ahead or a click between keys, each run ended as soon as it has begun.
TEST(HeadlessRun, ALongKeyScriptCostsLittleMoreThanItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    const long limitKb = 600'000;   // the sanitizers' shadow memory on top
#else
    const long limitKb = 60'000;
#endif
    for (const std::string unit : {"x", "{wait 1}1", "{ahead 1}1", "{click 10 3}"}) {
        SCOPED_TRACE(unit);
        testing_support::TempFolder folder;
        std::string script;
        script.reserve(10'000'000 + 8);
        while (script.size() + unit.size() <= 10'000'000) script += unit;
        const std::string keys = folder.write("keys", script + "{F10}");
        long peakKb = 0;
        ASSERT_EQ(runMeasured({"--headless", "--quit-at-step", "2000", "--keys-file", keys}, Assets, peakKb), 0);
        EXPECT_LT(peakKb, limitKb);
    }
}

}  // namespace
