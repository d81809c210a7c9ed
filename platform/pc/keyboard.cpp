#include "platform/pc/keyboard.h"

#include <array>
#include <cctype>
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

struct NamedKey {
    std::string_view name;
    uint16_t plain, shift, ctrl, alt;  // 0: that combination gives no key
};

// Keys with a name. Grey keys give character 0 and their scan code, as the BIOS of the PC/AT does.
constexpr NamedKey named_keys[] = {
    {"esc", 0x011B, 0x011B, 0x011B, 0},
    {"enter", 0x1C0D, 0x1C0D, 0x1C0A, 0},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0},
    {"tab", 0x0F09, 0x0F00, 0, 0},
    {"space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"home", 0x4700, 0x4700, 0x7700, 0},
    {"up", 0x4800, 0x4800, 0x8D00, 0},
    {"pgup", 0x4900, 0x4900, 0x8400, 0},
    {"left", 0x4B00, 0x4B00, 0x7300, 0},
    {"right", 0x4D00, 0x4D00, 0x7400, 0},
    {"end", 0x4F00, 0x4F00, 0x7500, 0},
    {"down", 0x5000, 0x5000, 0x9100, 0},
    {"pgdn", 0x5100, 0x5100, 0x7600, 0},
    {"ins", 0x5200, 0x5200, 0x9200, 0},
    {"del", 0x5300, 0x5300, 0x9300, 0},
    {"f11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"f12", 0x8600, 0x8800, 0x8A00, 0x8C00},
};

constexpr std::pair<std::string_view, std::string_view> aliases[] = {
    {"escape", "esc"}, {"return", "enter"}, {"pageup", "pgup"},   {"pagedown", "pgdn"},
    {"insert", "ins"}, {"delete", "del"},   {"bs", "backspace"},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

enum Modifier { plain, shift, ctrl, alt };

std::optional<uint16_t> function_key(int n, Modifier mod) {
    static constexpr uint8_t base[] = {59, 84, 94, 104};  // F1 plain, Shift, Ctrl, Alt
    return key_word(static_cast<uint8_t>(base[mod] + n - 1), 0);
}

std::optional<uint16_t> character_key(unsigned char c, Modifier mod) {
    if (c < 32 || c > 126) return std::nullopt;
    const uint8_t scan = ascii_scan[c - 32];
    switch (mod) {
        case plain: return key_word(scan, c);
        case shift: return key_word(scan, static_cast<uint8_t>(std::toupper(c)));
        case ctrl:
            if (std::isalpha(c)) return key_word(scan, static_cast<uint8_t>(std::toupper(c) & 0x1F));
            return std::nullopt;
        case alt:
            if (std::isalpha(c)) return key_word(scan, 0);
            if (c >= '1' && c <= '9') return key_word(static_cast<uint8_t>(120 + c - '1'), 0);
            if (c == '0') return key_word(129, 0);
            if (c == '-') return key_word(130, 0);
            if (c == '=') return key_word(131, 0);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool push_key(Machine& m, uint16_t key, bool bell_when_full) {
    MachineLock lock(m);
    KeyboardState& k = m.keyboard;
    const uint8_t next = static_cast<uint8_t>((k.tail + 1) % keyboard_buffer_size);
    if (next == k.head) {
        if (bell_when_full) ++k.bell_count;
        return false;
    }
    k.buffer[k.tail] = key;
    k.tail = next;
    m.host.empty_polls = 0;
    m.host.idle_waiting = 0;
    return true;
}

void set_shift_state(Machine& m, uint8_t flags) {
    MachineLock lock(m);
    m.keyboard.shift_flags = flags;
}

void ring_bell(Machine& m) {
    MachineLock lock(m);
    ++m.keyboard.bell_count;
}

std::optional<uint16_t> key_by_name(std::string_view name) {
    std::string rest = lower(name);
    Modifier mod = plain;
    for (const auto& [prefix, m] : {std::pair{std::string_view("shift+"), shift}, std::pair{std::string_view("ctrl+"), ctrl},
                                    std::pair{std::string_view("alt+"), alt}}) {
        if (rest.size() > prefix.size() && rest.starts_with(prefix)) {
            mod = m;
            rest = rest.substr(prefix.size());
            break;
        }
    }
    if (name.size() == 1) return character_key(static_cast<unsigned char>(name[0]), plain);
    if (rest.size() == 1) return character_key(static_cast<unsigned char>(rest[0]), mod);
    for (const auto& [alias, real] : aliases)
        if (rest == alias) rest = real;
    if (rest.size() >= 2 && rest[0] == 'f' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        const int n = std::stoi(rest.substr(1, 2));
        if (rest.size() <= 3 && n >= 1 && n <= 10 && rest.substr(1) == std::to_string(n)) return function_key(n, mod);
    }
    for (const NamedKey& k : named_keys) {
        if (k.name != rest) continue;
        const uint16_t code = mod == plain ? k.plain : mod == shift ? k.shift : mod == ctrl ? k.ctrl : k.alt;
        if (code == 0) return std::nullopt;
        return code;
    }
    return std::nullopt;
}

uint16_t key_for_char(unsigned char c) {
    if (c >= 32 && c <= 126) return key_word(ascii_scan[c - 32], c);
    if (c == '\r' || c == '\n') return 0x1C0D;
    if (c == '\t') return 0x0F09;
    if (c == 8) return 0x0E08;
    if (c == 27) return 0x011B;
    return key_word(0, c);
}

}  // namespace pc

namespace bios {

namespace {

int pending_scan_code = -1;  // getch's second code of an extended key

// Takes the first waiting key, if any, and tells whether there was one.
bool take_key(bool remove, uint16_t& key) {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    pc::KeyboardState& k = m.keyboard;
    if (k.head == k.tail) return false;
    key = k.buffer[k.head];
    if (remove) k.head = static_cast<uint8_t>((k.head + 1) % pc::keyboard_buffer_size);
    return true;
}

bool test_for_key(pc::PollKind when_empty) {
    uint16_t key = 0;
    const bool waiting = pending_scan_code >= 0 || take_key(false, key);
    pc::poll_point(waiting ? pc::PollKind::key_hit : when_empty);
    return waiting;
}

}  // namespace

bool key_waiting() { return test_for_key(pc::PollKind::key_empty); }

bool key_waiting_at_work() { return test_for_key(pc::PollKind::key_at_work); }

uint16_t read_key() {
    uint16_t key = 0;
    while (!take_key(true, key)) pc::poll_point(pc::PollKind::key_empty);
    pc::poll_point(pc::PollKind::key_hit);
    return key;
}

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
    pending_scan_code = -1;
}

uint8_t shift_state() {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    return m.keyboard.shift_flags;
}

}  // namespace bios
