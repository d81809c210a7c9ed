#include "platform/screen/key_input.h"

#include <string>

#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace screen {

namespace {

// The key name of a key press that text input does not cover (function keys, grey keys, Ctrl and Alt
// combinations), for pc::key_by_name; empty for keys typed as text.
std::string key_name(const SDL_Keysym& k) {
    const bool ctrl = k.mod & KMOD_CTRL, alt = k.mod & KMOD_ALT, shift = k.mod & KMOD_SHIFT;
    const std::string prefix = alt ? "Alt+" : ctrl ? "Ctrl+" : shift ? "Shift+" : "";
    std::string base;
    if (k.sym >= SDLK_F1 && k.sym <= SDLK_F12) base.append("F").append(std::to_string(k.sym - SDLK_F1 + 1));
    switch (k.sym) {
        case SDLK_UP: base = "Up"; break;
        case SDLK_DOWN: base = "Down"; break;
        case SDLK_LEFT: base = "Left"; break;
        case SDLK_RIGHT: base = "Right"; break;
        case SDLK_HOME: base = "Home"; break;
        case SDLK_END: base = "End"; break;
        case SDLK_PAGEUP: base = "PgUp"; break;
        case SDLK_PAGEDOWN: base = "PgDn"; break;
        case SDLK_INSERT: base = "Ins"; break;
        case SDLK_DELETE: base = "Del"; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: base = "Enter"; break;
        case SDLK_ESCAPE: base = "Esc"; break;
        case SDLK_BACKSPACE: base = "Backspace"; break;
        case SDLK_TAB: base = "Tab"; break;
        default: break;
    }
    if (base.empty() && (ctrl || alt)) {
        // Letters and digits by their place on the keyboard, whatever the layout.
        if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z)
            base = std::string(1, static_cast<char>('a' + (k.scancode - SDL_SCANCODE_A)));
        else if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
            base = std::string(1, static_cast<char>('1' + (k.scancode - SDL_SCANCODE_1)));
        else if (k.scancode == SDL_SCANCODE_0)
            base = "0";
        else if (k.scancode == SDL_SCANCODE_SPACE)
            base = "Space";
    }
    return base.empty() ? "" : prefix + base;
}

uint8_t shift_flags(uint16_t mods) {
    uint8_t f = 0;
    if (mods & KMOD_RSHIFT) f |= pc::shift_right;
    if (mods & KMOD_LSHIFT) f |= pc::shift_left;
    if (mods & KMOD_CTRL) f |= pc::shift_ctrl;
    if (mods & KMOD_ALT) f |= pc::shift_alt;
    return f;
}

}  // namespace

void KeyInput::key_down(pc::Machine& m, const SDL_Keysym& key) {
    pc::set_shift_state(m, shift_flags(key.mod));
    text_mods_ = key.mod;
    const std::string name = key_name(key);
    if (const auto word = name.empty() ? std::nullopt : pc::key_by_name(name)) add(m, *word);
}

void KeyInput::key_up(pc::Machine& m, const SDL_Keysym& key) { pc::set_shift_state(m, shift_flags(key.mod)); }

void KeyInput::text(pc::Machine& m, const char* utf8) {
    if (text_mods_ & (KMOD_CTRL | KMOD_ALT)) return;  // the key press gave the combination
    for (const char c : cp866::from_utf8(utf8)) add(m, pc::key_for_char(static_cast<unsigned char>(c)));
}

void KeyInput::add(pc::Machine& m, uint16_t key) {
    if (!deliver(m) && pc::push_key(m, key, false)) return;
    if (waiting_.size() >= most_waiting) {
        pc::ring_bell(m);
        return;
    }
    waiting_.push_back(key);
}

bool KeyInput::deliver(pc::Machine& m) {
    while (!waiting_.empty() && pc::push_key(m, waiting_.front(), false)) waiting_.pop_front();
    return !waiting_.empty();
}

}  // namespace screen
