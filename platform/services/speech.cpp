// Speech through speech-dispatcher's client library, loaded when speech is asked for: the few
// functions the game needs are declared here, so that neither the build nor the game needs the
// library, and a desktop without it only misses the voice.
//
// The library's calls wait for the service's answer, and a service that accepts and never answers
// (stopped, or stuck on a sound device) would keep them waiting for ever. So the game's thread
// never calls the library: it hands what is to be said to a thread of the speech's own, which
// makes every call, and a watch that sees a call go unanswered past its deadline gives speech up
// with one line. From then on the game plays on without a voice; the waiting thread is left where
// it waits (never joined), and ends with the process.
#include "platform/services/speech.h"

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/pc/messages.h"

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
using SpdSetVoiceRate = int (*)(SpdConnection*, int rate);
using SpdSoundIcon = int (*)(SpdConnection*, int priority, const char* icon);

constexpr const char* DefaultLibrary = "libspeechd.so.2";

using Clock = std::chrono::steady_clock;

// How long a call may go unanswered before speech is given up. Opening may start the service
// (the library spawns it when it does not run), which takes longer than a message.
constexpr auto OpenDeadline = std::chrono::seconds(5);
constexpr auto CallDeadline = std::chrono::seconds(2);
// How long the program's end waits for the connection to be closed in good order.
constexpr auto CloseWait = std::chrono::milliseconds(300);

constexpr const char* NotAnswering = "speech is not answering; playing on without it";

struct Library {
    void* handle = nullptr;
    SpdOpen open = nullptr;
    SpdSay say = nullptr;
    SpdCancel cancel = nullptr;
    SpdClose close = nullptr;
    SpdSetLanguage setLanguage = nullptr;
    SpdSetVoiceRate setRate = nullptr;      // optional: without it the desktop's rate stays
    SpdSoundIcon soundIcon = nullptr;       // optional: without it no cues
};

// The sound icons of the game's moments, from the set speech-dispatcher plays (the sound-icons
// files): a prompt for the player's turn, a card put down for the computer's, one taken up for a
// draw.
const char* iconOf(Cue which) {
    switch (which) {
    case Cue::Turn: return "prompt";
    case Cue::ComputerCard: return "pisk-down";
    case Cue::Draw: return "pisk-up";
    }
    return "prompt";
}

// One request to the speaking thread: a text to say, a cut, a sound icon, or another language.
struct Request {
    enum class Kind { Say, Cancel, Icon, Language } kind;
    std::string text;   // Say: the text; Icon: the icon's name; Language: its code
};

// What the game's thread, the speaking thread and the watch share. Owned by all three, so that
// whichever ends last frees it.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    // What waits to be said, cut short or sounded, in order.
    std::deque<Request> waiting;
    bool closing = false;    // the game is over: close the connection and end
    bool closed = false;     // the speaking thread has ended
    bool givenUp = false;    // a call went unanswered, or the service could not be reached
    // When the call under way must have returned; none while no call is under way.
    std::optional<Clock::time_point> deadline;
};

// The speaking thread: opens the connection, then says and cuts short what it is given, one call
// at a time, each with its deadline set for the watch.
void speak(std::shared_ptr<Shared> shared, Library library, std::string language, std::optional<int> rate) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->deadline = Clock::now() + OpenDeadline;
    shared->changed.notify_all();
    lock.unlock();
    SpdConnection* connection = library.open("vorlandimestrak", "main", nullptr, SpdModeSingle);
    // The voice speaks the game's language.
    if (connection && library.setLanguage) library.setLanguage(connection, language.c_str());
    if (connection && rate && library.setRate) library.setRate(connection, *rate);
    lock.lock();
    shared->deadline.reset();
    if (!connection && !shared->givenUp) {
        shared->givenUp = true;
        lock.unlock();
        tellPlayer("speech is not available: the speech service (speech-dispatcher) does not answer; "
                   "the game plays on without it");
        lock.lock();
    }
    while (connection && !shared->givenUp) {
        shared->changed.wait(lock, [&] { return shared->closing || !shared->waiting.empty(); });
        if (shared->waiting.empty()) break;   // closing, with everything said
        const Request request = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        shared->deadline = Clock::now() + CallDeadline;
        shared->changed.notify_all();
        lock.unlock();
        switch (request.kind) {
        case Request::Kind::Cancel: library.cancel(connection); break;
        case Request::Kind::Say: library.say(connection, SpdPriorityMessage, request.text.c_str()); break;
        case Request::Kind::Icon:
            if (library.soundIcon) library.soundIcon(connection, SpdPriorityMessage, request.text.c_str());
            break;
        case Request::Kind::Language:
            if (library.setLanguage) library.setLanguage(connection, request.text.c_str());
            break;
        }
        lock.lock();
        shared->deadline.reset();
    }
    // A service that went silent is not asked to close: that call would wait as well.
    const bool answering = !shared->givenUp;
    lock.unlock();
    if (connection && answering) library.close(connection);
    lock.lock();
    shared->closed = true;
    shared->changed.notify_all();
}

