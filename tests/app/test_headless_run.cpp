// The built program's headless run on input it must refuse or files it cannot write: one line on
// standard error and the documented status; and what a long key script costs in memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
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
