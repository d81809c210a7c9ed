// The static deflection against a loop of the engine's own steps on the same model.
#include "zeltra/analysis/static_deflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "zeltra/model/input_data_file.h"

namespace {

using namespace zeltra;

const std::string data_dir = TEST_DATA_DIR;

ProgramModel static_model(const std::string& file) {
    ProgramModel model;
    const MessageSink ignore = [](const char*) {};
    EXPECT_EQ(read_program_model(data_dir + "/" + file, ModelReader::zeltra3, model, ignore), READ_OK);
    return model;
}

// The engine stepped by hand: from rest with gravity, until no node moves faster than 0.00001 m/s, at most
// 1000 steps; the steps taken (negative: that step failed).
int own_loop(const ProgramModel& model, double dt, NodeState& state) {
    gravity_flag = 0;
    tension_axis = 2;
    state = NodeState(model.node_count());
    for (int s = 1; s <= 1000; ++s) {
        if (rk4_step(model, (s - 1) * dt, dt, state.x.data(), state.v.data(), state.a.data()) != ENGINE_OK) return -s;
        bool moving = false;
        for (int i = 1; i <= model.node_count(); ++i) moving = moving || std::fabs(state.v[static_cast<size_t>(i)]) > 1e-5;
        if (!moving) return s;
    }
    return 1000;
}

std::string g_format(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// 100 kg on 1e5 N/m from a support: m g / k = 0.00981 m.
TEST(StaticDeflection, OneMassSettlesOrStopsAtTheStepLimitAsTheEngineSteps) {
    const ProgramModel model = static_model("zeltra3/one_mass.dat");
    const struct {
        double dt;
        StaticOutcome outcome;
        int steps;
        const char* x;
    } cases[] = {
        {0.01, STATIC_AT_REST, 62, "-0.00980944"},
        {0.0001, STATIC_STEP_LIMIT_REACHED, 1000, "-0.00719366"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        NodeState expected;
        const int own_steps = own_loop(model, c.dt, expected);
        gravity_flag = 1;
        tension_axis = 0;
        NodeState state(model.node_count());
        state.x[2] = 5.0;  // the iteration starts from rest whatever the state held
        std::vector<int> shown;
        int asked = 0;
        const StaticDeflectionResult r = iterate_static_deflection(
            model, c.dt, state, [&](int s) { shown.push_back(s); }, [&] { return ++asked, false; });
        EXPECT_EQ(gravity_flag, 0);
        EXPECT_EQ(tension_axis, 2);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(own_steps, c.steps);
        EXPECT_EQ(state.x, expected.x);
        EXPECT_EQ(state.v, expected.v);
        EXPECT_EQ(g_format(state.x[2]), c.x);
        EXPECT_EQ(shown.size(), static_cast<size_t>(c.steps));
        EXPECT_EQ(shown.back(), c.steps);
        EXPECT_EQ(asked, c.outcome == STATIC_AT_REST ? c.steps - 1 : c.steps);  // not asked once at rest
        EXPECT_EQ(state.x[1], 0.0);  // the support stays put
    }
}

TEST(StaticDeflection, CancelStopsAfterTheStepAndAFailedStepIsReported) {
    const ProgramModel model = static_model("zeltra3/one_mass.dat");
    NodeState state;
    int asked = 0;
    const StaticDeflectionResult cancelled =
        iterate_static_deflection(model, 0.01, state, [](int) {}, [&] { return ++asked == 3; });
    EXPECT_EQ(cancelled.outcome, STATIC_CANCELLED);
    EXPECT_EQ(cancelled.steps, 3);

    // A step far beyond the stable one: the displacement leaves the engine's limit.
    NodeState expected;
    const int failed_at = -own_loop(model, 5.0, expected);
    ASSERT_GT(failed_at, 0);
    int shown = 0;
    const StaticDeflectionResult diverged =
        iterate_static_deflection(model, 5.0, state, [&](int) { ++shown; }, [] { return false; });
    EXPECT_EQ(diverged.outcome, STATIC_DIVERGED);
    EXPECT_EQ(diverged.steps, failed_at);
    EXPECT_EQ(shown, failed_at - 1);  // the failed step is not shown
}

}  // namespace
