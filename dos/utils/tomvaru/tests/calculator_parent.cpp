// A parent for the calculator's end-to-end tests: fills the text screen with a pattern, waits for a key,
// starts tomvaru (from the current directory) as a waited child with its own arguments, waits for a key
// again and ends.
#include <string>
#include <vector>

#include "platform/dos/program_start.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/program.h"
#include "platform/pc/video.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            bios::text_poke(pc::text_cell_offset(0, row, column),
                            static_cast<uint16_t>(((row * 5 + column) % 0x7F + 1) << 8 | ('a' + (row + column) % 26)));
    bios::getch();
    dos::run_child("tomvaru", true, std::vector<std::string>(argv + 1, argv + argc));
    bios::getch();
    pc::end_program();
    return 0;
}
