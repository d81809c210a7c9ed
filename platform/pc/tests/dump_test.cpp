/*
 * Checks the dumps of a display page: text as UTF-8 lines with a grid of hexadecimal attributes,
 * graphics as an indexed PNG. Each test makes a new machine, puts known cells or pixels on a page
 * other than 0, and compares the dumped strings or the files read back from the test output
 * directory.
 */
#include "platform/pc/dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace {

std::string read_file(const std::string& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
    // string and so fails the comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string output_path(const std::string& name) {
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    return std::string(TEST_OUTPUT_DIR) + "/" + name;
}

TEST(Dump, TextPageAsUtf8LinesAndAttributeGrid) {
    pc::create_process_machine();
    // Eight characters from column 73 on end exactly in column 80 of row 25, the last cell of the
    // page.
    const std::string text = "Жёлтый ♥"_cp866;
    for (std::size_t i = 0; i < text.size(); ++i)
        bios::text_poke(pc::text_cell_offset(2, 25, 73 + static_cast<int>(i)),
                        static_cast<uint16_t>(0x1E00 | static_cast<unsigned char>(text[i])));
    bios::text_poke(pc::text_cell_offset(2, 1, 1), 0x4F00);  // code 0 shows as a blank

    const std::string lines = pc::text_page_utf8(pc::machine(), 2);
    std::istringstream in(lines);
    std::string line;
    int count = 0;
    std::string last;
    while (std::getline(in, line)) {
        ++count;
        last = line;
        if (count == 1) {
            EXPECT_EQ(line, std::string(80, ' '));
        }
    }
    EXPECT_EQ(count, 25);
    EXPECT_EQ(last, std::string(72, ' ') + "Жёлтый ♥");

    const std::string attributes = pc::text_page_attributes(pc::machine(), 2);
    // Each row is 80 cells of two hexadecimal digits and a newline: 161 characters.
    ASSERT_EQ(attributes.size(), 25u * 161);
    // The first cell has the 4F poked above, the second still the power-on 07.
    EXPECT_EQ(attributes.substr(0, 4), "4F07");
    // Column 72 begins at 71 * 2 = 142 within the last row, so the slice holds one untouched 07
    // and then the eight cells of the text.
    EXPECT_EQ(attributes.substr(24 * 161 + 142, 18), "071E1E1E1E1E1E1E1E");
    std::string blank_page;
    for (int i = 0; i < 25; ++i) blank_page += std::string(80, ' ') + "\n";
    // The pokes went to page 2 and must not show on page 0.
    EXPECT_EQ(pc::text_page_utf8(pc::machine(), 0), blank_page);

    const std::string base = output_path("dump_text");
    ASSERT_TRUE(pc::write_text_dump(pc::machine(), 2, base + ".txt", base + ".attr"));
    EXPECT_EQ(read_file(base + ".txt"), lines);
    EXPECT_EQ(read_file(base + ".attr"), attributes);
    EXPECT_FALSE(pc::write_text_dump(pc::machine(), 2, "/nonexistent-dir/x.txt", "/nonexistent-dir/x.attr"));

    // The visible page; bright backgrounds are noted after the attribute grid.
    bios::select_display_page(2);
    ASSERT_TRUE(pc::dump_visible_page(pc::machine(), base));
    EXPECT_EQ(read_file(base + ".attr"), attributes);
    bios::set_blinking(false);
    ASSERT_TRUE(pc::dump_visible_page(pc::machine(), base));
    EXPECT_EQ(read_file(base + ".txt"), lines);
    EXPECT_EQ(read_file(base + ".attr"), attributes + "bright backgrounds\n");
}

TEST(Dump, GraphicsPageAsIndexedPngWithThePalette) {
    pc::create_process_machine();
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350));
    // Page memory has one byte per pixel, row after row: pixel (7, 100) is at 100 * 640 + 7 =
    // 64007. The two opposite corners would expose a wrong size or row length.
    uint8_t* page = pc::graphics_page(pc::machine().video, 1);
    page[0] = 15;
    page[349 * 640 + 639] = 9;
    page[100 * 640 + 7] = 6;
    bios::select_display_page(1);
    const std::string base = output_path("dump_graphics");
    ASSERT_TRUE(pc::dump_visible_page(pc::machine(), base));

    pc::IndexedImage image;
    ASSERT_TRUE(pc::read_indexed_png(base + ".png", image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 350);
    ASSERT_EQ(image.palette.size(), 16u);
    // Colour 6 is the brown of the standard palette, with green at 0x55, not the dark yellow
    // 0xAAAA00.
    EXPECT_EQ(image.palette[6], 0xAA5500u);
    EXPECT_EQ(image.palette[9], 0x5555FFu);
    EXPECT_EQ(image.at(0, 0), 15);
    EXPECT_EQ(image.at(639, 349), 9);
    EXPECT_EQ(image.at(7, 100), 6);
    // The neighbour of a set pixel stays 0, so pixels are not smeared or doubled.
    EXPECT_EQ(image.at(8, 100), 0);
    EXPECT_FALSE(pc::write_graphics_png(pc::machine(), 0, "/nonexistent-dir/x.png"));
    EXPECT_FALSE(pc::read_indexed_png(base + ".missing", image));
}

}  // namespace
