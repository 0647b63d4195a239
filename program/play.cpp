// Running the program on a host, from its start to the end that main reports as the exit status.
#include "program/play.h"

#include "app/main_flow.h"
#include "dos/screen.h"
#include "comfort/enhancements.h"
#include "texts/texts.h"

int playOn(pc::Host& host, const CommandLine& cl) {
    pc::installHost(host);
    const pc::Settings given = pc::withDefaults(cl.given);
    setComfort(*given.comfort);
    setLanguage(languageNamed(*given.language).value_or(Language::Dutch));
    setTouchInput(cl.touch);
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
