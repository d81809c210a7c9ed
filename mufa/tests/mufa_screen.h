// The tutor's drawing tests: a fresh 640 x 350 graphics screen, cleared to a colour, with the tutor's
// globals at their start values.
#pragma once

#include <cstring>

#include "dos/toolkit/tests/graph_fixture.h"
#include "mufa/isolation_model.h"
#include "mufa/response_graphs.h"
#include "mufa/vector_drawing.h"

// Page 0 as the dumps show it, without writing a file.
inline pc::IndexedImage current_screen() {
    const uint8_t* p = pc::graphics_page(pc::machine().video, 0);
    pc::IndexedImage im;
    im.width = 640;
    im.height = pc::graphics_height(pc::machine().video);
    im.pixels.assign(p, p + im.width * im.height);
    return im;
}

class MufaScreen : public GraphWidgetTest {
public:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        mufa::reset_isolation_model();
        mufa::colour_axes = 7;
        mufa::screen_aspect = 1.4;
        clear(0);
    }
    static void clear(uint8_t colour) {
        std::memset(pc::graphics_page(m().video, 0), colour, static_cast<std::size_t>(640 * height()));
    }
    // The theory pages' oscillator: m 50, C 25000, h 420, Fo 10000, p 39.2, [Kv] 0.5.
    static void theory_data(int16_t type = mufa::force_excitation) {
        mufa::excitation_type = type;
        mufa::IsolationData& d = mufa::isolation_data;
        d[mufa::slot_mass] = 50;
        d[mufa::slot_stiffness] = 25000;
        d[mufa::slot_damping] = 420;
        d[mufa::slot_amplitude] = type == mufa::force_excitation ? 10000 : 0.01;
        d[mufa::slot_frequency] = 39.2;
        d[mufa::slot_required_kv] = 0.5;
    }
};
