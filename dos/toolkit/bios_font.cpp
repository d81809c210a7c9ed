#include "dos/toolkit/bios_font.h"

#include "platform/pc/bios_video.h"

namespace toolkit {

SavedBiosFont saved_bios_font{nullptr, nullptr, 8};

void save_bios_font() {
    saved_bios_font.vector_1f = bios::font_vector_1f();
    saved_bios_font.vector_43 = bios::font_vector_43();
    // The height of the current font in every mode, the text modes too: taking 8 there would leave
    // a 16-dot text screen with a wrong height once restored.
    saved_bios_font.height = static_cast<uint8_t>(bios::font_bytes_per_character());
}

void install_bios_font(BitmapFont font, int16_t height) {
    bios::set_character_height(static_cast<uint8_t>(height));
    bios::set_font_vector_1f(font + 128 * height);
    bios::set_font_vector_43(font);
}

void restore_bios_font() {
    bios::set_character_height(saved_bios_font.height);
    bios::set_font_vector_1f(saved_bios_font.vector_1f);
    bios::set_font_vector_43(saved_bios_font.vector_43);
}

}  // namespace toolkit
