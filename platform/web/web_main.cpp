// The web page's entry point: reads the page's options, installs the web host and runs the program;
// the exit screen then stays on the page (the web host keeps it there for good).
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "game/enhancements.h"
#include "platform/machine.h"
#include "platform/time_of_day.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"

int main(int argc, char** argv) {
    pc::WebOptions options;
    // The page passes ?time=HH:MM:SS.hh on as --time, read as the command line reads it: the clock
    // then stays at that time of day. --comfort: the page's comfort toggle, or ?comfort=1. A value
    // the page cannot use is told on its console and left out.
    std::vector<std::string> warnings;
    const CommandLine page = parsePageOptions(std::vector<std::string>(argv + 1, argv + argc), warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "vorlandimestrak: %s\n", warning.c_str());
    options.fixedTimeHundredths = page.timeHundredths;
    setComfort(page.comfort.value_or(false));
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
