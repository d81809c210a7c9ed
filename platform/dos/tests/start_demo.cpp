// A program in the manner of the package's for the end-to-end test of program starts under pcrun:
//
//     start_demo                 the parent: a key, a waited child, a key, two missing programs, a key,
//                                then itself started in place as "chained" with an empty argument
//     start_demo child           draws on the parent's screen, reads a key and ends with status 4
//     start_demo chained ARGS    shows its arguments, reads a key, waits for Esc
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/program_start.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/program.h"
#include "platform/pc/video.h"

namespace {

void put_text(int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        bios::text_poke(pc::text_cell_offset(0, row, 1 + static_cast<int>(i)),
                        static_cast<uint16_t>(0x07 << 8 | static_cast<unsigned char>(text[i])));
}

std::string row_text(int row, int length) {
    std::string text;
    for (int column = 1; column <= length; ++column)
        text += static_cast<char>(bios::text_peek(pc::text_cell_offset(0, row, column)) & 0xFF);
    return text;
}

std::string key_text() { return std::string(1, static_cast<char>(bios::getch())); }

int parent() {
    put_text(1, "Родитель"_cp866);
    put_text(2, "Клавиша 1: "_cp866 + key_text());
    const dos::StartResult child = dos::run_child("start_demo", false, {"child"});
    put_text(4, "Видит: "_cp866 + row_text(3, 10) + " " + std::to_string(static_cast<int>(child)));
    put_text(5, "Клавиша 3: "_cp866 + key_text());
    bios::getch();  // the screen is dumped here and again after the missing programs
    const dos::StartResult missing_child = dos::run_child("no_such_program", false, {});
    const dos::StartResult missing_chain = dos::chain_program("no_such_program", true, {});
    bios::getch();
    put_text(6, "Нет программы: "_cp866 + std::to_string(static_cast<int>(missing_child)) + " " +
                    std::to_string(static_cast<int>(missing_chain)));
    std::printf("parent %d\n", static_cast<int>(getpid()));  // still buffered: the start flushes it
    dos::chain_program("START_DEMO.EXE", false, {"chained", "", "два слова"_cp866, "x"});
    put_text(7, "Не запустилась"_cp866);
    return 9;
}

int child() {
    put_text(3, "Потомок: "_cp866 + key_text());
    return 4;
}

int chained(int argc, char** argv) {
    std::printf("chained %d\n", static_cast<int>(getpid()));
    std::string shown;
    for (int i = 1; i < argc; ++i) shown += std::string("[") + argv[i] + "]";
    put_text(8, shown);
    put_text(9, "Клавиша 6: "_cp866 + key_text());
    while (bios::getch() != 27) {
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "child") return child();
    if (mode == "chained") return chained(argc, argv);
    return parent();
}
