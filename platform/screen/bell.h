// The PC's bell through the host's sound: a short tone of about 800 Hz for each bell the machine counts.
// The sound device is opened only for the tones and closed when they have played, so that a window at
// rest runs no audio thread; without a device (none opens, or SDL's dummy driver) the bells stay silent
// and are still counted by the machine.
#pragma once

#include <SDL_audio.h>

#include <cstdint>

#include "platform/pc/machine.h"

namespace screen {

class Bell {
public:
    Bell() = default;
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;
    ~Bell();

    // Sounds the bells the machine has counted since the last call (a few at the most, one after
    // another); closes the device once earlier tones have played. The number of tones queued.
    int update(pc::Machine& m);

    bool device_open() const { return device_ != 0; }
    // Closes the device now (before SDL is shut down).
    void close();

    static constexpr int tone_hz = 800;
    static constexpr int tone_ms = 100;
    static constexpr int gap_ms = 60;   // between bells rung one after another
    static constexpr int most_queued = 3;

private:
    bool open();

    uint32_t counted_ = 0;
    bool first_ = true;
    bool unavailable_ = false;  // no device would open
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 0;
    uint32_t last_tone_ms_ = 0;
};

}  // namespace screen
