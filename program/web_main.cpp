// The web page's entry point: reads the page's options, installs the web host and runs the program;
// the exit screen then stays on the page (the web host keeps it there for good).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "program/play.h"
#include "app/main_flow.h"
#include "platform/pc/machine.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "platform/pc/messages.h"
#include "program/finished_game.h"
#include "program/kept_game.h"

#include <emscripten.h>

namespace {

// The game kept with comfort: a file of the page's memory, copied into the browser's storage at
// every change (the page puts the copy back into the file before the program starts).
constexpr const char* KeptGamePath = "/state/vorlandimestrak/game.record";

// clang-format off
EM_JS(void, vorlan_keep_game, (const char* path), {
    var file = UTF8ToString(path);
    try {
        if (FS.analyzePath(file).exists) localStorage.setItem("vorlandimestrak.game", FS.readFile(file, { encoding: "utf8" }));
        else localStorage.removeItem("vorlandimestrak.game");
    } catch (e) { console.warn("the game in progress is not kept: " + e); }
});
// clang-format on

void keepGameInBrowser() { vorlan_keep_game(KeptGamePath); }

// The player's statistics: the lines of the games played to their end on this page, in the
// browser's storage beside the game kept. Storage that is full or blocked keeps nothing, says so
// on the console, and the game plays on.
constexpr const char* StatisticsKey = "vorlandimestrak.statistics";

// clang-format off
EM_JS(void, vorlan_add_statistics_line, (const char* key, const char* line), {
    var name = UTF8ToString(key);
    try {
        localStorage.setItem(name, (localStorage.getItem(name) || "") + UTF8ToString(line));
    } catch (e) { console.warn("the game's statistics are not kept: " + e); }
    if (typeof vorlanStatistics !== "undefined") vorlanStatistics.changed();
});
// The lines kept, as UTF-8: their length in bytes (-1: none, or the storage cannot be read), then
// at most size of their bytes copied into the program's memory.
EM_JS(int, vorlan_statistics_size, (const char* key), {
    try {
        var text = localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : new TextEncoder().encode(text).length;
    } catch (e) { return -1; }
});
EM_JS(void, vorlan_statistics_copy, (const char* key, char* into, int size), {
    try {
        var bytes = new TextEncoder().encode(localStorage.getItem(UTF8ToString(key)) || "");
        HEAPU8.set(bytes.subarray(0, size), into);
    } catch (e) { /* the copy stays blank */ }
});
// clang-format on

void countGameInBrowser() {
    if (const std::optional<GameResult> game = finishedGameToCount())
        vorlan_add_statistics_line(StatisticsKey, statisticsLine(*game).c_str());
}

std::optional<PlayersTally> tallyInBrowser() {
    const int size = vorlan_statistics_size(StatisticsKey);
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    vorlan_statistics_copy(StatisticsKey, text.data(), size);
    return tallyOfThePlayer(text, std::string("the browser's ") + StatisticsKey);
}

}  // namespace

int main(int argc, char** argv) {
    // The page passes ?time=HH:MM:SS.hh on as --time, read as the command line reads it: the clock
    // then stays at that time of day. --comfort: the page's comfort toggle, or ?comfort=1.
    // --language en: the page's language choice, or ?lang=en. --touch: the page is on a touch
    // screen. A value the page cannot use is told on its console and left out.
    std::vector<std::string> warnings;
    const CommandLine page = parsePageOptions(std::vector<std::string>(argv + 1, argv + argc), warnings);
    for (const std::string& warning : warnings) pc::tellPlayer(warning);
    pc::machine().fixedTimeOfDay = page.timeHundredths;
    chooseForRun(page);
    static pc::WebHost host;  // outlives main: the exit screen stays on show
    // ?contrast=high, or the page's contrast choice: the host's colours, not the game's.
    host.setContrast(pc::contrastNamed(page.given.contrast.value_or("original").c_str()));
    onGameOver = countGameInBrowser;
    playersTally = tallyInBrowser;
    if (enhancementEnabled(Enhancement::KeptGame)) {
        // With comfort the game in progress is kept, and a reload or a tab the browser dropped goes
        // on with it.
        keptGameChanged = keepGameInBrowser;
        const int status = playKeptGame(host, page, runChoices(), KeptGamePath);
        pc::web::programEnded(status);
        return status;
    }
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
