// A fresh machine and library state for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        graph::reset_library();
    }
    static pc::VideoState& v() { return pc::machine().video; }
    static uint8_t* page(int p) { return pc::graphics_page(v(), p); }
    static uint8_t pixel(int x, int y, int p = 0) { return page(p)[y * pc::graphics_width + x]; }
    static uint8_t char_at(int row, int col, int p = 0) { return v().text[pc::text_cell_offset(p, row, col)]; }
    static uint8_t attr_at(int row, int col, int p = 0) { return v().text[pc::text_cell_offset(p, row, col) + 1]; }
    // The characters of a row of a text page from a column on.
    static std::string row_text(int row, int col, int count, int p = 0) {
        std::string s;
        for (int c = col; c < col + count; ++c) s += static_cast<char>(char_at(row, c, p));
        return s;
    }
};