// The watch: gives speech up, with one line, when a call is still under way past its deadline.
void watch(std::shared_ptr<Shared> shared) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->closed && !shared->givenUp) {
        if (!shared->deadline) {
            shared->changed.wait(lock);
            continue;
        }
        const Clock::time_point deadline = *shared->deadline;
        if (shared->changed.wait_until(lock, deadline) == std::cv_status::timeout && shared->deadline &&
            *shared->deadline == deadline) {
            shared->givenUp = true;
            shared->waiting.clear();
            shared->changed.notify_all();
            lock.unlock();
            tellPlayer(NotAnswering);
            return;
        }
    }
}

class SpeechDispatcher final : public Speech {
public:
    SpeechDispatcher(const Library& library, const std::string& language, std::optional<int> rate)
        : shared_(std::make_shared<Shared>()) {
        // Neither thread is ever joined: one may wait on the service for as long as the program runs.
        std::thread(speak, shared_, library, language, rate).detach();
        std::thread(watch, shared_).detach();
    }
    ~SpeechDispatcher() override {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->closing = true;
        shared_->changed.notify_all();
        // What is still to be said is said, and the connection closed, unless the service keeps
        // the program waiting: then it ends without.
        shared_->changed.wait_for(lock, CloseWait, [&] { return shared_->closed || shared_->givenUp; });
        // The watch has nothing more to tell once the game is over.
        shared_->givenUp = true;
        shared_->changed.notify_all();
    }
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(const std::string& utf8) override {
        if (utf8.empty()) return;
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->givenUp) return;
        shared_->waiting.push_back({Request::Kind::Say, utf8});
        shared_->changed.notify_all();
    }
    void cue(Cue which) override {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->givenUp) return;
        shared_->waiting.push_back({Request::Kind::Icon, iconOf(which)});
        shared_->changed.notify_all();
    }
    void speakLanguage(const std::string& code) override {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->givenUp) return;
        shared_->waiting.push_back({Request::Kind::Language, code});
        shared_->changed.notify_all();
    }
    void stop() override {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        if (shared_->givenUp) return;
        // What waits to be said or sounded is dropped (a change of language stays: what is said
        // after the key is in it); what is being said is cut short.
        std::erase_if(shared_->waiting, [](const Request& r) { return r.kind != Request::Kind::Language; });
        shared_->waiting.push_back({Request::Kind::Cancel, {}});
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
};

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

std::unique_ptr<Speech> openSpeech(std::string& problem, const std::string& language, const char* library,
                                   std::optional<int> rate) {
    const char* file = library ? library : DefaultLibrary;
    Library lib;
    lib.handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!lib.handle) {
        problem = std::string("speech is not available: ") + file + " (speech-dispatcher) cannot be loaded";
        return nullptr;
    }
    lib.open = symbol<SpdOpen>(lib.handle, "spd_open");
    lib.say = symbol<SpdSay>(lib.handle, "spd_say");
    lib.cancel = symbol<SpdCancel>(lib.handle, "spd_cancel");
    lib.close = symbol<SpdClose>(lib.handle, "spd_close");
    lib.setLanguage = symbol<SpdSetLanguage>(lib.handle, "spd_set_language");
    lib.setRate = symbol<SpdSetVoiceRate>(lib.handle, "spd_set_voice_rate");
    lib.soundIcon = symbol<SpdSoundIcon>(lib.handle, "spd_sound_icon");
    if (!lib.open || !lib.say || !lib.cancel || !lib.close) {
        dlclose(lib.handle);
        problem = std::string("speech is not available: ") + file + " is not speech-dispatcher's client library";
        return nullptr;
    }
    // The library stays loaded for as long as the program runs: a thread may still be in it.
    try {
        return std::make_unique<SpeechDispatcher>(lib, language, rate);
    } catch (const std::system_error& e) {
        problem = std::string("speech is not available: no thread can be started for it (") + e.what() + ")";
        return nullptr;
    }
}

}  // namespace pc
