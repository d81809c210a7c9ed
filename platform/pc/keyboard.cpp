/*
 * Maps keys to BIOS key words, scan code in the high byte and character in the low byte, and
 * passes them through a ring buffer in the shared machine. bios_key, key_by_name and key_for_char
 * build a word, and push_key queues it. On the reading side take_key fetches words for the bios
 * functions, which report to poll_point whether a key was found. The buffer and the shift flags
 * are used here under MachineLock; pending_scan_code belongs to the process, and the mapping
 * functions need no lock because their tables are constant.
 */
#include "platform/pc/keyboard.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "platform/pc/poll.h"

namespace pc {

namespace {

// US-keyboard scan codes of the printable ASCII characters 32 to 126.
constexpr std::array<uint8_t, 95> ascii_scan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 0-9 :;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // @A-O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z [\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // `a-o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // p-z {|}~
};

// What the BIOS stores for the keys, by scan code, in the plain, Shift, Ctrl and Alt states; 0 for
// nothing. Keys that type characters give the US keyboard's in the plain and Shift states.
struct KeyWords {
    uint16_t plain, shift, ctrl, alt;
    bool types;  // a letter, digit or punctuation key: the layout's character replaces the US one
};

// The scan code of F12, the last entry. The table is indexed by scan code directly, so bios_key
// and key_types_character check against this bound first.
constexpr uint8_t last_scan = 0x58;

// Builds the table while compiling. Scan codes not set here stay all zero, which bios_key reports
// as no key; the keypad's digit and cursor keys are among them, as pad_keys handles those.
constexpr std::array<KeyWords, last_scan + 1> make_key_table() {
    std::array<KeyWords, last_scan + 1> t{};
    auto row = [&t](uint8_t scan, char plain, char shift, uint16_t ctrl, uint16_t alt) {
        t[scan] = {key_word(scan, static_cast<uint8_t>(plain)), key_word(scan, static_cast<uint8_t>(shift)), ctrl, alt, true};
    };
    // The digit row: Alt gives 78h to 83h; Ctrl only where a control character lies (2: NUL, 6: RS, -: US).
    constexpr char digits[] = "1234567890-=", shifted[] = "!@#$%^&*()_+";
    // Scan codes 02h to 0Dh: '1' is scan 02h with Alt word 7800h, '=' is scan 0Dh with Alt word
    // 8300h.
    for (uint8_t i = 0; i < 12; ++i)
        row(static_cast<uint8_t>(2 + i), digits[i], shifted[i], 0, key_word(static_cast<uint8_t>(0x78 + i), 0));
    // These three must follow the loop, which sets the Ctrl word of the whole row to 0.
    t[0x03].ctrl = 0x0300;
    t[0x07].ctrl = 0x071E;
    t[0x0C].ctrl = 0x0C1F;
    // Letters: Ctrl gives the control character, Alt the scan code alone.
    constexpr struct {
        uint8_t first_scan;
        const char* letters;
    } letter_rows[] = {{0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"}, {0x2C, "zxcvbnm"}};
    for (const auto& r : letter_rows) {
        for (uint8_t i = 0; r.letters[i]; ++i) {
            const uint8_t scan = static_cast<uint8_t>(r.first_scan + i);
            const char c = r.letters[i];
            // For 'q', scan 10h: plain 1071h, Shift 1051h (the capital lies 32 lower), Ctrl 1011h
            // (the low five bits of 71h), Alt 1000h.
            row(scan, c, static_cast<char>(c - 32), key_word(scan, static_cast<uint8_t>(c & 0x1F)), key_word(scan, 0));
        }
    }
    row(0x1A, '[', '{', 0x1A1B, 0);
    row(0x1B, ']', '}', 0x1B1D, 0);
    row(0x27, ';', ':', 0, 0);
    row(0x28, '\'', '"', 0, 0);
    row(0x29, '`', '~', 0, 0);
    row(0x2B, '\\', '|', 0x2B1C, 0);
    row(0x33, ',', '<', 0, 0);
    row(0x34, '.', '>', 0, 0);
    row(0x35, '/', '?', 0, 0);
    row(0x56, '\\', '|', 0, 0);  // the key beside the left Shift of the 102-key keyboard
    // Keys that are themselves whatever the layout.
    t[0x01] = {0x011B, 0x011B, 0x011B, 0, false};
    t[0x0E] = {0x0E08, 0x0E08, 0x0E7F, 0, false};
    t[0x0F] = {0x0F09, 0x0F00, 0, 0, false};
    t[0x1C] = {0x1C0D, 0x1C0D, 0x1C0A, 0, false};
    t[0x37] = {0x372A, 0x372A, 0, 0, false};  // keypad *
    t[0x39] = {0x3920, 0x3920, 0x3920, 0x3920, false};
    // Keypad - and + lie within the pad's scan range but are kept here, since pad_key gives
    // nullptr for them.
    t[0x4A] = {0x4A2D, 0x4A2D, 0, 0, false};  // keypad -
    t[0x4E] = {0x4E2B, 0x4E2B, 0, 0, false};  // keypad +
    for (uint8_t i = 0; i < 10; ++i) {        // F1 to F10
        const uint8_t scan = static_cast<uint8_t>(0x3B + i);
        // Each state has its own run of ten codes: F10 gives 4400h plain, 5D00h with Shift, 6700h
        // with Ctrl and 7100h with Alt.
        t[scan] = {key_word(scan, 0), key_word(static_cast<uint8_t>(0x54 + i), 0),
                   key_word(static_cast<uint8_t>(0x5E + i), 0), key_word(static_cast<uint8_t>(0x68 + i), 0), false};
    }
    t[0x57] = {0x8500, 0x8700, 0x8900, 0x8B00, false};  // F11
    t[0x58] = {0x8600, 0x8800, 0x8A00, 0x8C00, false};  // F12
    return t;
}

constexpr std::array<KeyWords, last_scan + 1> key_table = make_key_table();

// The keypad's keys 47h to 53h but - and + (4Ah, 4Eh): the digit they type, their cursor word and their
// Ctrl word. The grey cursor block sends the same scan codes.
struct PadKey {
    uint8_t digit;  // 0 for - and +
    uint16_t cursor, ctrl;
};
constexpr uint8_t first_pad_scan = 0x47, last_pad_scan = 0x53;
// Indexed by scan code minus first_pad_scan, so all 13 codes need an entry in order, the
// placeholders for 4Ah and 4Eh included.
constexpr PadKey pad_keys[] = {
    {'7', 0x4700, 0x7700}, {'8', 0x4800, 0x8D00}, {'9', 0x4900, 0x8400}, {0, 0, 0},
    {'4', 0x4B00, 0x7300}, {'5', 0, 0},           {'6', 0x4D00, 0x7400}, {0, 0, 0},
    {'1', 0x4F00, 0x7500}, {'2', 0x5000, 0x9100}, {'3', 0x5100, 0x7600}, {'0', 0x5200, 0x9200},
    {'.', 0x5300, 0x9300},
};

const PadKey* pad_key(uint8_t scan) {
    if (scan < first_pad_scan || scan > last_pad_scan) return nullptr;
    const PadKey& k = pad_keys[scan - first_pad_scan];
    // The digit is a character, so the key '0' holds 30h and is not mistaken for the 0 of a
    // placeholder.
    return k.digit ? &k : nullptr;
}

// Keys with a name, by scan code; the cursor keys as the grey block's.
struct NamedKey {
    std::string_view name;
    uint8_t scan;
    bool grey;
};
// Names are in lower case, as key_by_name lowers its input before comparing. The cursor keys are
// marked grey so that Shift does not turn them into digits.
constexpr NamedKey named_keys[] = {
    {"esc", 0x01, false},   {"enter", 0x1C, false}, {"backspace", 0x0E, false}, {"tab", 0x0F, false},
    {"space", 0x39, false}, {"home", 0x47, true},   {"up", 0x48, true},         {"pgup", 0x49, true},
    {"left", 0x4B, true},   {"right", 0x4D, true},  {"end", 0x4F, true},        {"down", 0x50, true},
    {"pgdn", 0x51, true},   {"ins", 0x52, true},    {"del", 0x53, true},        {"f11", 0x57, false},
    {"f12", 0x58, false},
};

constexpr std::pair<std::string_view, std::string_view> aliases[] = {
    {"escape", "esc"}, {"return", "enter"}, {"pageup", "pgup"},   {"pagedown", "pgdn"},
    {"insert", "ins"}, {"delete", "del"},   {"bs", "backspace"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes from 80h up would give where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum Modifier { plain, shift, ctrl, alt };

// Indexed by Modifier, so the order must match the enum.
constexpr uint8_t modifier_flags[] = {0, shift_left, shift_ctrl, shift_alt};

// Plain and Shift put the character itself into the word and take only the scan code from
// ascii_scan: 'A' gives 1E41h. Ctrl and Alt go through bios_key, where the word depends on the key
// alone: Ctrl with 'a' gives 1E01h, and a key without such a word gives nothing.
std::optional<uint16_t> character_key(unsigned char c, Modifier mod) {
    if (c < 32 || c > 126) return std::nullopt;
    const uint8_t scan = ascii_scan[c - 32];
    switch (mod) {
        case plain: return key_word(scan, c);
        case shift: return key_word(scan, static_cast<uint8_t>(std::toupper(c)));
        case ctrl:
        case alt: return bios_key(scan, modifier_flags[mod]);
    }
    return std::nullopt;
}

}  // namespace

bool push_key(Machine& m, uint16_t key, bool bell_when_full) {
    MachineLock lock(m);
    KeyboardState& k = m.keyboard;
    // One slot always stays free, because head equal to tail means empty. The buffer therefore
    // holds keyboard_buffer_size - 1 keys, and a key arriving when it is full is dropped.
    const uint8_t next = static_cast<uint8_t>((k.tail + 1) % keyboard_buffer_size);
    if (next == k.head) {
        if (bell_when_full) ++k.bell_count;
        return false;
    }
    k.buffer[k.tail] = key;
    k.tail = next;
    // A new key ends the idle state; both counters are reset under the same lock that queued the
    // key.
    m.host.empty_polls = 0;
    m.host.idle_waiting = 0;
    return true;
}

// Replaces the whole flag byte. Words already queued are unaffected, since the shift state went
// into them when they were built.
void set_shift_state(Machine& m, uint8_t flags) {
    MachineLock lock(m);
    m.keyboard.shift_flags = flags;
}

void ring_bell(Machine& m) {
    MachineLock lock(m);
    ++m.keyboard.bell_count;
}

// Accepts one modifier prefix at most, then a single character, an alias, F1 to F10 or an entry of
// named_keys. An unknown name gives no value.
std::optional<uint16_t> key_by_name(std::string_view name) {
    std::string rest = lower(name);
    Modifier mod = plain;
    for (const auto& [prefix, m] : {std::pair{std::string_view("shift+"), shift}, std::pair{std::string_view("ctrl+"), ctrl},
                                    std::pair{std::string_view("alt+"), alt}}) {
        // The strict size test leaves a bare prefix such as "ctrl+" unsplit, so at least one
        // character remains after the prefix is cut off.
        if (rest.size() > prefix.size() && rest.starts_with(prefix)) {
            mod = m;
            rest = rest.substr(prefix.size());
            break;
        }
    }
    // A single character is taken from name, not from the lowered copy, so that "A" and "a" stay
    // different keys. After a prefix the case is lost: "ctrl+A" equals "ctrl+a".
    if (name.size() == 1) return character_key(static_cast<unsigned char>(name[0]), plain);
    if (rest.size() == 1) return character_key(static_cast<unsigned char>(rest[0]), mod);
    for (const auto& [alias, real] : aliases)
        if (rest == alias) rest = real;
    if (rest.size() >= 2 && rest[0] == 'f' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        const int n = std::stoi(rest.substr(1, 2));
        // Comparing with to_string refuses forms such as "f01" or "f1x", where stoi still yields
        // 1. "f10" gives scan 44h; "f11" and "f12" fail the range test and are found in
        // named_keys.
        if (rest.size() <= 3 && n >= 1 && n <= 10 && rest.substr(1) == std::to_string(n))
            return bios_key(static_cast<uint8_t>(0x3B + n - 1), modifier_flags[mod]);
    }
    for (const NamedKey& k : named_keys)
        if (k.name == rest) return bios_key(k.scan, modifier_flags[mod], k.grey);
    return std::nullopt;
}

// Gives the word for a scan code under the shift flags, or no value when the key produces nothing
// in that state. Alt wins over Ctrl, and Ctrl over Shift.
std::optional<uint16_t> bios_key(uint8_t scan, uint8_t shift, bool grey, uint8_t character) {
    const bool ctrl = shift & shift_ctrl, alt = shift & shift_alt, shifted = shift & (shift_left | shift_right);
    if (const PadKey* pad = pad_key(scan)) {
        if (alt) return std::nullopt;  // Alt and the keypad's digits enter a character by its number
        // NumLock and Shift cancel each other: scan 47h gives 4737h, the digit 7, with just one of
        // them and 4700h, Home, with both or neither. A grey key ignores both. The middle key 5
        // has no cursor or Ctrl word, so there it gives no value.
        const uint16_t word = ctrl ? pad->ctrl
                              : !grey && ((shift & shift_num_lock) != 0) != shifted ? key_word(scan, pad->digit)
                                                                                   : pad->cursor;
        return word ? std::optional<uint16_t>(word) : std::nullopt;
    }
    if (scan > last_scan) return std::nullopt;
    // The keypad's / shares scan code 35h with the main / key, so it must be caught before the
    // table lookup, which would give '?' with Shift.
    if (grey && scan == 0x35) return ctrl || alt ? std::nullopt : std::optional<uint16_t>(0x352F);  // keypad /
    const KeyWords& k = key_table[scan];
    const uint16_t word = alt ? k.alt : ctrl ? k.ctrl : shifted ? k.shift : k.plain;
    if (word == 0) return std::nullopt;
    // The layout's character replaces only the low byte: scan 10h with character A9h gives 10A9h.
    // Ctrl and Alt words stay those of the US key, so such combinations work under any layout.
    if (!alt && !ctrl && k.types && character != 0) return key_word(scan, character);
    return word;
}

bool key_types_character(uint8_t scan) { return scan <= last_scan && key_table[scan].types; }

int keypad_digit(uint8_t scan) {
    const PadKey* pad = pad_key(scan);
    // The pad's '.' key also has a digit field but is no number, hence the range test; it gives -1
    // like a key outside the pad.
    return pad && pad->digit >= '0' && pad->digit <= '9' ? pad->digit - '0' : -1;
}

void control_break(Machine& m) {
    {
        MachineLock lock(m);
        // Moving head to tail discards the waiting keys. The word 0000h is pushed after this block
        // has released the lock, as push_key takes it itself.
        m.keyboard.head = m.keyboard.tail;
        m.keyboard.break_flag = 0x80;
    }
    push_key(m, 0x0000);
}

uint16_t key_for_char(unsigned char c) {
    if (c >= 32 && c <= 126) return key_word(ascii_scan[c - 32], c);
    if (c == '\r' || c == '\n') return 0x1C0D;
    if (c == '\t') return 0x0F09;
    if (c == 8) return 0x0E08;
    if (c == 27) return 0x011B;
    // Characters without a key in ascii_scan get scan code 0: 80h gives 0080h.
    return key_word(0, c);
}

}  // namespace pc

namespace bios {

namespace {

// Holds -1 when nothing is pending. 0 is a real value, left by the 0000h word of control_break, so
// tests must use >= 0.
int pending_scan_code = -1;  // getch's second code of an extended key

// Takes the first waiting key, if any, and tells whether there was one.
bool take_key(bool remove, uint16_t& key) {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    pc::KeyboardState& k = m.keyboard;
    if (k.head == k.tail) return false;
    // The caller's key is written only when there is one; on an empty buffer it keeps its value.
    key = k.buffer[k.head];
    if (remove) k.head = static_cast<uint8_t>((k.head + 1) % pc::keyboard_buffer_size);
    return true;
}

bool test_for_key(pc::PollKind when_empty) {
    uint16_t key = 0;
    // A pending second code counts as a waiting key, and the buffer is then not looked at.
    // take_key has released the lock before poll_point is called.
    const bool waiting = pending_scan_code >= 0 || take_key(false, key);
    pc::poll_point(waiting ? pc::PollKind::key_hit : when_empty);
    return waiting;
}

}  // namespace

bool key_waiting() { return test_for_key(pc::PollKind::key_empty); }

// Differs from key_waiting only in the kind it reports when no key is found.
bool key_waiting_at_work() { return test_for_key(pc::PollKind::key_at_work); }

uint16_t read_key() {
    uint16_t key = 0;
    while (!take_key(true, key)) pc::poll_point(pc::PollKind::key_empty);
    // Reached only with a key in hand, so each successful read reports one key_hit after the
    // key_empty polls of the wait.
    pc::poll_point(pc::PollKind::key_hit);
    return key;
}

// Delivers an extended key in two calls: F1, word 3B00h, gives 0 first and 3Bh on the next call,
// which returns without reading the buffer.
int getch() {
    if (pending_scan_code >= 0) {
        const int code = pending_scan_code;
        pending_scan_code = -1;
        return code;
    }
    const uint16_t key = read_key();
    const int character = key & 0xFF;
    if (character == 0) pending_scan_code = key >> 8;
    return character;
}

void flush_keyboard() {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    m.keyboard.head = m.keyboard.tail;
    // Without this, the second half of an extended key read before the flush would still come out
    // of the next getch.
    pending_scan_code = -1;
}

uint8_t shift_state() {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    return m.keyboard.shift_flags;
}

}  // namespace bios
