// The speaker's sound device through SDL's audio alone: the speaker needs no window.
#include "platform/speaker/sdl_speaker_device.h"

#include <SDL.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include "platform/speaker/tone_queue.h"

namespace pc {

namespace {

// ALSA prints a line of its own on standard error for each step of a failed open (a dozen for a
// machine without a sound card), whichever program asked. The game tells a failed open itself, in
// one line, from SDL's error; so ALSA's error printer is replaced, through the hook ALSA offers
// for it, by one that prints nothing. SDL loads the same library later and gets it as set here.
#ifndef _WIN32
void printNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietAlsa() {
#ifndef _WIN32
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return true;
        using Printer = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetPrinter = int (*)(Printer);
        if (auto set = reinterpret_cast<SetPrinter>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(printNothing);
        return true;
    }();
    (void)done;
#endif
}

class SdlSpeakerDevice final : public SpeakerDevice {
public:
    ~SdlSpeakerDevice() override {
        close();
        if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(const Pull& pull, std::string& error) override {
        if (device_ != 0) return true;
        if (!audioStarted_) {
            // SDL's own handlers would take SIGINT and SIGTERM from the host, which acts on them itself.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            quietAlsa();
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = std::string("no sound (") + SDL_GetError() + ")";
                return false;
            }
            audioStarted_ = true;
        }
        pull_ = pull;
        SDL_AudioSpec want{};
        want.freq = SpeakerRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;  // about 11 ms: a click starts without a noticeable delay
        want.callback = fill;
        want.userdata = &pull_;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = std::string("no sound device (") + SDL_GetError() + ")";
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void close() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

private:
    Pull pull_;
    SDL_AudioDeviceID device_ = 0;
    bool audioStarted_ = false;

    static void SDLCALL fill(void* userdata, Uint8* stream, int length) {
        (*static_cast<Pull*>(userdata))(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
    }
};

}  // namespace

std::unique_ptr<SpeakerDevice> makeSdlSpeakerDevice() { return std::make_unique<SdlSpeakerDevice>(); }

}  // namespace pc
