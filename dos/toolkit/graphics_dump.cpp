#include "dos/toolkit/graphics_dump.h"

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/printer.h"
#include "platform/pc/keyboard.h"

namespace toolkit {

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

// The running dump.
struct DumpJob {
    int16_t x1, x2;
    int16_t mode;
    int16_t passes;
    DotPredicate predicate;
};

void send_line_spacing(int n) {
    printer_put_byte(ESC);
    printer_put_byte('3');
    printer_put_byte(static_cast<uint8_t>(n));
}

void send_bit_image_command(const DumpJob& job) {
    constexpr char density_commands[] = {'K', 'L', 'Y', 'Z'};
    printer_put_byte(ESC);
    if (job.mode < 4) {
        printer_put_byte(static_cast<uint8_t>(density_commands[job.mode]));
    } else {
        printer_put_byte('*');
        printer_put_byte(static_cast<uint8_t>(job.mode));
    }
    const int width = job.x2 - job.x1 + 1;
    printer_put_byte(static_cast<uint8_t>(width % 256));
    printer_put_byte(static_cast<uint8_t>(width / 256));
}

// One band of `rows` rows from y: pass i prints the rows y + i + j x passes, the top row on the top pin.
void print_graphics_band(const DumpJob& job, int y, int rows) {
    const int q = rows / job.passes;
    const int m = rows % job.passes;
    for (int i = 0; i < job.passes; ++i) {
        if (i > 0) {
            printer_put_byte(ESC);
            printer_put_byte('J');
            printer_put_byte(1);
            printer_put_byte(CR);
            ++y;
        }
        send_bit_image_command(job);
        const int pins = i < m ? q + 1 : q;
        for (int x = job.x1; x <= job.x2; ++x) {
            int byte = 0;
            for (int j = 0; j < pins; ++j)
                if (job.predicate(static_cast<int16_t>(x), static_cast<int16_t>(y + j * job.passes))) byte += 128 >> j;
            printer_put_byte(static_cast<uint8_t>(byte));
        }
    }
    printer_put_byte(CR);
    printer_put_byte(LF);
}

// Esc waiting on the keyboard; other keys are taken and dropped. An extended key counts by its second
// code, as everywhere in the toolkit. The printout is at work between these peeks, not waiting.
bool escape_pressed() {
    if (!bios::key_waiting_at_work()) return false;
    return read_key_code() == key_escape;
}

}  // namespace

int16_t print_graphics_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t mode, int16_t passes,
                              DotPredicate predicate) {
    if (!(x1 < x2 && y1 < y2) || passes < 1 || passes > 3 || mode < 0 || mode > 7 || predicate == nullptr) return 1;
    const DumpJob job{x1, x2, mode, passes, predicate};
    const bool finished = printer_run_job([&] {
        const int band = 8 * passes;
        send_line_spacing(25 - passes);
        int y = y1;
        bool stopped = false;
        for (; y <= y2 - band + 1; y += band) {
            if (escape_pressed()) {
                stopped = true;
                break;
            }
            print_graphics_band(job, y, band);
        }
        const int rest = y2 - y + 1;
        send_line_spacing(3 * rest / passes);
        if (!stopped) print_graphics_band(job, y, rest);
        send_line_spacing(36);
    });
    return finished ? 0 : -1;
}

}  // namespace toolkit
