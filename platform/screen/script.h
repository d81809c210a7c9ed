// pcrun's script language, one command a line; '#' starts a comment outside quotes.
//
//     Down Down Enter        named keys (see pc::key_by_name), several on a line
//     "Привет"               text typed as UTF-8, sent as CP866 characters; may stand among keys
//     key 0 59               a raw key: character and scan code (decimal or 0x hexadecimal)
//     typeahead Enter Esc    keys (and texts) put into the keyboard buffer together, as typed ahead of a
//                            program at work; then it runs until idle (at most the buffer's 15 keys)
//     shift ctrl alt         the shift state from now on (ctrl, alt, shift, lshift, rshift); bare: none
//     move X Y               mouse in driver coordinates, or `move cell COL ROW` (1-based text cell)
//     press [left|right] X Y      button down there; release ... button up; click ... both, the release
//     release [left|right] X Y    once the program has seen the press and reads the clock (the toolkit's
//     click [left|right] X Y      "press, then a release within the next tick")
//     wait-idle              until the program polls an empty keyboard
//     wait-ticks N           N ticks of the program's virtual time
//     wait-text "…"          until the text stands on the visible text page (one row)
//     dump NAME              the visible page: NAME.txt and NAME.attr in text mode, NAME.png in graphics
//     printer STATUS [after N]   printer status from now on, or once N bytes in all are printed
//                                (ready, not-selected, paper-out, timeout, or a number)
//
// After every key, text character and mouse action the program runs until it is idle again.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pcrun {

struct KeyInput {
    uint16_t key;  // scan code << 8 | character
};
struct TypeAhead {
    std::vector<uint16_t> keys;
};
struct ShiftInput {
    uint8_t flags;
};
enum class MouseAction { move, press, release, click };
struct MouseInput {
    MouseAction action;
    int button;  // 0 left, 1 right
    int x, y;    // driver coordinates
};
struct WaitIdle {};
struct WaitTicks {
    uint32_t ticks;
};
struct WaitText {
    std::string cp866;
};
struct Dump {
    std::string name;
};
struct PrinterStatus {
    uint8_t status;
    uint32_t after_bytes;
};

using Action = std::variant<KeyInput, TypeAhead, ShiftInput, MouseInput, WaitIdle, WaitTicks, WaitText, Dump, PrinterStatus>;

struct Command {
    int line;
    Action action;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when the script is refused
};

ParseResult parse_script(const std::string& text);

}  // namespace pcrun
