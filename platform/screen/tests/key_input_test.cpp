#include "platform/screen/key_input.h"

#include <gtest/gtest.h>

#include <string_view>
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

// One step of what SDL gives for keys: a press, a release, or the text of the press before it.
struct Event {
    enum Kind { down, up, text } kind;
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode sym = 0;
    uint16_t mod = KMOD_NONE;
    const char* utf8 = "";
};
Event down(SDL_Scancode s, SDL_Keycode k, uint16_t mod = KMOD_NONE) { return {Event::down, s, k, mod, ""}; }
Event up(SDL_Scancode s, SDL_Keycode k, uint16_t mod = KMOD_NONE) { return {Event::up, s, k, mod, ""}; }
Event text(const char* utf8) { return {Event::text, SDL_SCANCODE_UNKNOWN, 0, KMOD_NONE, utf8}; }

// Each row: the events of SDL as the window gets them, and what the BIOS then holds: the words in its
// buffer and the shift state.
TEST_F(KeyInputTest, KeysAsThePcGivesThem) {
    const uint16_t num = KMOD_NUM, lshift = KMOD_LSHIFT, lctrl = KMOD_LCTRL, lalt = KMOD_LALT, ralt = KMOD_RALT;
    const struct {
        const char* what;
        std::vector<Event> events;
        std::vector<uint16_t> words;
        uint8_t shift;
    } rows[] = {
        // The keypad with NumLock off, also with Ctrl; with Shift its digits.
        {"keypad cursor keys",
         {down(SDL_SCANCODE_KP_7, SDLK_KP_7), down(SDL_SCANCODE_KP_8, SDLK_KP_8), down(SDL_SCANCODE_KP_9, SDLK_KP_9),
          down(SDL_SCANCODE_KP_4, SDLK_KP_4), down(SDL_SCANCODE_KP_6, SDLK_KP_6), down(SDL_SCANCODE_KP_1, SDLK_KP_1),
          down(SDL_SCANCODE_KP_2, SDLK_KP_2), down(SDL_SCANCODE_KP_3, SDLK_KP_3), down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)},
         {0x4700, 0x4800, 0x4900, 0x4B00, 0x4D00, 0x4F00, 0x5000, 0x5100, 0x5300},
         0x00},
        {"keypad Ins toggles insert", {down(SDL_SCANCODE_KP_0, SDLK_KP_0)}, {0x5200}, 0x80},
        {"Ctrl+keypad Home", {down(SDL_SCANCODE_KP_7, SDLK_KP_7, lctrl)}, {0x7700}, 0x04},
        {"Shift+keypad 8, NumLock off", {down(SDL_SCANCODE_KP_8, SDLK_KP_8, lshift)}, {0x4838}, 0x02},
        // NumLock on: the digits (the host's text for them is not taken twice); Shift gives the cursor key.
        {"keypad digits, NumLock on",
         {down(SDL_SCANCODE_KP_8, SDLK_KP_8, num), text("8"), down(SDL_SCANCODE_KP_7, SDLK_KP_7, num), text("7"),
          down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, num), text(",")},
         {0x4838, 0x4737, 0x532E},
         0x20},
        {"Shift+keypad 8, NumLock on", {down(SDL_SCANCODE_KP_8, SDLK_KP_8, num | lshift)}, {0x4800}, 0x22},
        {"grey keypad * - +",
         {down(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), text("*"), down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), text("-"),
          down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), text("+")},
         {0x372A, 0x4A2D, 0x4E2B},
         0x00},
        // Ctrl and Alt with the digit row and the brackets.
        {"Ctrl+2 6 - [ \\ ]",
         {down(SDL_SCANCODE_2, '2', lctrl), down(SDL_SCANCODE_6, '6', lctrl), down(SDL_SCANCODE_MINUS, '-', lctrl),
          down(SDL_SCANCODE_LEFTBRACKET, '[', lctrl), down(SDL_SCANCODE_BACKSLASH, '\\', lctrl),
          down(SDL_SCANCODE_RIGHTBRACKET, ']', lctrl)},
         {0x0300, 0x071E, 0x0C1F, 0x1A1B, 0x2B1C, 0x1B1D},
         0x04},
        {"Alt+- Alt+=",
         {down(SDL_SCANCODE_MINUS, '-', lalt), text("-"), down(SDL_SCANCODE_EQUALS, '=', lalt), text("=")},
         {0x8200, 0x8300},
         0x08},
        {"Alt+128 on the keypad",
         {down(SDL_SCANCODE_LALT, SDLK_LALT, lalt), down(SDL_SCANCODE_KP_1, SDLK_KP_1, lalt),
          down(SDL_SCANCODE_KP_2, SDLK_KP_2, lalt), down(SDL_SCANCODE_KP_8, SDLK_KP_8, lalt),
          up(SDL_SCANCODE_LALT, SDLK_LALT)},
         {0x0080},
         0x00},
        // A Russian layout: the key's own scan code with the layout's character.
        {"Cyrillic letter", {down(SDL_SCANCODE_Q, 0x439, 0), text("й")}, {0x10A9}, 0x00},
        {"Cyrillic capital Ё", {down(SDL_SCANCODE_GRAVE, 0x451, lshift), text("Ё")}, {0x29F0}, 0x02},
        {"№ on Shift+3", {down(SDL_SCANCODE_3, '3', lshift), text("№")}, {0x04FC}, 0x02},
        {"Russian full stop", {down(SDL_SCANCODE_SLASH, '.', 0), text(".")}, {0x352E}, 0x00},
        {"Alt+Cyrillic letter by its key", {down(SDL_SCANCODE_Q, 0x439, lalt), text("й")}, {0x1000}, 0x08},
        // The toggles.
        {"CapsLock", {down(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_CAPS)}, {}, 0x40},
        {"NumLock", {down(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, num)}, {}, 0x20},
        {"ScrollLock", {down(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_SCROLL)}, {}, 0x10},
        {"Ins twice", {down(SDL_SCANCODE_INSERT, SDLK_INSERT), down(SDL_SCANCODE_INSERT, SDLK_INSERT)}, {0x5200, 0x5200}, 0x00},
        // AltGr types its character; the right Alt of a layout without AltGr is Alt.
        {"German AltGr+Q", {down(SDL_SCANCODE_Q, 'q', ralt), text("@")}, {0x1040}, 0x08},
        {"right Alt+Q, US", {down(SDL_SCANCODE_Q, 'q', ralt), text("q")}, {0x1000}, 0x08},
        {"right Alt+X without text", {down(SDL_SCANCODE_X, 'x', ralt)}, {0x2D00}, 0x08},
        // Ctrl+Break empties the buffer and leaves 0000.
        {"Ctrl+Break", {down(SDL_SCANCODE_A, 'a'), text("a"), down(SDL_SCANCODE_PAUSE, SDLK_PAUSE, lctrl)}, {0x0000}, 0x04},
        // What worked before.
        {"letters", {down(SDL_SCANCODE_A, 'a'), text("a"), down(SDL_SCANCODE_A, 'a', lshift), text("A")}, {0x1E61, 0x1E41}, 0x02},
        {"function keys",
         {down(SDL_SCANCODE_F1, SDLK_F1), down(SDL_SCANCODE_F3, SDLK_F3, lshift), down(SDL_SCANCODE_F12, SDLK_F12, lalt)},
         {0x3B00, 0x5600, 0x8C00},
         0x08},
        {"Ctrl+A, Alt+X", {down(SDL_SCANCODE_A, 'a', lctrl), down(SDL_SCANCODE_X, 'x', lalt), text("x")}, {0x1E01, 0x2D00}, 0x08},
        {"grey keys", {down(SDL_SCANCODE_UP, SDLK_UP, num), down(SDL_SCANCODE_DELETE, SDLK_DELETE, lctrl)}, {0x4800, 0x9300}, 0x04},
        {"Enter, Esc, Backspace, Tab, Space",
         {down(SDL_SCANCODE_RETURN, SDLK_RETURN), down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
          down(SDL_SCANCODE_TAB, SDLK_TAB, lshift), down(SDL_SCANCODE_SPACE, ' '), text(" ")},
         {0x1C0D, 0x011B, 0x0E08, 0x0F00, 0x3920},
         0x00},
        {"a dead key types nothing, the next key its letter",
         {down(SDL_SCANCODE_EQUALS, 0x301, 0), down(SDL_SCANCODE_E, 'e'), text("é")},
         {0x123F},  // é is not in CP866
         0x00},
    };
    for (const auto& row : rows) {
        pc::create_process_machine();
        screen::KeyInput in;
        for (const Event& e : row.events) {
            SDL_Keysym k = press(e.scancode, e.sym, e.mod);
            if (e.kind == Event::down) in.key_down(m(), k);
            if (e.kind == Event::up) in.key_up(m(), k);
            if (e.kind == Event::text) in.text(m(), e.utf8);
        }
        in.flush(m());
        EXPECT_EQ(read_waiting(), row.words) << row.what;
        EXPECT_EQ(bios::shift_state(), row.shift) << row.what;
        if (std::string_view(row.what) == "Ctrl+Break") {
            EXPECT_EQ(m().keyboard.break_flag, 0x80);
        }
    }
}

}  // namespace
