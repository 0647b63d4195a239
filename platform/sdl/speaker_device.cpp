// The sound device of the window host: opens SDL audio and feeds it from the speaker synth.
#include "platform/sdl/speaker_device.h"

#include <iostream>

namespace pc {

namespace {

void SDLCALL fill(void* userdata, Uint8* stream, int length) {
    static_cast<SpeakerSynth*>(userdata)->render(reinterpret_cast<float*>(stream),
                                                 length / static_cast<int>(sizeof(float)));
}

}  // namespace

SpeakerDevice::SpeakerDevice(bool filtered, bool muted) {
    if (muted) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "vorlandimestrak: no sound (" << SDL_GetError() << "); the game plays on silently\n";
        return;
    }
    synth_ = std::make_unique<SpeakerSynth>(filtered);
    SDL_AudioSpec want{};
    want.freq = SpeakerRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: a click starts without a noticeable delay
    want.callback = fill;
    want.userdata = synth_.get();
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::cerr << "vorlandimestrak: no sound device (" << SDL_GetError() << "); the game plays on silently\n";
        synth_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SpeakerDevice::~SpeakerDevice() {
    if (device_ == 0) return;
    // What the game queued last (the end of the shuffle, say) is still heard.
    const Uint64 limit = SDL_GetTicks64() + 5000;
    while (!synth_->drained() && SDL_GetTicks64() < limit) SDL_Delay(10);
    SDL_Delay(50);  // the last buffer reaches the device
    traceToneStarts();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerDevice::sound(const SoundEntry& entry) {
    if (synth_) synth_->add(entry);
}

}  // namespace pc
