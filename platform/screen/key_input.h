// The window's keyboard as a PC's: SDL key events turned into what the BIOS stores, in the order they
// came. The scan code comes from the physical key (SDL's scancode) whatever the layout, the character
// from the layout's text (CP866); the keypad follows NumLock with Shift inverting it, Alt with keypad
// digits enters a character by its number, AltGr types its character, the toggles and Ins show in the
// shift state, Ctrl+Break breaks. Keys the BIOS buffer cannot take yet (a burst faster than the program
// reads) wait here and go in as it takes keys; only when these wait too is a key dropped with the bell,
// as the PC's full buffer did.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/pc/machine.h"

namespace screen {

class KeyInput {
public:
    // SDL_KEYDOWN (repeats included), SDL_KEYUP, and the SDL_TEXTINPUT that follows its key's SDL_KEYDOWN.
    void key_down(pc::Machine& m, const SDL_Keysym& key, bool repeat = false);
    void key_up(pc::Machine& m, const SDL_Keysym& key);
    void text(pc::Machine& m, const char* utf8);
    // After a run of events: a key press still waiting for its text got none.
    void flush(pc::Machine& m);
    // The toggles as the keyboard's lights show them (at start, and when the window gets the focus).
    void sync_locks(pc::Machine& m, uint16_t mods);

    // Puts waiting keys into the BIOS buffer while it has room; whether keys still wait.
    bool deliver(pc::Machine& m);

    // Keys that may wait here beyond the BIOS buffer's 15.
    static constexpr std::size_t most_waiting = 15;

private:
    struct Pending {
        uint8_t scan;
        uint8_t shift;    // the shift state of the press
        SDL_Keycode sym;  // what the key types unshifted in the layout
        bool altgr;       // Alt held by the right Alt key: the text tells AltGr typing from Alt
    };

    void add(pc::Machine& m, uint16_t key);
    void set_shift(pc::Machine& m, uint16_t mods);

    std::deque<uint16_t> waiting_;
    std::optional<Pending> pending_;  // a key that types a character, waiting for its text
    bool swallow_text_ = false;       // the text of the last key press belongs to a key taken as itself
    bool insert_on_ = false;
    bool alt_entry_ = false;          // keypad digits typed with Alt held
    unsigned alt_number_ = 0;
    uint8_t shift_ = 0;
};

}  // namespace screen
