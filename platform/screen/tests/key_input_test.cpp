#include "platform/screen/key_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace {

SDL_Keysym press(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = scancode;
    k.sym = sym;
    k.mod = mod;
    return k;
}

class KeyInputTest : public ::testing::Test {
protected:
    void SetUp() override { pc::create_process_machine(); }
    pc::Machine& m() { return pc::machine(); }
    std::vector<uint16_t> read_waiting() {
        std::vector<uint16_t> keys;
        while (bios::key_waiting()) keys.push_back(bios::read_key());
        return keys;
    }
    // A letter as SDL gives it: the key press, then its text.
    void type_letter(screen::KeyInput& in, char c) {
        in.key_down(m(), press(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), c));
        const char text[2] = {c, '\0'};
        in.text(m(), text);
    }
};

// Twenty keys at once, more than the BIOS buffer holds: every one reaches the program, in order.
TEST_F(KeyInputTest, BurstOfTwentyKeysArrivesWholeAndInOrder) {
    screen::KeyInput in;
    std::vector<uint16_t> sent;
    for (int i = 0; i < 20; ++i) {
        if (i % 5 == 4) {
            in.key_down(m(), press(SDL_SCANCODE_DOWN, SDLK_DOWN));
            sent.push_back(0x5000);
        } else {
            const char c = static_cast<char>('a' + i);
            type_letter(in, c);
            sent.push_back(pc::key_for_char(static_cast<unsigned char>(c)));
        }
    }
    std::vector<uint16_t> got = read_waiting();
    EXPECT_EQ(got.size(), 15u);  // what the buffer holds; the rest waits in the window
    EXPECT_FALSE(in.deliver(m()));
    for (uint16_t k : read_waiting()) got.push_back(k);
    EXPECT_EQ(got, sent);
    EXPECT_EQ(m().keyboard.bell_count, 0u);
}

// A program that takes no keys: the window holds 15 more, then rings the bell for each one it drops.
TEST_F(KeyInputTest, KeysBeyondBothBuffersRingTheBell) {
    screen::KeyInput in;
    for (int i = 0; i < 32; ++i) type_letter(in, 'x');
    EXPECT_EQ(m().keyboard.bell_count, 2u);
    EXPECT_TRUE(in.deliver(m()));
    EXPECT_EQ(read_waiting().size(), 15u);
    EXPECT_FALSE(in.deliver(m()));
    EXPECT_EQ(read_waiting().size(), 15u);
}

}  // namespace
