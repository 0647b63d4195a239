// The web page's entry point: reads the page's options, installs the web host and runs the program;
// the exit screen then stays on the page (the web host keeps it there for good).
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "texts/texts.h"
#include "platform/pc/machine.h"
#include "platform/services/time_of_day.h"
#include "record/enhancements.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/pc/messages.h"

int main(int argc, char** argv) {
    // The page passes ?time=HH:MM:SS.hh on as --time, read as the command line reads it: the clock
    // then stays at that time of day. --comfort: the page's comfort toggle, or ?comfort=1.
    // --language en: the page's language choice, or ?lang=en.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--comfort") == 0) setComfort(true);
        if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc)
            if (const auto chosen = languageNamed(argv[i + 1])) setLanguage(*chosen);
        if (std::strcmp(argv[i], "--time") != 0 || i + 1 >= argc) continue;
        pc::machine().fixedTimeOfDay = pc::parseTimeOfDay(argv[i + 1]);
        if (!pc::machine().fixedTimeOfDay)
            pc::tellPlayer(std::string("--time wants HH:MM:SS.hh, not ") + argv[i + 1] + "; the clock runs");
    }
    static pc::WebHost host;  // outlives main: the exit screen stays on show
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
