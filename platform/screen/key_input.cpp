#include "platform/screen/key_input.h"

#include <array>
#include <string>

#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace screen {

namespace {

// The PC keyboard's scan codes (set 1) of SDL's physical keys; grey marks the keys of the cursor block
// and the grey keypad / and Enter, which share their scan codes with keypad keys.
struct PcKey {
    uint8_t scan = 0;
    bool grey = false;
};

constexpr std::array<PcKey, SDL_NUM_SCANCODES> make_pc_keys() {
    std::array<PcKey, SDL_NUM_SCANCODES> k{};
    constexpr uint8_t letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                     0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) k[SDL_SCANCODE_A + i].scan = letters[i];
    for (int i = 0; i < 9; ++i) k[SDL_SCANCODE_1 + i].scan = static_cast<uint8_t>(0x02 + i);
    k[SDL_SCANCODE_0].scan = 0x0B;
    for (int i = 0; i < 10; ++i) k[SDL_SCANCODE_F1 + i].scan = static_cast<uint8_t>(0x3B + i);
    k[SDL_SCANCODE_F11].scan = 0x57;
    k[SDL_SCANCODE_F12].scan = 0x58;
    const std::pair<SDL_Scancode, uint8_t> main_block[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},     {SDL_SCANCODE_MINUS, 0x0C},        {SDL_SCANCODE_EQUALS, 0x0D},
        {SDL_SCANCODE_BACKSPACE, 0x0E},  {SDL_SCANCODE_TAB, 0x0F},          {SDL_SCANCODE_LEFTBRACKET, 0x1A},
        {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},     {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_SEMICOLON, 0x27},  {SDL_SCANCODE_APOSTROPHE, 0x28},   {SDL_SCANCODE_GRAVE, 0x29},
        {SDL_SCANCODE_LSHIFT, 0x2A},     {SDL_SCANCODE_BACKSLASH, 0x2B},    {SDL_SCANCODE_NONUSHASH, 0x2B},
        {SDL_SCANCODE_COMMA, 0x33},      {SDL_SCANCODE_PERIOD, 0x34},       {SDL_SCANCODE_SLASH, 0x35},
        {SDL_SCANCODE_RSHIFT, 0x36},     {SDL_SCANCODE_KP_MULTIPLY, 0x37},  {SDL_SCANCODE_LALT, 0x38},
        {SDL_SCANCODE_SPACE, 0x39},      {SDL_SCANCODE_CAPSLOCK, 0x3A},     {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
        {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47},         {SDL_SCANCODE_KP_8, 0x48},
        {SDL_SCANCODE_KP_9, 0x49},       {SDL_SCANCODE_KP_MINUS, 0x4A},     {SDL_SCANCODE_KP_4, 0x4B},
        {SDL_SCANCODE_KP_5, 0x4C},       {SDL_SCANCODE_KP_6, 0x4D},         {SDL_SCANCODE_KP_PLUS, 0x4E},
        {SDL_SCANCODE_KP_1, 0x4F},       {SDL_SCANCODE_KP_2, 0x50},         {SDL_SCANCODE_KP_3, 0x51},
        {SDL_SCANCODE_KP_0, 0x52},       {SDL_SCANCODE_KP_PERIOD, 0x53},    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    };
    for (const auto& [sdl, scan] : main_block) k[sdl].scan = scan;
    const std::pair<SDL_Scancode, uint8_t> grey_keys[] = {
        {SDL_SCANCODE_HOME, 0x47},   {SDL_SCANCODE_UP, 0x48},       {SDL_SCANCODE_PAGEUP, 0x49},
        {SDL_SCANCODE_LEFT, 0x4B},   {SDL_SCANCODE_RIGHT, 0x4D},    {SDL_SCANCODE_END, 0x4F},
        {SDL_SCANCODE_DOWN, 0x50},   {SDL_SCANCODE_PAGEDOWN, 0x51}, {SDL_SCANCODE_INSERT, 0x52},
        {SDL_SCANCODE_DELETE, 0x53}, {SDL_SCANCODE_KP_DIVIDE, 0x35}, {SDL_SCANCODE_KP_ENTER, 0x1C},
        {SDL_SCANCODE_RCTRL, 0x1D},  {SDL_SCANCODE_RALT, 0x38},
    };
    for (const auto& [sdl, scan] : grey_keys) k[sdl] = {scan, true};
    return k;
}

constexpr std::array<PcKey, SDL_NUM_SCANCODES> pc_keys = make_pc_keys();

constexpr uint8_t scan_ctrl = 0x1D, scan_left_shift = 0x2A, scan_right_shift = 0x36, scan_alt = 0x38,
                  scan_caps_lock = 0x3A, scan_num_lock = 0x45, scan_scroll_lock = 0x46;

bool modifier_or_toggle(uint8_t scan) {
    return scan == scan_ctrl || scan == scan_left_shift || scan == scan_right_shift || scan == scan_alt ||
           scan == scan_caps_lock || scan == scan_num_lock || scan == scan_scroll_lock;
}

