/*
 * Feeds script text to parse_script and checks the ParseResult, without running any program. An
 * accepted script gives an empty error and a list of commands, each with its source line and a
 * variant holding the action; a refused one gives an error that begins with the line number, and
 * no commands.
 */
#include "platform/screen/script.h"

#include <gtest/gtest.h>

namespace {

using namespace pcrun;

TEST(Script, CommandsOfEveryKind) {
    const ParseResult r = parse_script(
        "# a comment\n"
        "Down Ctrl+Right \"Яa\"   # keys and text\r\n"
        "key 0x00 59\n"
        "shift ctrl alt\n"
        "click right 100 50\n"
        "press cell 3 2\n"
        "wait-idle\n"
        "wait-ticks 18\n"
        "wait-text \"Меню \\\"1\\\"\"\n"
        "dump menu-1\n"
        "printer paper-out after 10\n"
        "\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 13u);
    // std::get throws if the command holds another kind of action, so this checks the kind as well
    // as the key.
    const auto key = [&](std::size_t i) { return std::get<KeyInput>(r.commands[i].action).key; };
    EXPECT_EQ(r.commands[0].line, 2);
    // A key is the scan code in the high byte and the character in the low one: "a" is 1E and 61.
    // Down has no character, and Я has no scan code.
    EXPECT_EQ(key(0), 0x5000);
    EXPECT_EQ(key(1), 0x7400);
    EXPECT_EQ(key(2), 0x009F);  // Я in CP866
    EXPECT_EQ(key(3), 0x1E61);
    // The script gives the character first and the scan code second, and takes hex or decimal: 59
    // is 3B.
    EXPECT_EQ(key(4), 0x3B00);
    // Ctrl is 04 and Alt is 08, joined by or.
    EXPECT_EQ(std::get<ShiftInput>(r.commands[5].action).flags, 0x0C);
    const auto click = std::get<MouseInput>(r.commands[6].action);
    EXPECT_EQ(click.action, MouseAction::click);
    EXPECT_EQ(click.button, 1);
    EXPECT_EQ(click.x, 100);
    EXPECT_EQ(click.y, 50);
    const auto press = std::get<MouseInput>(r.commands[7].action);
    EXPECT_EQ(press.button, 0);
    // Cells are 8 x 8 dots here and count from 1: x = (3 - 1) * 8 + 4 = 20 and y = (2 - 1) * 8 + 4
    // = 12.
    EXPECT_EQ(press.x, 20);  // the centre of column 3, row 2
    EXPECT_EQ(press.y, 12);
    EXPECT_TRUE(std::holds_alternative<WaitIdle>(r.commands[8].action));
    EXPECT_EQ(std::get<WaitTicks>(r.commands[9].action).ticks, 18u);
    EXPECT_EQ(std::get<WaitText>(r.commands[10].action).cp866, "\x8C\xA5\xAD\xEE \"1\"");
    EXPECT_EQ(std::get<Dump>(r.commands[11].action).name, "menu-1");
    const auto printer = std::get<PrinterStatus>(r.commands[12].action);
    EXPECT_EQ(printer.status, 0x38);
    EXPECT_EQ(printer.after_bytes, 10u);
    EXPECT_EQ(r.commands[12].line, 11);
}

TEST(Script, TypeAheadKeepsItsKeysTogether) {
    const ParseResult r = parse_script("typeahead \"1\" Enter Esc\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.commands.size(), 1u);
    // A plain key line gives a command per key; typeahead puts them all into one, in the order
    // written.
    EXPECT_EQ(std::get<TypeAhead>(r.commands[0].action).keys, (std::vector<uint16_t>{0x0231, 0x1C0D, 0x011B}));
}

TEST(Script, RefusedLinesNameTheirNumber) {
    // Just the start of each message is compared, so its ending may change freely. The quoted
    // typeahead case has 16 characters, one over the limit.
    const struct {
        const char* script;
        const char* error_start;
    } cases[] = {
        {"Enter\nFrobnicate\n", "line 2: unknown key"},
        {"\"open", "line 1: unclosed quote"},
        {"key 300 1", "line 1: key needs"},
        {"key 1", "line 1: key needs"},
        {"click 10", "line 1: click needs a position"},
        {"move cell 81 1", "line 1: move needs a position"},
        {"wait-ticks -1", "line 1: wait-ticks needs"},
        {"wait-text plain", "line 1: wait-text needs"},
        {"dump ../outside", "line 1: dump needs a plain file name"},
        {"dump", "line 1: dump needs"},
        {"printer jammed", "line 1: printer needs a status"},
        {"printer ready after", "line 1: printer STATUS"},
        {"shift hyper", "line 1: unknown shift key"},
        {"wait-idle now", "line 1: wait-idle takes nothing"},
        {"typeahead", "line 1: typeahead needs 1 to 15 keys"},
        {"typeahead \"0123456789abcdef\"", "line 1: typeahead needs 1 to 15 keys"},
        {"typeahead Enter Frobnicate", "line 1: unknown key"},
    };
    for (const auto& c : cases) {
        const ParseResult r = parse_script(c.script);
        EXPECT_TRUE(r.error.starts_with(c.error_start)) << c.script << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty()) << c.script;
    }
}

}  // namespace
