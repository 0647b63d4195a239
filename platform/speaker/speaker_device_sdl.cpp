// The sound device through SDL's audio alone: the speaker needs no window.
#include <SDL.h>

#include <iostream>

#include "platform/speaker/speaker_device.h"
#include "platform/speaker/tone_queue.h"

namespace pc {

namespace {

void SDLCALL fill(void* userdata, Uint8* stream, int length) {
    (*static_cast<SpeakerDevice::Pull*>(userdata))(reinterpret_cast<float*>(stream),
                                                   length / static_cast<int>(sizeof(float)));
}

}  // namespace

bool SpeakerDevice::open(Pull pull) {
    if (device_ != 0) return true;
    // SDL's own handlers would take SIGINT and SIGTERM from the host, which acts on them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "vorlandimestrak: no sound (" << SDL_GetError() << "); the game plays on silently\n";
        return false;
    }
    pull_ = std::move(pull);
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
        std::cerr << "vorlandimestrak: no sound device (" << SDL_GetError() << "); the game plays on silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SpeakerDevice::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

}  // namespace pc
