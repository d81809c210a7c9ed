// kalmedra's BMP reader on arbitrary bytes, drawing on a machine in process memory. A refusal waits in
// its panel for a key, which is put in beforehand. The reader may not read past the file or draw off
// the screen, and a refused file may change neither the mode nor adapter_class.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/utils/kalmedra/bmp_reader.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/video_state.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace {

char in_memory[] = "/dev/shm/kalmedra-fuzz-XXXXXX";
char on_disk[] = "/tmp/kalmedra-fuzz-XXXXXX";
const char* folder = nullptr;

void remove_folder() {
    if (chdir("/") != 0) return;
    const std::string file = std::string(folder) + "/FUZZ.BMP";
    std::remove(file.c_str());
    rmdir(folder);
}

bool set_up() {
    // In memory where the host has it: the file is written anew for every input.
    folder = mkdtemp(in_memory);
    if (!folder) folder = mkdtemp(on_disk);
    if (!folder || chdir(folder) != 0) std::abort();
    std::atexit(remove_folder);
    pc::create_process_machine();
    zeltra::install_plain_panels();
    kalmedra::adapter_class = kalmedra::adapter_class_vga;  // the first input sets the EGA screen
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = set_up();
    (void)ready;
    std::FILE* f = std::fopen("FUZZ.BMP", "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    // Back to the EGA screen after a picture that switched to VGA.
    if (kalmedra::adapter_class != kalmedra::adapter_class_ega && kalmedra::set_ega_mode(1) != 1) std::abort();
    kalmedra::reset_state();
    bios::flush_keyboard();
    pc::push_key(pc::machine(), *pc::key_by_name("Esc"));
    kalmedra::invert_colours = static_cast<int16_t>(size % 2);
    kalmedra::PicturePlace place;
    const int16_t read = kalmedra::read_bmp_to_screen("FUZZ.BMP", &place, static_cast<int16_t>(size % 3));
    if (read == 0 && (kalmedra::adapter_class != kalmedra::adapter_class_ega ||
                      pc::machine().video.mode != pc::mode_ega_640x350 || toolkit::screen_max_y != 349))
        std::abort();
    if (read == 1 && (place.x2 < 0 || place.y2 < 0 || place.x_offset < 0 || place.y_offset < 0 ||
                      kalmedra::picture_background < 0 || kalmedra::picture_background > 15))
        std::abort();
    return 0;
}
