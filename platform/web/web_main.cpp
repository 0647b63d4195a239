// The web page's entry point: reads the page's options, installs the web host and runs the program;
// the exit screen then stays on the page (the web host keeps it there for good).
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "game/enhancements.h"
#include "platform/machine.h"
#include "platform/time_of_day.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

int main(int argc, char** argv) {
    pc::WebOptions options;
    // The page passes ?time=HH:MM:SS.hh on as --time, read as the command line reads it: the clock
    // then stays at that time of day. --comfort: the page's comfort toggle, or ?comfort=1. --touch:
    // the page is on a touch screen.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--comfort") == 0) setComfort(true);
        if (std::strcmp(argv[i], "--touch") == 0) setTouchInput(true);
        if (std::strcmp(argv[i], "--time") != 0 || i + 1 >= argc) continue;
        options.fixedTimeHundredths = pc::parseTimeOfDay(argv[i + 1]);
        if (!options.fixedTimeHundredths)
            std::fprintf(stderr, "vorlandimestrak: --time wants HH:MM:SS.hh, not %s; the clock runs\n", argv[i + 1]);
    }
    static pc::WebHost host(options);  // outlives main: the exit screen stays on show
    pc::installHost(host);
    try {
        runProgram();
    } catch (const pc::ProgramEnd& end) {
        // Only an end that is not the exit screen's comes back here; the page is told of it.
        pc::web::programEnded(end.status);
        return end.status;
    }
    return 0;
}
