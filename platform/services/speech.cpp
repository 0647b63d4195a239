// Speech through speech-dispatcher's client library, loaded when speech is asked for: the few
// functions the game needs are declared here, so that neither the build nor the game needs the
// library, and a desktop without it only misses the voice.
#include "platform/services/speech.h"

#include <dlfcn.h>

namespace pc {

namespace {

// The client library's own declarations, as far as the game uses them.
struct SpdConnection;
constexpr int SpdModeSingle = 0;     // SPD_MODE_SINGLE: no thread of the library's own
constexpr int SpdPriorityMessage = 2;   // SPD_MESSAGE: queued, never dropped for the next one
using SpdOpen = SpdConnection* (*)(const char* client, const char* connection, const char* user, int mode);
using SpdSay = int (*)(SpdConnection*, int priority, const char* text);
using SpdCancel = int (*)(SpdConnection*);
using SpdClose = void (*)(SpdConnection*);
using SpdSetLanguage = int (*)(SpdConnection*, const char* language);

constexpr const char* DefaultLibrary = "libspeechd.so.2";

class SpeechDispatcher final : public Speech {
public:
    SpeechDispatcher(void* library, SpdConnection* connection, SpdSay sayText, SpdCancel cancel, SpdClose close)
        : library_(library), connection_(connection), say_(sayText), cancel_(cancel), close_(close) {}
    ~SpeechDispatcher() override {
        close_(connection_);
        dlclose(library_);
    }
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(const std::string& utf8) override {
        if (!utf8.empty()) say_(connection_, SpdPriorityMessage, utf8.c_str());
    }
    void stop() override { cancel_(connection_); }

private:
    void* library_;
    SpdConnection* connection_;
    SpdSay say_;
    SpdCancel cancel_;
    SpdClose close_;
};

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

std::unique_ptr<Speech> openSpeech(std::string& problem, const std::string& language, const char* library) {
    const char* file = library ? library : DefaultLibrary;
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        problem = std::string("speech is not available: ") + file + " (speech-dispatcher) cannot be loaded";
        return nullptr;
    }
    const auto open = symbol<SpdOpen>(handle, "spd_open");
    const auto say = symbol<SpdSay>(handle, "spd_say");
    const auto cancel = symbol<SpdCancel>(handle, "spd_cancel");
    const auto close = symbol<SpdClose>(handle, "spd_close");
    const auto setLanguage = symbol<SpdSetLanguage>(handle, "spd_set_language");
    if (!open || !say || !cancel || !close) {
        dlclose(handle);
        problem = std::string("speech is not available: ") + file + " is not speech-dispatcher's client library";
        return nullptr;
    }
    SpdConnection* connection = open("vorlandimestrak", "main", nullptr, SpdModeSingle);
    if (!connection) {
        dlclose(handle);
        problem = "speech is not available: the speech service (speech-dispatcher) does not answer";
        return nullptr;
    }
    // The voice speaks the game's language.
    if (setLanguage) setLanguage(connection, language.c_str());
    return std::make_unique<SpeechDispatcher>(handle, connection, say, cancel, close);
}

}  // namespace pc
