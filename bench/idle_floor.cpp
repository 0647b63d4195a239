// The floor of what a window waiting for a key can cost: an empty SDL window that waits on its
// event queue, and with --audio the same with an open audio device that plays silence (mono
// 32-bit float at 48 kHz in blocks of 512, as the game's speaker asks for). bench/run.sh measures
// the game's idle cost against it. Ends on a close request or SIGINT/SIGTERM (SDL's own handlers).
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

void silence(void*, Uint8* stream, int length) { std::memset(stream, 0, static_cast<size_t>(length)); }

}  // namespace

int main(int argc, char** argv) {
    const bool audio = argc == 2 && std::strcmp(argv[1], "--audio") == 0;
    if (argc > 2 || (argc == 2 && !audio)) {
        std::fprintf(stderr, "usage: idle_floor [--audio]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | (audio ? SDL_INIT_AUDIO : 0)) != 0) {
        std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(audio ? "idle floor with audio" : "idle floor", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 400, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_AudioDeviceID device = 0;
    if (audio) {
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = silence;
        SDL_AudioSpec have{};
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            std::fprintf(stderr, "idle_floor: no audio device: %s\n", SDL_GetError());
            SDL_DestroyWindow(window);
            SDL_Quit();
            return 1;
        }
        SDL_PauseAudioDevice(device, 0);
    }
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
    }
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
