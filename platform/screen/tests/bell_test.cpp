#include "platform/screen/bell.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pc/keyboard.h"

namespace {

// With SDL's dummy audio driver there is nothing to hear: no device is opened, no audio subsystem stays
// behind, and the machine still counts every bell.
TEST(Bell, UnderTheDummyAudioDriverOpensNoDeviceAndTheBellsStillCount) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pc::create_process_machine();
    pc::Machine& m = pc::machine();
    pc::ring_bell(m);  // before the window: not played late
    screen::Bell bell;
    EXPECT_EQ(bell.update(m), 0);
    pc::ring_bell(m);
    pc::ring_bell(m);
    EXPECT_EQ(bell.update(m), 0);
    EXPECT_FALSE(bell.device_open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(m.keyboard.bell_count, 3u);
    SDL_Quit();
}

// Through SDL's disk driver, which writes what it plays to a file: one bell is a tone of about 800 Hz
// for a tenth of a second, and the device is closed again once it has played.
TEST(Bell, OneBellIsAShortToneOfEightHundredHertz) {
    const std::string file = std::string(TEST_OUTPUT_DIR) + "/bell.raw";
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    pc::create_process_machine();
    pc::Machine& m = pc::machine();
    {
        screen::Bell bell;
        bell.update(m);
        pc::ring_bell(m);
        EXPECT_EQ(bell.update(m), 1);
        EXPECT_TRUE(bell.device_open());
        for (int i = 0; i < 100 && bell.device_open(); ++i) {
            SDL_Delay(20);
            bell.update(m);
        }
        EXPECT_FALSE(bell.device_open());
    }
    SDL_Quit();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    int sounding = 0, sign_changes = 0;
    int16_t last = 0;
    for (int16_t s : samples) {
        if (s == 0) continue;
        ++sounding;
        if (last != 0 && (s > 0) != (last > 0)) ++sign_changes;
        last = s;
    }
    const double seconds = sounding / 22050.0;
    EXPECT_NEAR(seconds, screen::Bell::tone_ms / 1000.0, 0.01);
    EXPECT_NEAR(sign_changes / 2.0 / seconds, screen::Bell::tone_hz, 40.0);
}

}  // namespace
