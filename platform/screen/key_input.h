// The window's keyboard: SDL key events turned into BIOS keys, in the order they came. Keys the BIOS
// buffer cannot take yet (a burst faster than the program reads) wait here and go in as it takes keys;
// only when these wait too is a key dropped with the bell, as the PC's full buffer did.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <deque>

#include "platform/pc/machine.h"

namespace screen {

class KeyInput {
public:
    // SDL_KEYDOWN (repeats included), SDL_KEYUP and the SDL_TEXTINPUT that follows its key's SDL_KEYDOWN.
    void key_down(pc::Machine& m, const SDL_Keysym& key);
    void key_up(pc::Machine& m, const SDL_Keysym& key);
    void text(pc::Machine& m, const char* utf8);

    // Puts waiting keys into the BIOS buffer while it has room; whether keys still wait.
    bool deliver(pc::Machine& m);

    // Keys that may wait here beyond the BIOS buffer's 15.
    static constexpr std::size_t most_waiting = 15;

private:
    void add(pc::Machine& m, uint16_t key);

    std::deque<uint16_t> waiting_;
    uint16_t text_mods_ = 0;  // the modifiers of the last key press, for its text
};

}  // namespace screen
