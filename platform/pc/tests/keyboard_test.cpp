/*
 * Checks the keyboard buffer from both ends: keys go in through pc::push_key and come out through
 * the BIOS calls. A key is a 16-bit word with the scan code in the high byte and the character in
 * the low one. getch hands out a key without a character in two calls, first 0 and then its second
 * code. The fixture makes a new machine for each test, so no keys are left over.
 */
#include "platform/pc/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override { pc::create_process_machine(); }
};

// What getch gives for a key: its character, or 0 and then the second code.
std::vector<int> getch_sequence(uint16_t key) {
    pc::push_key(pc::machine(), key);
    std::vector<int> codes{bios::getch()};
    // Only a leading 0 announces a second code; after an ordinary character another getch would
    // find no key.
    if (codes[0] == 0) codes.push_back(bios::getch());
    return codes;
}

TEST_F(Keyboard, NamedKeysReadAsTheBiosGivesThem) {
    // Case does not matter in "ctrl+right", but "a" and "A" are different keys. Ctrl with a letter
    // gives its place in the alphabet, so Ctrl+A is 1.
    const struct {
        const char* name;
        std::vector<int> codes;
    } cases[] = {
        {"F1", {0, 59}},         {"F10", {0, 68}},       {"Home", {0, 71}},       {"Up", {0, 72}},
        {"PgUp", {0, 73}},       {"Left", {0, 75}},      {"Right", {0, 77}},      {"End", {0, 79}},
        {"Down", {0, 80}},       {"PgDn", {0, 81}},      {"Ins", {0, 82}},        {"Del", {0, 83}},
        {"Ctrl+Left", {0, 115}}, {"ctrl+right", {0, 116}}, {"Ctrl+Home", {0, 119}}, {"Ctrl+End", {0, 117}},
        {"Shift+F1", {0, 84}},   {"Ctrl+F2", {0, 95}},   {"Alt+F10", {0, 113}},   {"Alt+X", {0, 45}},
        {"Shift+Tab", {0, 15}},  {"F12", {0, 134}},      {"Enter", {13}},         {"Esc", {27}},
        {"Backspace", {8}},      {"Tab", {9}},           {"Space", {32}},         {"Ctrl+A", {1}},
        {"a", {'a'}},            {"A", {'A'}},           {";", {';'}},
    };
    for (const auto& c : cases) {
        const auto key = pc::key_by_name(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(getch_sequence(*key), c.codes) << c.name;
    }
}

TEST_F(Keyboard, UnknownNamesAreRefused) {
    // F0 and F13 lie just outside F1 to F12, "Up2" merely begins with a known name, and CP866 has
    // no é.
    for (const char* name : {"", "F0", "F13", "Ctrl+F13", "Hyper+A", "Alt+Enter", "Ctrl+1", "Up2", "é"})
        EXPECT_FALSE(pc::key_by_name(name)) << name;
}

TEST_F(Keyboard, ReadKeyGivesScanCodeAndCharacter) {
    pc::push_key(pc::machine(), pc::key_for_char('a'));
    pc::push_key(pc::machine(), pc::key_for_char(0x86));  // Cyrillic Ж in CP866
    // 0x1E is the scan code of the A key and 0x61 the character; the Cyrillic letter comes with
    // scan code 0.
    EXPECT_EQ(bios::read_key(), 0x1E61);
    EXPECT_EQ(bios::read_key(), 0x0086);
}

TEST_F(Keyboard, FullBufferRingsTheBellAndDropsTheKey) {
    pc::Machine& m = pc::machine();
    // Fifteen keys, 'a' to 'o', fit; the sixteenth is refused and rings the bell once.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::push_key(m, pc::key_for_char(static_cast<unsigned char>('a' + i))));
    EXPECT_FALSE(pc::push_key(m, pc::key_for_char('z')));
    EXPECT_EQ(m.keyboard.bell_count, 1u);
    // The keys come out in the order they went in, and the refused 'z' has overwritten none.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(bios::getch(), 'a' + i);
    EXPECT_FALSE(bios::key_waiting());
    // Once read, the buffer takes keys again, also across its wrap-around.
    EXPECT_TRUE(pc::push_key(m, pc::key_for_char('q')));
    EXPECT_EQ(bios::getch(), 'q');
}

TEST_F(Keyboard, PendingSecondCodeCountsAsWaitingAndFlushDropsIt) {
    pc::Machine& m = pc::machine();
    pc::push_key(m, *pc::key_by_name("F5"));
    // F5 is now half read: its second code, 63, is still owed. Were it to survive the flush, the
    // next getch would return it as the character '?'.
    EXPECT_EQ(bios::getch(), 0);
    EXPECT_TRUE(bios::key_waiting());
    bios::flush_keyboard();
    EXPECT_FALSE(bios::key_waiting());

    pc::push_key(m, pc::key_for_char('x'));
    pc::push_key(m, pc::key_for_char('y'));
    bios::flush_keyboard();
    EXPECT_FALSE(bios::key_waiting());
}

TEST_F(Keyboard, ShiftStateIsWhatTheFrontEndSet) {
    pc::set_shift_state(pc::machine(), pc::shift_ctrl | pc::shift_left);
    EXPECT_EQ(bios::shift_state(), pc::shift_ctrl | pc::shift_left);
}

}  // namespace
