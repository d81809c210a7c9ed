// The dialogs' tests: a fresh machine and toolkit, a scratch directory as the current directory, the
// printer writing into it, and the scripted user of the text tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/toolkit/tests/text_screen.h"
#include "platform/graph/graph.h"
#include "platform/pc/printer.h"
#include "platform/pc/video.h"

using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;

class DialogTest : public toolkit_test::TextScreen {
protected:
    void SetUp() override {
        TextScreen::SetUp();
        dir = std::filesystem::path(TEST_OUTPUT_DIR) / "toolkit_dialogs" /
              ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ASSERT_TRUE(pc::set_printer_output(m(), (dir / "printer.out").string()));
    }

    // Graphics mode with every colour on the screen in diagonal bands, so that a restore that misses a
    // pixel shows.
    static void graphics_screen() {
        ASSERT_GT(graph::_setvideomode(graph::_ERESCOLOR), 0);
        uint8_t* p = pc::graphics_page(m().video, 0);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) p[y * 640 + x] = static_cast<uint8_t>((x / 7 + y / 5) % 16);
    }
    static std::vector<uint8_t> graphics() {
        const uint8_t* p = pc::graphics_page(m().video, 0);
        return {p, p + 640 * 350};
    }
    std::string file(const std::string& name) const {
        pc::flush_printer_output();  // the port's buffer, when the file is the printer's
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // The files of the scratch directory but the printer's.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename() != "printer.out") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
};
