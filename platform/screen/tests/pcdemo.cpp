// A small DOS-style program for the front ends' tests: a text menu driven by keys and mouse clicks, a
// graphics panel, a timed wait, printing and a child start, written against the BIOS and driver services
// the way the package's programs use them.
//
//     pcdemo          the menu (Esc ends with status 3)
//     pcdemo ticks    waits 18 ticks, prints the ticks and the real milliseconds it took
//     pcdemo print    prints a line, showing the printer's error statuses until they clear
//     pcdemo child    starts "pcdemo ticks" as a waited child, then ends with status 5
//     pcdemo late     waits for a key and, a quarter of a second after it started waiting, marks the
//                     middle of the screen (a red cell at row 12, column 40)
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/printer.h"
#include "platform/pc/program.h"
#include "platform/pc/run_log.h"
#include "platform/pc/timer.h"
#include "platform/pc/video.h"

extern char** environ;

namespace {

constexpr int item_row = 5, item_column = 10, item_width = 20;
const std::array<const char*, 4> items = {"Первый"_cp866, "Второй"_cp866, "Графика"_cp866, "Выход"_cp866};

void put_text(int row, int column, const std::string& text, uint8_t attribute, int width = 0) {
    std::string padded = text;
    if (width > 0) padded.resize(static_cast<std::size_t>(width), ' ');
    for (std::size_t i = 0; i < padded.size(); ++i)
        bios::text_poke(pc::text_cell_offset(0, row, column + static_cast<int>(i)),
                        static_cast<uint16_t>(attribute << 8 | static_cast<unsigned char>(padded[i])));
}

void wait_ticks(uint32_t n) {
    const uint32_t target = bios::tick_count() + n;
    while (bios::tick_count() < target) {
    }
}

int read_code() {
    const int c = bios::getch();
    return c == 0 ? bios::getch() : c;
}

void draw_menu(int selected) {
    put_text(1, 1, " Демонстрация "_cp866, 0x1F, 80);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        put_text(item_row + i, item_column, std::string(" ") + items[static_cast<std::size_t>(i)],
                 i == selected ? 0x1E : 0x70, item_width);
}

void status(const std::string& text) { put_text(20, 1, text, 0x07, 80); }

void show_ticks() { put_text(25, 1, "Такт "_cp866 + std::to_string(bios::tick_count()), 0x07, 20); }

void graphics_panel() {
    mouse_driver::hide();
    bios::set_video_mode(pc::mode_vga_640x480);
    pc::Machine& m = pc::machine();
    uint8_t* page = pc::graphics_page(m.video, 0);
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x)
            page[y * pc::graphics_width + x] = (y == 100 || y == 199 || x == 100 || x == 299) ? 14 : 1;
    pc::note_video_change(m.video);
    read_code();
    bios::set_video_mode(pc::mode_text_80x25);
    mouse_driver::reset();
    mouse_driver::show();
}

// Enter or a click on an item; false when the program is to end.
bool choose(int item) {
    if (item == 3) return false;
    if (item == 2) {
        graphics_panel();
        draw_menu(item);
        return true;
    }
    status(std::string("Выбрано: "_cp866) + items[static_cast<std::size_t>(item)]);
    return true;
}

// The item under the pointer, or -1.
int item_at(int x, int y) {
    const int column = x / 8 + 1, row = y / 8 + 1;
    if (column < item_column || column >= item_column + item_width) return -1;
    const int i = row - item_row;
    return i >= 0 && i < static_cast<int>(items.size()) ? i : -1;
}

int menu() {
    const bool mouse = mouse_driver::present() && mouse_driver::reset().status == 0xFFFF;
    bios::set_cursor_shape(0x2020);
    int selected = 0;
    draw_menu(selected);
    status("");
    if (mouse) mouse_driver::show();
    for (;;) {
        if (bios::key_waiting()) {
            const int code = read_code();
            if (code == 27) return 3;
            if (code == 72) selected = (selected + 3) % 4;
            if (code == 80) selected = (selected + 1) % 4;
            if (code == 13 && !choose(selected)) return 0;
            draw_menu(selected);
            show_ticks();
            continue;
        }
        if (!mouse) continue;
        const auto pointer = mouse_driver::state();
        if (pointer.buttons & 1) {
            // A click: the press seen here and a release within the next tick.
            const int item = item_at(pointer.x, pointer.y);
            wait_ticks(1);
            const auto release = mouse_driver::release_info(mouse_driver::left_button);
            if (release.count == 0) {
                status("Долгое нажатие"_cp866);
                while (mouse_driver::state().buttons & 1) {
                    if (bios::key_waiting()) break;
                }
                continue;
            }
            status("Щелчок: "_cp866 + std::to_string(release.count));
            if (item >= 0) {
                selected = item;
                draw_menu(selected);
                if (!choose(item)) return 0;
            }
        }
    }
}

int late_change() {
    bios::set_cursor_shape(0x2020);
    draw_menu(0);
    const auto start = std::chrono::steady_clock::now();
    bool marked = false;
    for (;;) {
        if (bios::key_waiting()) return read_code() == 27 ? 3 : 0;
        if (!marked && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(250)) {
            put_text(12, 40, " ", 0x4F);
            marked = true;
        }
    }
}

int ticks() {
    const auto start = std::chrono::steady_clock::now();
    const uint32_t first = bios::tick_count();
    wait_ticks(18);
    const uint32_t last = bios::tick_count();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("ticks=%u ms=%lld\n", last - first, static_cast<long long>(ms.count()));
    return 0;
}

int print() {
    const std::string line = "Печать\r\n"_cp866;
    status("Нажмите клавишу"_cp866);
    read_code();
    status("Печать..."_cp866);
    for (const char c : line) {
        for (;;) {
            const uint8_t s = bios::printer_write(0, static_cast<uint8_t>(c));
            if ((s & 0x29) == 0) break;
            char text[40];
            std::snprintf(text, sizeof text, "Ошибка принтера %02X"_cp866, s);
            status(text);
        }
    }
    status("Напечатано"_cp866);
    read_code();
    return 0;
}

int child(const char* self) {
    const std::vector<std::string> args = {"ticks"};
    const int number = pc::log_program_start("child", "pcdemo", args);
    char* argv[] = {const_cast<char*>("pcdemo"), const_cast<char*>("ticks"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) {
        pc::log_program_failed(number, "not found");
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    pc::log_program_end(number, status);
    return 5;
}

}  // namespace

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "ticks") return ticks();
    if (mode == "print") return print();
    if (mode == "child") return child("/proc/self/exe");
    if (mode == "late") return late_change();
    return menu();
}
