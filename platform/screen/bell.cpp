#include "platform/screen/bell.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace screen {

Bell::~Bell() { close(); }

int Bell::update(pc::Machine& m) {
    uint32_t count = 0;
    {
        pc::MachineLock lock(m);
        count = m.keyboard.bell_count;
    }
    if (first_) {  // bells rung before the window came up are not played late
        first_ = false;
        counted_ = count;
    }
    const uint32_t rung = count - counted_;
    counted_ = count;
    if (rung == 0) {
        if (device_ && SDL_GetQueuedAudioSize(device_) == 0 && SDL_GetTicks() - last_tone_ms_ > 2 * tone_ms) close();
        return 0;
    }
    if (!device_ && (unavailable_ || !open())) return 0;
    // A square wave of the PC speaker's kind, softened a little, then a short silence.
    const int tone = rate_ * tone_ms / 1000, gap = rate_ * gap_ms / 1000;
    std::vector<int16_t> samples(static_cast<std::size_t>(tone + gap), 0);
    for (int i = 0; i < tone; ++i) {
        const double phase = std::fmod(static_cast<double>(i) * tone_hz / rate_, 1.0);
        const double fade = std::min(1.0, std::min(i, tone - i) / (rate_ * 0.005));
        samples[static_cast<std::size_t>(i)] = static_cast<int16_t>((phase < 0.5 ? 6000 : -6000) * fade);
    }
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    int queued = 0;
    for (uint32_t i = 0; i < rung && SDL_GetQueuedAudioSize(device_) < bytes * most_queued; ++i) {
        if (SDL_QueueAudio(device_, samples.data(), bytes) != 0) break;
        ++queued;
    }
    SDL_PauseAudioDevice(device_, 0);
    last_tone_ms_ = SDL_GetTicks();
    return queued;
}

bool Bell::open() {
    // Tried once: without a device a window's bells stay silent rather than slow and noisy on stderr.
    unavailable_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // nothing to hear there
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    unavailable_ = false;
    return true;
}

void Bell::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace screen
