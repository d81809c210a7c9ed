// kalmedra's tests in process memory: a fresh machine on the EGA screen with a patterned background,
// kalmedra's settings at their start values, its escape-free panels, a scratch directory as the current
// directory.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dos/toolkit/tests/graph_fixture.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/tests/bmp_files.h"
#include "zeltra/viewers/panels/plain_panels.h"

class KalmedraTest : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        kalmedra::reset_state();
        zeltra::install_plain_panels();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(TEST_OUTPUT_DIR) / "kalmedra" / info->test_suite_name() / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    // The screen, or a part of it from (x, y), as an image, as the dumps show it.
    static pc::IndexedImage shot(int x = 0, int y = 0, int width = 640, int height = 480) {
        const std::vector<uint8_t> all = screen();
        pc::IndexedImage im;
        im.width = std::min(width, 640 - x);
        im.height = std::min(height, GraphWidgetTest::height() - y);
        for (int r = 0; r < im.height; ++r)
            for (int c = 0; c < im.width; ++c) im.pixels.push_back(all[static_cast<std::size_t>((y + r) * 640 + x + c)]);
        return im;
    }

    std::string file(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
};
