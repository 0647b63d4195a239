// Start-up's starting line: writes CLOCK_MONOTONIC (seconds, nine decimals) to STAMP_FILE, then
// becomes PROGRAM by execv, so that "exec to ..." counts the program's own start and nothing of the
// one that started it (a Python stamper's exec adds about 2 ms of Python's own teardown).
// Usage: stamp_exec STAMP_FILE PROGRAM [ARG...]
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: stamp_exec STAMP_FILE PROGRAM [ARG...]\n");
        return 2;
    }
    std::FILE* stamp = std::fopen(argv[1], "w");
    if (!stamp) {
        std::perror(argv[1]);
        return 1;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stamp, "%lld.%09ld", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fclose(stamp);
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
