// Running the program on a host, from its start to the end that main reports as the exit status.
#include "program/play.h"

#include "app/main_flow.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "texts/texts.h"

RunChoices runChoicesOf(const CommandLine& cl) {
    const pc::Settings run = pc::withDefaults(cl.given);
    RunChoices choices;
    if (*run.comfort) choices.enhancements = Enhancements::all();
    choices.touch = cl.touch;
    choices.language = languageNamed(*run.language).value_or(Language::Dutch);
    return choices;
}

void chooseForRun(const CommandLine& cl) { setRunChoices(runChoicesOf(cl)); }

int playOn(pc::Host& host, const CommandLine& cl) { return playOn(host, cl, runChoicesOf(cl)); }

int playOn(pc::Host& host, const CommandLine& cl, const RunChoices& choices) {
    pc::installHost(host);
    setRunChoices(choices);
    int status = 0;
    try {
        if (cl.playMusic) {
            for (int i = 0; i < cl.repeat; ++i) playMusic(*cl.playMusic);
            playMusic("MF");  // foreground: returns when everything queued has sounded
        } else {
            runProgram();
        }
    } catch (const pc::ProgramEnd& end) {
        status = end.status;
    } catch (...) {
        // A replay that does not fit (program/game_record_file.h): the host goes as it would.
        pc::removeHost();
        throw;
    }
    pc::removeHost();
    return status;
}
