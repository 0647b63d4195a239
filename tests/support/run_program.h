// Runs the built program as a child process (for the tests that drive it from the command line).
#pragma once

#ifdef _WIN32
#include "tests/support/run_program_windows.h"
#else

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

// Runs program with args in folder cwd (if not empty), standard output and error into errFile (if
// not empty); the exit status, or -1 when it could not be run or did not exit normally.
inline int runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& errFile = {}, const std::string& cwd = {}) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!errFile.empty()) {
            if (FILE* f = std::freopen(errFile.c_str(), "w", stderr)) {
                dup2(fileno(f), STDOUT_FILENO);
            }
        }
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support

#endif