// The first character of a UTF-8 text, letters in lower case (Latin and Cyrillic), to tell the key's own
// character from another one AltGr gives.
char32_t first_lower(const char* utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    char32_t c = s[0];
    if (c >= 0xC0 && c < 0xE0 && s[1]) c = (c & 0x1F) << 6 | (s[1] & 0x3F);
    else if (c >= 0xE0 && c < 0xF0 && s[1] && s[2]) c = (c & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F);
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А-Я
    if (c == 0x401) return 0x451;                   // Ё
    return c;
}

}  // namespace

void KeyInput::set_shift(pc::Machine& m, uint16_t mods) {
    uint8_t f = 0;
    if (mods & KMOD_RSHIFT) f |= pc::shift_right;
    if (mods & KMOD_LSHIFT) f |= pc::shift_left;
    if (mods & KMOD_CTRL) f |= pc::shift_ctrl;
    if (mods & (KMOD_ALT | KMOD_MODE)) f |= pc::shift_alt;
    if (mods & KMOD_SCROLL) f |= pc::shift_scroll_lock;
    if (mods & KMOD_NUM) f |= pc::shift_num_lock;
    if (mods & KMOD_CAPS) f |= pc::shift_caps_lock;
    if (insert_on_) f |= pc::shift_insert;
    shift_ = f;
    pc::set_shift_state(m, f);
}

void KeyInput::sync_locks(pc::Machine& m, uint16_t mods) { set_shift(m, mods); }

void KeyInput::key_down(pc::Machine& m, const SDL_Keysym& key, bool repeat) {
    flush(m);
    set_shift(m, key.mod);
    swallow_text_ = true;  // whatever text this press brings is its own
    const PcKey pc_key = key.scancode < SDL_NUM_SCANCODES ? pc_keys[key.scancode] : PcKey{};
    const bool ctrl = key.mod & KMOD_CTRL, alt = key.mod & (KMOD_ALT | KMOD_MODE);
    if (key.scancode == SDL_SCANCODE_PAUSE || (pc_key.scan == scan_scroll_lock && ctrl)) {
        if (ctrl) {  // Ctrl+Break (on the old keyboard Ctrl+ScrollLock)
            waiting_.clear();
            pc::control_break(m);
        }
        return;
    }
    if (pc_key.scan == 0) return;
    if (pc_key.scan == scan_alt && !repeat) {
        alt_entry_ = false;
        alt_number_ = 0;
    }
    if (modifier_or_toggle(pc_key.scan)) return;

    const int digit = pc_key.grey ? -1 : pc::keypad_digit(pc_key.scan);
    if (alt && !ctrl && digit >= 0) {
        alt_entry_ = true;
        alt_number_ = alt_number_ * 10 + static_cast<unsigned>(digit);
        return;
    }
    alt_entry_ = false;
    alt_number_ = 0;
    if (pc::key_types_character(pc_key.scan) && !ctrl) {
        // Its character comes with the text that follows; with Alt held by the right key (AltGr) only a
        // text other than the key's own character makes it typing.
        const bool altgr = alt && (key.mod & (KMOD_RALT | KMOD_MODE)) && !(key.mod & KMOD_LALT);
        if (!alt || altgr) {
            pending_ = Pending{pc_key.scan, shift_, key.sym, altgr};
            swallow_text_ = false;
            return;
        }
    }
    const auto word = pc::bios_key(pc_key.scan, shift_, pc_key.grey);
    if (word == 0x5200 && !ctrl && !alt) {  // Ins as Ins, not the keypad's 0
        insert_on_ = !insert_on_;
        set_shift(m, key.mod);
    }
    if (word) add(m, *word);
}

void KeyInput::key_up(pc::Machine& m, const SDL_Keysym& key) {
    flush(m);
    swallow_text_ = false;
    set_shift(m, key.mod);
    if ((key.scancode == SDL_SCANCODE_LALT || key.scancode == SDL_SCANCODE_RALT) && alt_entry_) {
        if (alt_number_ % 256 != 0) add(m, pc::key_word(0, static_cast<uint8_t>(alt_number_ % 256)));
        alt_entry_ = false;
        alt_number_ = 0;
    }
}

void KeyInput::text(pc::Machine& m, const char* utf8) {
    const std::string cp866_text = cp866::from_utf8(utf8);
    if (pending_) {
        const Pending p = *pending_;
        pending_.reset();
        swallow_text_ = true;
        if (p.altgr && first_lower(utf8) == static_cast<char32_t>(p.sym)) {
            // The right Alt typed nothing of its own: an Alt combination.
            if (const auto word = pc::bios_key(p.scan, p.shift)) add(m, *word);
            return;
        }
        for (const char c : cp866_text) add(m, pc::key_word(p.scan, static_cast<uint8_t>(c)));
        return;
    }
    if (swallow_text_) {
        swallow_text_ = false;
        return;
    }
    // Text without a key of its own (an input method): as typed on the US keyboard where it can be.
    for (const char c : cp866_text) add(m, pc::key_for_char(static_cast<unsigned char>(c)));
}

void KeyInput::flush(pc::Machine& m) {
    if (!pending_) return;
    const Pending p = *pending_;
    pending_.reset();
    // No text came: with Alt held an Alt combination; without, a key that types nothing now (a dead key).
    if (p.altgr)
        if (const auto word = pc::bios_key(p.scan, p.shift)) add(m, *word);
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
