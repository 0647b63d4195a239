// The built program's headless run on input it must refuse or files it cannot write: one line on
// standard error and the documented status; and what a long key script costs in memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "KEYFILE") a = folder.write("keys", c.keyFile);
        const std::string err = folder / "stderr";
        EXPECT_EQ(testing_support::runProgram(VORLAN_BINARY, args, err, Assets), c.status) << c.what;
        EXPECT_EQ(readAll(err), c.message + "\n") << c.what;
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

// A key script of 10 MB costs a small multiple of its size: its keys typed ahead at the title,
// so that the run itself is short, then F10.
TEST(HeadlessRun, ALongKeyScriptCostsLittleMoreThanItsSize) {
    testing_support::TempFolder folder;
    const std::string keys = folder.write("keys", "{ahead " + std::string(10'000'000, ' ') + "}{F10}");
    long peakKb = 0;
    ASSERT_EQ(runMeasured({"--headless", "--keys-file", keys}, Assets, peakKb), 0);
#if defined(__SANITIZE_ADDRESS__)
    const long limitKb = 600'000;   // the sanitizers' shadow memory on top
#else
    const long limitKb = 200'000;
#endif
    EXPECT_LT(peakKb, limitKb);
}

}  // namespace
