// An idle program for idle_bench: a text menu polling the keyboard and the mouse as the toolkit's menus
// do ("menu"), or a long busy wait on the tick count ("ticks"). Esc ends the menu.
#include <string>

#include "platform/pc/bios_video.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/program.h"
#include "platform/pc/timer.h"
#include "platform/pc/video.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "ticks") {
        const uint32_t target = bios::tick_count() + 1000;
        while (bios::tick_count() < target) {
        }
        return 0;
    }
    const std::string item = " Menu item ";
    for (std::size_t i = 0; i < item.size(); ++i)
        bios::text_poke(pc::text_cell_offset(0, 5, 10 + static_cast<int>(i)), static_cast<uint16_t>(0x1E00 | item[i]));
    mouse_driver::reset();
    mouse_driver::show();
    for (;;) {
        if (bios::key_waiting() && bios::getch() == 27) return 0;
        mouse_driver::state();
    }
}
