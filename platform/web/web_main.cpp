// The web page's entry point: reads the page's options, runs the program on the web host and keeps
// the exit screen on the page when it ends.
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "platform/machine.h"
#include "platform/web/web_host.h"

int main(int argc, char** argv) {
    pc::WebOptions options;
    // The page passes ?time=HH:MM:SS.hh on as --time: the clock then stays at that time of day.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--time") != 0) continue;
        options.fixedTimeHundredths = pc::parseWebTime(argv[i + 1]);
        if (!options.fixedTimeHundredths)
            std::fprintf(stderr, "vorlandimestrak: --time wants HH:MM:SS.hh, not %s; the clock runs\n", argv[i + 1]);
    }
    static pc::WebHost host(options);  // outlives main: the exit screen stays on show
    pc::machine().host = &host;
    int status = 0;
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    }
    host.holdExitScreen(status);
}
