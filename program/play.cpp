// Running the program on a host, from its start to the end that main reports as the exit status.
#include "program/play.h"

#include "app/main_flow.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "texts/texts.h"

void chooseForRun(const CommandLine& cl) {
    const pc::Settings run = pc::withDefaults(cl.given);
    RunChoices choices;
    if (*run.comfort) choices.enhancements = Enhancements::all();
    choices.touch = cl.touch;
    choices.language = languageNamed(*run.language).value_or(Language::Dutch);
    setRunChoices(choices);
}

int playOn(pc::Host& host, const CommandLine& cl) {
    pc::installHost(host);
    chooseForRun(cl);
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
    }
    pc::removeHost();
    return status;
}
