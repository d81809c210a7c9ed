// BIOS keyboard service (int 16h) and the C run time's key reads, over the machine's type-ahead buffer;
// the front ends' side that puts keys in; the names of keys that scripts and the window use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/machine.h"

namespace bios {

// int 16h function 1: a key is waiting (or the second code of an extended key read by getch). A poll.
bool key_waiting();
// The same test for a program at work that peeks at the keyboard now and then (a long computation, scroll
// or search): an empty keyboard counts neither toward the program's going idle nor as a busy wait.
bool key_waiting_at_work();
// int 16h function 0: waits for a key and takes it: scan code in the high byte, character in the low.
uint16_t read_key();
// The run time's getch: the key's character; for an extended key (character 0) first 0, then on the next
// call its scan code (F1 59, Up 72, ...).
int getch();
// Drops every waiting key.
void flush_keyboard();
// int 16h function 2: the shift flags at 0040:0017 (pc::shift_right, shift_left, shift_ctrl, shift_alt).
uint8_t shift_state();

}  // namespace bios

namespace pc {

// Puts a key (scan code << 8 | character) into the buffer. A full buffer drops it and rings the bell,
// unless told not to (a front end that keeps the key until there is room).
bool push_key(Machine& m, uint16_t key, bool bell_when_full = true);
void set_shift_state(Machine& m, uint8_t flags);
// Ctrl+Break: the buffer emptied, the break flag set and the word 0000 put in, as the BIOS does.
void control_break(Machine& m);

// What the BIOS stores for a press of the key with that scan code (as the keyboard sends it, set 1) in
// the shift state given (shift_* bits, toggles included); nullopt when it stores nothing. grey: the key
// of the separate cursor block (or the grey keypad / and Enter), which keeps its cursor meaning whatever
// NumLock says; the keypad's own keys follow NumLock, Shift inverting it. character: what the keyboard's
// layout types with the key (CP866), 0 for the US keyboard's; used for the keys that type characters
// when neither Ctrl nor Alt is held.
std::optional<uint16_t> bios_key(uint8_t scan, uint8_t shift, bool grey = false, uint8_t character = 0);
// Whether the key types a character of the layout (letters, digits and punctuation of the main block).
bool key_types_character(uint8_t scan);
// The keypad's digit of a scan code (7 8 9 / 4 5 6 / 1 2 3 / 0), or -1.
int keypad_digit(uint8_t scan);
// Counts a bell in the machine (the window may sound it).
void ring_bell(Machine& m);

// The BIOS key of a name: "F1", "Enter", "Esc", "Up", "PgDn", "Ctrl+Right", "Alt+X", "Shift+F3", "Ctrl+A",
// "Space", or a single printable ASCII character. Case is not significant. nullopt for an unknown name.
std::optional<uint16_t> key_by_name(std::string_view name);
// The key that types a CP866 character: ASCII with its US-keyboard scan code, others with scan code 0.
uint16_t key_for_char(unsigned char c);

inline constexpr uint16_t key_word(uint8_t scan, uint8_t character) {
    return static_cast<uint16_t>(scan << 8 | character);
}

}  // namespace pc
