/*
 * Checks the dynamics engine from single accelerations up to whole runs: the Runge-Kutta step,
 * supports, load laws, piecewise and polynomial links, and the refusal of diverging or unfit
 * models. A typical test builds a model with dims() and make_model(), fills nodes, masses and
 * links from index 1, then advances a State and compares it with a closed-form solution or
 * hand-worked numbers. The last test compares the engine's link forces bit for bit with a plain
 * node-by-node computation kept here. Gravity and the tension axis are globals of the engine, so
 * tests that depend on them hold a Settings object while they run.
 */
#include "zeltra/analysis/engine.h"

#include "dos/toolkit/power.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace zeltra;

// Sets the engine's globals for one scope. A gravity of 0 lets the weight act, and 1 as used here
// switches it off. The destructor writes fixed values, 0 and 2, rather than what it found, so an
// inner Settings would not give an outer one its values back.
struct Settings {
    Settings(int16_t gravity, int16_t axis) {
        gravity_flag = gravity;
        tension_axis = axis;
    }
    ~Settings() {
        gravity_flag = 0;
        tension_axis = 2;
    }
};

ModelDimensions dims(int16_t nodes, int16_t poly_links, int16_t piecewise_links = 0, int16_t ds = 0,
                     int16_t dd = 0, int16_t standard = 0, int16_t tables = 0, int16_t tmax = 0) {
    ModelDimensions d;
    d.node_count = nodes;
    d.polynomial_link_count = poly_links;
    d.piecewise_link_count = piecewise_links;
    d.stiffness_degree = ds;
    d.damping_degree = dd;
    d.standard_load_count = standard;
    d.table_load_count = tables;
    d.max_table_length = tmax;
    return d;
}

ProgramModel make_model(const ModelDimensions& d) {
    ProgramModel m;
    // An EXPECT, since a fatal ASSERT can only be used in a function returning void; after a
    // failure the test goes on with the model as it is.
    EXPECT_TRUE(create_model_storage(m, d));
    return m;
}

// The vectors have one element more than there are nodes, because node numbers start at 1 and
// element 0 is unused. step() advances x and v in place and leaves in a the accelerations of the
// new state, so calls can simply follow one another with a growing t.
struct State {
    std::vector<double> x, v, a;
    explicit State(int nodes) : x(nodes + 1, 0.0), v(nodes + 1, 0.0), a(nodes + 1, 0.0) {}
    int16_t step(const ProgramModel& m, double t, double dt) { return rk4_step(m, t, dt, x.data(), v.data(), a.data()); }
    int16_t accelerations(const ProgramModel& m, double t) {
        return node_accelerations(t, m, x.data(), v.data(), a.data());
    }
};

// Support 1, mass `mass` at node 2, a linear spring k and a linear damper c between them.
ProgramModel oscillator(double mass, double k, double c) {
    ProgramModel m = make_model(dims(2, 1, 0, 0, 0));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    m.nodes[2] = {MOVING_NODE, LOAD_NONE};
    m.mass[2] = mass;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    // Only the coefficients of degree 0 exist here, so stiffness and damping are constant and the
    // force on node 2 is -(k x + c v).
    m.stiffness_coefficient(1, 0) = k;
    m.damping_coefficient(1, 0) = c;
    return m;
}

TEST(Engine, FreeFallIsExactForOneStep) {
    Settings s(0, 2);
    ProgramModel m = make_model(dims(1, 0));
    m.nodes[1] = {MOVING_NODE, LOAD_NONE};
    m.mass[1] = 3.0;
    State st(1);
    ASSERT_EQ(st.accelerations(m, 0.0), ENGINE_OK);
    EXPECT_DOUBLE_EQ(st.a[1], -9.81);
    const double dt = 0.01;
    const int64_t before = acceleration_evaluations;
    ASSERT_EQ(st.step(m, 0.0, dt), ENGINE_OK);
    // Four evaluations belong to the Runge-Kutta stages and the fifth gives the acceleration at
    // the end of the step.
    EXPECT_EQ(acceleration_evaluations - before, 5);
    // With a constant acceleration the method has no truncation error, so one step must land on
    // -9.81 * 0.01^2 / 2 = -0.0004905 m.
    EXPECT_DOUBLE_EQ(st.x[1], -9.81 * dt * dt / 2.0);
    EXPECT_DOUBLE_EQ(st.v[1], -9.81 * dt);
    EXPECT_DOUBLE_EQ(st.a[1], -9.81);
}

TEST(Engine, LinearOscillatorStepIsClassicalRungeKutta) {
    Settings s(1, 2);
    // omega is 20 rad/s and z is 0.2.
    const double mass = 2.0, k = 800.0, omega = std::sqrt(k / mass), h = 0.01, z = omega * h;
    const ProgramModel m = oscillator(mass, k, 0.0);
    State st(2);
    st.x[2] = 0.03;
    st.v[2] = -0.4;
    ASSERT_EQ(st.step(m, 0.0, h), ENGINE_OK);
    // For a linear oscillator one step equals the exact solution's Taylor series cut after h^4:
    // even is the start of cos z, here about 0.980067, and odd the start of sin z / z, about
    // 0.993333. Matching to 1e-15 therefore pins down the classical weights, not just the order of
    // the method.
    const double even = 1 - z * z / 2 + z * z * z * z / 24, odd = 1 - z * z / 6;
    EXPECT_NEAR(st.x[2], even * 0.03 + h * odd * -0.4, 1e-15);
    EXPECT_NEAR(st.v[2], -omega * omega * h * odd * 0.03 + even * -0.4, 1e-14);
    // Taken from the new x, so a stale acceleration from the last stage would fail here.
    EXPECT_DOUBLE_EQ(st.a[2], -k * st.x[2] / mass);
    EXPECT_EQ(st.x[1], 0.0);
}

TEST(Engine, OscillatorOverOnePeriodConvergesAtFourthOrder) {
    Settings s(1, 2);
    const double mass = 1.0, k = 4.0 * M_PI * M_PI;  // period 1 s
    const ProgramModel m = oscillator(mass, k, 0.0);
    // The largest error over the period: the phase error, of fourth order (at the period's end itself
    // the error is of fifth order, since there the curve is flat).
    auto largest_error_over_one_period = [&](int steps) {
        State st(2);
        st.x[2] = 0.1;
        const double h = 1.0 / steps;
        double largest = 0.0;
        for (int i = 1; i <= steps; ++i) {
            EXPECT_EQ(st.step(m, (i - 1) * h, h), ENGINE_OK);
            largest = std::max(largest, std::fabs(st.x[2] - 0.1 * std::cos(2 * M_PI * i * h)));
        }
        return largest;
    };
    const double coarse = largest_error_over_one_period(40), fine = largest_error_over_one_period(80);
    EXPECT_LT(coarse, 1e-4);
    // Halving the step divides a fourth-order error by 2^4 = 16.
    EXPECT_NEAR(coarse / fine, 16.0, 2.0);
}

TEST(Engine, DampedOscillatorFollowsTheAnalyticSolution) {
    Settings s(1, 2);
    const double mass = 0.5, k = 200.0, c = 2.0;
    const ProgramModel m = oscillator(mass, k, c);
    // omega is 20 rad/s and zeta 2 / (2 * 10) = 0.1, well below critical damping, so the solution
    // is a decaying oscillation.
    const double omega = std::sqrt(k / mass), zeta = c / (2 * std::sqrt(k * mass));
    const double wd = omega * std::sqrt(1 - zeta * zeta);
    State st(2);
    st.x[2] = 0.02;
    const double h = 0.001;
    for (int i = 1; i <= 1000; ++i) ASSERT_EQ(st.step(m, (i - 1) * h, h), ENGINE_OK);
    // After 1000 steps of 1 ms the amplitude factor is e^-2, about 0.135. The formulas below hold
    // for a start at 0.02 with no velocity.
    const double t = 1.0, decay = std::exp(-zeta * omega * t);
    const double x = 0.02 * decay * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
    const double v = -0.02 * decay * omega * omega / wd * std::sin(wd * t);
    EXPECT_NEAR(st.x[2], x, 1e-9);
    EXPECT_NEAR(st.v[2], v, 1e-7);
}

TEST(Engine, SupportsAndModelsWithoutMovingNodes) {
    Settings s(0, 2);
    // Node 1 fixed, 2 an unloaded moving support, 3 a moving support driven by a harmonic law.
    ProgramModel m = make_model(dims(3, 0, 0, 0, 0, 1));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_VIBRATION};
    m.nodes[2] = {MOVING_SUPPORT, LOAD_NONE};
    // A node code of -1 makes a support that follows law 1; a positive code with the same number
    // would make a moving node loaded by it.
    m.nodes[3] = {-1, LOAD_VIBRATION};
    m.standard_load(1)[SL_AMPLITUDE_1] = 0.01;
    m.standard_load(1)[SL_AMPLITUDE_2] = 1.0;
    State st(3);
    // The starting values are deliberately not what the supports end with. Node 1 is forced to 0
    // although a load kind is set on it, node 2 keeps its 0.25 and -1 without being carried along
    // by that velocity, and both 9s of node 3 are replaced by the law's values at the end of the
    // step.
    st.x = {0, 0.5, 0.25, 9};
    st.v = {0, 2, -1, 9};
    const int64_t before = acceleration_evaluations;
    ASSERT_EQ(st.step(m, 0.0, 0.125), ENGINE_OK);
    EXPECT_EQ(acceleration_evaluations - before, 5);
    EXPECT_EQ(st.x[1], 0.0);
    EXPECT_EQ(st.v[1], 0.0);
    EXPECT_EQ(st.a[1], 0.0);
    EXPECT_EQ(st.x[2], 0.25);
    EXPECT_EQ(st.v[2], -1.0);
    EXPECT_EQ(st.a[2], 0.0);
    // The same 2 pi as in the engine. M_PI differs from its half in the twelfth decimal, which is
    // more than EXPECT_DOUBLE_EQ lets through.
    const double w = 6.283185307184;
    EXPECT_DOUBLE_EQ(st.x[3], 0.01 * std::sin(w * 0.125));
    EXPECT_DOUBLE_EQ(st.v[3], 0.01 * w * std::cos(w * 0.125));
    EXPECT_DOUBLE_EQ(st.a[3], -0.01 * w * w * std::sin(w * 0.125));
}

TEST(Engine, LoadsOnMovingNodesAreForces) {
    Settings s(1, 2);
    ProgramModel m = make_model(dims(1, 0, 0, 0, 0, 1));
    m.nodes[1] = {1, LOAD_VIBRATION};
    m.mass[1] = 4.0;
    m.standard_load(1)[SL_AMPLITUDE_1] = 8.0;
    m.standard_load(1)[SL_AMPLITUDE_2] = 1.0;
    State st(1);
    ASSERT_EQ(st.accelerations(m, 0.25), ENGINE_OK);
    // On a moving node the law's value is a force: at a quarter of the 1 s cycle it is 8 N, which
    // divided by the mass of 4 gives 2.
    EXPECT_NEAR(st.a[1], 2.0, 1e-12);
}

TEST(Engine, DivergenceLimits) {
    Settings s(1, 2);
    ProgramModel m = make_model(dims(1, 0));
    m.nodes[1] = {MOVING_NODE, LOAD_NONE};
    m.mass[1] = 1.0;
    struct Case {
        double x0;
        int16_t result;
    };
    // The limit of 111 is inclusive on both sides, and the very next double above it already
    // fails. No force or velocity acts on the node, so x stays at its starting value through the
    // step. NaN is in the list because it compares false with any limit and could slip through a
    // plain greater-than test.
    for (const Case& c : {Case{111.0, ENGINE_OK}, Case{-111.0, ENGINE_OK}, Case{std::nextafter(111.0, 200.0), ENGINE_DIVERGED},
                          Case{-111.5, ENGINE_DIVERGED}, Case{NAN, ENGINE_DIVERGED}}) {
        State st(1);
        st.x[1] = c.x0;
        EXPECT_EQ(st.step(m, 0.0, 0.01), c.result) << c.x0;
    }

    // Force of a node beyond 1e30 N, or not finite.
    for (double k : {1e32, 1e308, static_cast<double>(NAN)}) {
        const ProgramModel spring = oscillator(1.0, k, 0.0);
        State st(2);
        st.x[2] = 0.1;
        EXPECT_EQ(st.accelerations(spring, 0.0), ENGINE_DIVERGED) << k;
        EXPECT_EQ(st.step(spring, 0.0, 1e-3), ENGINE_DIVERGED) << k;
    }
    {
        // 1e30 N itself passes; a mass so small that the acceleration overflows fails.
        const ProgramModel spring = oscillator(1.0, 1e31, 0.0);
        State st(2);
        st.x[2] = 0.1;
        EXPECT_EQ(st.accelerations(spring, 0.0), ENGINE_OK);
        // 1e30 divided by 1e-300 would be 1e330, above the largest double of about 1.8e308.
        const ProgramModel tiny = oscillator(1e-300, 1e31, 0.0);
        EXPECT_EQ(st.accelerations(tiny, 0.0), ENGINE_DIVERGED);
    }
}

TEST(Engine, DivisionsByZeroAreRefused) {
    Settings s(1, 2);
    {
        ProgramModel m = oscillator(0.0, 10.0, 0.0);
        State st(2);
        // The unfit model is caught twice: the step refuses to divide, and check_engine_model
        // names the fault and the node beforehand.
        EXPECT_EQ(st.step(m, 0.0, 0.01), ENGINE_BAD_MODEL);
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_ZERO_MASS);
        EXPECT_EQ(check_engine_model(m).node, 2);
        m.mass[2] = 1.0;
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_FIT);
    }
    {
        // A trapezoid pulse without a first pause and with a rise of 0 enters that rise at t = 0.
        ProgramModel m = make_model(dims(2, 0, 0, 0, 0, 1, 1, 2));
        m.nodes[1] = {1, LOAD_TRAPEZOID_PULSES};
        m.mass[1] = 1.0;
        // The first rise is left out of this list on purpose, so it keeps its length of 0.
        for (int j : {SL_FIRST_HOLD, SL_FIRST_FALL, SL_SECOND_PAUSE}) m.standard_load(1)[j] = 0.5;
        m.standard_load(1)[SL_CYCLES] = 1;
        m.standard_load(1)[SL_AMPLITUDE_1] = 2;
        State st(2);
        EXPECT_EQ(st.accelerations(m, 0.0), ENGINE_BAD_MODEL);
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_ZERO_FRONT);
        EXPECT_EQ(check_engine_model(m).node, 1);
        // The linear fall of length 0 and a second rise of 0 are never entered.
        m.standard_load(1)[SL_FIRST_RISE] = 0.25;
        m.standard_load(1)[SL_FIRST_FALL] = 0.0;
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_FIT);
        // The phases set here last 0.25 + 0.5 + 0 + 0.5 = 1.25 s, so the loop goes through all of
        // them and past the end of the single cycle.
        for (double t = 0.0; t <= 1.5; t += 0.125) EXPECT_EQ(st.accelerations(m, t), ENGINE_OK) << t;
        // The cosine fall, unlike the linear one, includes its own end point, so a fall of length
        // 0 is still entered at one instant, t = 0.25 + 0.5 = 0.75, and would divide by its
        // length.
        m.nodes[1].load_kind = LOAD_SINE_PULSES;
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_ZERO_FRONT);
        EXPECT_EQ(st.accelerations(m, 0.75), ENGINE_BAD_MODEL);

        // Node 1 no longer has a load, so the fault must come from node 2, whose table has a last
        // index but a step of 0.
        m.nodes[1].load_kind = LOAD_NONE;
        m.nodes[2] = {-1, LOAD_TABLE};
        m.table_last_index[1] = 2;
        EXPECT_EQ(check_engine_model(m).fault, ENGINE_MODEL_ZERO_STEP);
        EXPECT_EQ(check_engine_model(m).node, 2);
    }
}

// P of a double pulse: each phase a binary fraction, so the boundaries are exact.
std::vector<double> pulse(double cycles, double first_pause) {
    // In order: cycles, the two amplitudes 3 and 5, then pause, rise, hold and fall of the first
    // pulse and the same four of the second. Without the first pause the phases add up to 2.75 s.
    return {cycles, 3.0, 5.0, first_pause, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 0.5};
}

// For a support these are its displacement, velocity and acceleration; for a moving node the value
// is the force.
struct LawValue {
    double value, velocity, acceleration;
};

LawValue law_at(const ProgramModel& m, double t, int16_t law, int16_t type) {
    // The -1s make sure that the law writes all three outputs even when it is off.
    LawValue r{-1, -1, -1};
    // The sign of the law number does not matter to the value: -2 and 2 both mean law 2, so a node
    // code can be passed on as it is.
    EXPECT_EQ(load_value(t, law, type, m, r.value, r.velocity, r.acceleration), ENGINE_OK);
    return r;
}

ProgramModel with_standard_load(const std::vector<double>& p) {
    ProgramModel m = make_model(dims(2, 0, 0, 0, 0, 1));
    // p must hold at least STANDARD_LOAD_SIZE values; its length is not checked.
    for (int j = 0; j < STANDARD_LOAD_SIZE; ++j) m.standard_load(1)[j] = p[j];
    return m;
}

TEST(LoadLaws, HarmonicLaw) {
    const ProgramModel m = with_standard_load({0, 2.0, 1.0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(law_at(m, 0.0, -1, LOAD_VIBRATION).value, 0.0);
    EXPECT_NEAR(law_at(m, 0.25, -1, LOAD_VIBRATION).value, 2.0, 1e-12);
    EXPECT_NEAR(law_at(m, 0.0, -1, LOAD_VIBRATION).velocity, 2.0 * 6.283185307184, 1e-12);
    EXPECT_NEAR(law_at(m, 0.25, -1, LOAD_VIBRATION).acceleration, -2.0 * 6.283185307184 * 6.283185307184, 1e-9);
    // Runs for ever: the cycle count is not used.
    EXPECT_NEAR(law_at(m, 1000.25, 1, LOAD_VIBRATION).value, 2.0, 1e-9);
    // Kinds that stand for no law are not an error: the call succeeds and gives zeros.
    for (int16_t type : {0, 5, -1}) {
        const LawValue off = law_at(m, 0.25, -1, type);
        EXPECT_EQ(off.value, 0.0);
        EXPECT_EQ(off.velocity, 0.0);
        EXPECT_EQ(off.acceleration, 0.0);
    }
}

TEST(LoadLaws, PulsePhasesAtTheirBoundaries) {
    // Phases: pause 0..0.25, rise 1 ..0.75, hold 1 ..1.0, fall 1 ..1.5, pause 2 ..1.75, rise 2 ..2.25,
    // hold 2 ..2.5, fall 2 ..3.0 (the period).
    const ProgramModel m = with_standard_load(pulse(2, 0.25));
    // The sine rise covers a quarter wave in its length of 0.5 s, so w = pi / (2 * 0.5), and w *
    // 0.5 is pi / 2, where the sine reaches the full 3.
    const double w = 3.141592653592 / (2.0 * 0.5);
    struct Case {
        double t;
        int16_t type;
        LawValue expected;
    };
    // The linear speeds are amplitude over length: 3 / 0.5 = 6 for the first pulse and 5 / 0.5 =
    // 10 for the second. At t = 2.0 the second rise, begun at 1.75, is half done and gives 2.5.
    // The boundary rows matter most, as they fix which of two neighbouring phases owns an instant;
    // the two pulse kinds differ at 1.5, the end of the first fall.
    const std::vector<Case> cases = {
        {0.125, LOAD_TRAPEZOID_PULSES, {0, 0, 0}},
        {0.25, LOAD_TRAPEZOID_PULSES, {0, 6, 0}},          // rise 1 begins
        {0.75, LOAD_TRAPEZOID_PULSES, {3, 6, 0}},          // end of rise 1 is still the rise
        {0.75, LOAD_SINE_PULSES, {3 * std::sin(w * 0.5), 3 * w * std::cos(w * 0.5), -3 * w * w * std::sin(w * 0.5)}},
        {0.875, LOAD_SINE_PULSES, {3, 0, 0}},              // hold 1
        {1.0, LOAD_TRAPEZOID_PULSES, {3, -6, 0}},          // end of hold 1: the fall begins
        {1.0, LOAD_SINE_PULSES, {3, 0, -3 * w * w}},
        {1.5, LOAD_SINE_PULSES, {3 * std::cos(w * 0.5), -3 * w * std::sin(w * 0.5), -3 * w * w * std::cos(w * 0.5)}},
        {1.5, LOAD_TRAPEZOID_PULSES, {0, 0, 0}},           // the linear fall ends before its end
        {1.75, LOAD_SINE_PULSES, {0, 0, 0}},               // end of pause 2 is still the pause
        {2.0, LOAD_TRAPEZOID_PULSES, {2.5, 10, 0}},        // rise 2
        {2.375, LOAD_TRAPEZOID_PULSES, {5, 0, 0}},         // hold 2
        {2.75, LOAD_TRAPEZOID_PULSES, {2.5, -10, 0}},      // fall 2
        {3.0 + 2.0, LOAD_TRAPEZOID_PULSES, {2.5, 10, 0}},  // second period
        {6.125, LOAD_TRAPEZOID_PULSES, {0, 0, 0}},         // after two periods: off
    };
    for (const Case& c : cases) {
        const LawValue got = law_at(m, c.t, 1, c.type);
        EXPECT_NEAR(got.value, c.expected.value, 1e-12) << c.t << " type " << c.type;
        EXPECT_NEAR(got.velocity, c.expected.velocity, 1e-11) << c.t << " type " << c.type;
        EXPECT_NEAR(got.acceleration, c.expected.acceleration, 1e-10) << c.t << " type " << c.type;
    }

    // Without a first pause, t = 2T exactly is the start of rise 1 (tau = 0); just after it the law is off.
    const ProgramModel n = with_standard_load(pulse(2, 0.0));
    // The period is 2.75 s here, so 5.5 is exactly two of them, and 6 is the slope of the first
    // rise.
    EXPECT_EQ(law_at(n, 5.5, 1, LOAD_TRAPEZOID_PULSES).velocity, 6.0);
    EXPECT_EQ(law_at(n, std::nextafter(5.5, 9.0), 1, LOAD_TRAPEZOID_PULSES).velocity, 0.0);
    // A period of 0 or less is off.
    const ProgramModel none = with_standard_load({5, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(law_at(none, 0.0, 1, LOAD_SINE_PULSES).value, 0.0);
}

TEST(LoadLaws, TableInterpolatesAndDifferentiates) {
    // T[j] = (j h)^2 on 0..6: the second derivative of t^2 is 2 inside the table.
    const double h = 0.5;
    ProgramModel m = make_model(dims(2, 0, 0, 0, 0, 0, 2, 8));
    m.table_last_index[2] = 6;
    m.table_step[2] = h;
    // The samples are 0, 0.25, 1, 2.25, 4, 6.25 and 9.
    for (int j = 0; j <= 6; ++j) m.table(2)[j] = (j * h) * (j * h);
    struct Case {
        double t;
        LawValue expected;
    };
    // The value is interpolated linearly and the velocity is the slope of the interval: at 1.25
    // the interval from 1 to 2.25 has slope 1.25 / 0.5 = 2.5, giving 1 + 0.25 * 2.5 = 1.625. The
    // acceleration is 0 in the first and last intervals, which have a neighbouring interval on one
    // side only.
    const std::vector<Case> cases = {
        {0.0, {0, 0.5, 0}},           // first interval: no acceleration
        {0.25, {0.125, 0.5, 0}},
        {1.0, {1.0, 2.5, 2}},         // t = 2h
        {1.25, {1.625, 2.5, 2}},
        {2.0, {4.0, 4.5, 2}},         // t = 4h, G = 4 = n - 2
        {2.5, {6.25, 2.75 / 0.5, 0}}, // last interval
        {2.75, {7.625, 5.5, 0}},
        {3.0, {0, 0, 0}},             // t = n h: off
        {4.0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const LawValue got = law_at(m, c.t, -2, LOAD_TABLE);
        EXPECT_NEAR(got.value, c.expected.value, 1e-12) << c.t;
        EXPECT_NEAR(got.velocity, c.expected.velocity, 1e-12) << c.t;
        EXPECT_NEAR(got.acceleration, c.expected.acceleration, 1e-12) << c.t;
    }
    // The law runs right up to its end and reaches nearly 9 there, then drops to 0 at t = 3
    // itself.
    const LawValue below_end = law_at(m, std::nextafter(3.0, 0.0), -2, LOAD_TABLE);
    EXPECT_NEAR(below_end.value, 9.0, 1e-12);
    EXPECT_EQ(below_end.acceleration, 0.0);

    // A table number or last index the storage lacks is refused.
    double value, velocity, acceleration;
    EXPECT_EQ(load_value(0.1, 3, LOAD_TABLE, m, value, velocity, acceleration), ENGINE_BAD_MODEL);
    // The storage was made for tables of at most 8.
    m.table_last_index[2] = 9;
    EXPECT_EQ(load_value(0.1, 2, LOAD_TABLE, m, value, velocity, acceleration), ENGINE_BAD_MODEL);
    // The model was made without standard loads, so law 2 of a harmonic kind does not exist
    // either.
    EXPECT_EQ(load_value(0.1, 2, LOAD_VIBRATION, m, value, velocity, acceleration), ENGINE_BAD_MODEL);
}

// Records k..k+3 of a piecewise set: each a constant in two sections ending at 0.01 and 0.02, the second
// section linear so that its place of evaluation shows.
void fill_set(ProgramModel& m, int k, const double (&c0)[4]) {
    for (int role = 0; role < 4; ++role) {
        // The four roles are, in order, stiffness stretched, stiffness compressed, damping
        // stretched and damping compressed.
        PiecewiseCharacteristic& r = m.characteristics[k + role];
        r.header = {2, 0, 1, 0, 0, 0, 0, 0};
        // Section 1 gives c0 and section 2 gives 2 c0 + 1000 f, so with c0 = 100 a difference of
        // 0.015 gives 200 + 15 = 215.
        const float v[] = {0, 0, 0.01f, static_cast<float>(c0[role]), 0, 0, 0,
                           0.01f, 0.02f, static_cast<float>(2 * c0[role]), 1000, 0, 0, 0.02f};
        for (int i = 0; i < 14; ++i) r.value[i] = v[i];
    }
}

TEST(Engine, PiecewiseSectionChoice) {
    ProgramModel m = make_model(dims(2, 0, 1));
    fill_set(m, 1, {100, 0, 0, 0});
    // The function takes the values of both ends and works with the size of their difference,
    // which is why f and -f must agree. The common offset of 0.5 shows that only the difference
    // counts.
    auto value_at = [&](double f) { return piecewise_characteristic_value(1, 0.5 + f, 0.5, m); };
    EXPECT_NEAR(value_at(0.0), 100.0, 1e-9);
    // Called directly with 0.01f and 0.0, because adding and taking off 0.5 could round the
    // difference to the other side of the stored boundary.
    EXPECT_NEAR(piecewise_characteristic_value(1, 0.0, 0.01f, m), 100.0, 1e-9);  // the end of section 1 itself
    EXPECT_NEAR(value_at(0.015), 200.0 + 15.0, 1e-6);
    EXPECT_NEAR(value_at(-0.015), 200.0 + 15.0, 1e-6);
    EXPECT_NEAR(value_at(0.05), 200.0 + 1000.0 * 0.02f, 1e-6);  // beyond the last end: at that end
}

TEST(Engine, PiecewiseLinkTellsTensionFromCompression) {
    // Node 1 fixed at the origin, node 2 of mass 2 at Z = 1, a piecewise link of set 1 between them:
    // stiffness 100 stretched, 300 compressed; damping 10 stretched, 30 compressed.
    ProgramModel m = make_model(dims(2, 0, 1));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    m.nodes[2] = {MOVING_NODE, LOAD_NONE};
    m.mass[2] = 2.0;
    m.links[1] = {1, 2, 1};
    m.coordinate(2, 2) = 1.0f;
    fill_set(m, 1, {100, 300, 10, 30});
    struct Case {
        int16_t axis;
        double x, v, a;
    };
    // The first row gives -0.005 * 100 / 2 = -0.25. In the third only the velocity differs from 0,
    // yet the length decides the damping too: unchanged length counts as stretched, so 10 is used
    // and not 30. In the last the displacement is negative but the distance grows from 1 to sqrt(1
    // + 0.005^2), so the sign of x alone would choose the wrong side. The differences stay below
    // 0.01, in the constant first section.
    const std::vector<Case> cases = {
        {2, 0.005, 0.0, -0.005 * 100 / 2.0},   // apart along Z: stretched
        {2, -0.005, 0.0, 0.005 * 300 / 2.0},   // closer: compressed
        {2, 0.0, 0.001, -0.001 * 10 / 2.0},    // equal distances count as stretched
        {0, -0.005, 0.0, 0.005 * 100 / 2.0},   // moved along X, across the link: longer, stretched
    };
    for (const Case& c : cases) {
        // Made anew for each case, since the axis changes between them.
        Settings s(1, c.axis);
        State st(2);
        st.x[2] = c.x;
        st.v[2] = c.v;
        ASSERT_EQ(st.accelerations(m, 0.0), ENGINE_OK);
        EXPECT_NEAR(st.a[2], c.a, 1e-9) << c.axis << " " << c.x << " " << c.v;
    }
}

TEST(Engine, LinkBetweenMovingNodesActsOnBoth) {
    Settings s(1, 2);
    // 1 - 2 - 3 chain of moving nodes with a cubic spring between 1 and 2 and a damper between 2 and 3.
    ProgramModel m = make_model(dims(3, 2, 0, 3, 1));
    for (int i = 1; i <= 3; ++i) {
        m.nodes[i] = {MOVING_NODE, LOAD_NONE};
        m.mass[i] = i;
    }
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {2, 3, POLYNOMIAL_LINK};
    m.stiffness_coefficient(1, 0) = 10;
    m.stiffness_coefficient(1, 3) = 1000;
    m.damping_coefficient(2, 1) = 4;
    State st(3);
    st.x = {0, 0.2, -0.1, 0};
    st.v = {0, 0, 0.5, -1.5};
    ASSERT_EQ(st.accelerations(m, 0.0), ENGINE_OK);
    // The stiffness is 10 + 1000 * 0.3^3 = 37, so the spring force is 11.1. The velocity
    // difference is 0.5 + 1.5 = 2 and the damper gives 2 * 8 = 16. Node 2 gets both with opposite
    // signs, (11.1 - 16) / 2 = -2.45.
    const double d = 0.3, spring = d * (10 + 1000 * d * d * d);
    const double w = 2.0, damper = w * (4 * w);
    EXPECT_NEAR(st.a[1], -spring / 1, 1e-12);
    EXPECT_NEAR(st.a[2], (spring - damper) / 2, 1e-12);
    EXPECT_NEAR(st.a[3], damper / 3, 1e-12);
}

}  // namespace

namespace {

// The link forces exactly as written for one node after another: each moving node p scans every link
// in link order, forms the force from its own side with the powers of power_d, and adds it.
std::vector<double> reference_accelerations(const ProgramModel& m, const std::vector<double>& x,
                                            const std::vector<double>& v) {
    const int nn = m.node_count(), ds = m.dimensions.stiffness_degree, dd = m.dimensions.damping_degree;
    std::vector<double> a(nn + 1, 0.0);
    // The weight goes in first, the link forces follow and the mass is divided out last. This
    // order is part of the reference, since another one could round differently and break the
    // exact comparison.
    for (int i = 1; i <= nn; ++i)
        if (m.nodes[i].node_code > 0 && gravity_flag == 0) a[i] -= m.mass[i] * 9.81;
    for (int p = 1; p <= nn; ++p) {
        if (m.nodes[p].node_code <= 0) continue;
        for (int q = 1; q <= m.link_count(); ++q) {
            const Link& l = m.links[q];
            if (l.node_a != p && l.node_b != p) continue;
            // For a link from a node to itself r equals p, so both differences are 0 and it adds
            // nothing.
            const int r = l.node_a == p ? l.node_b : l.node_a;
            const double d = x[p] - x[r], w = v[p] - v[r];
            double k = 0, c = 0;
            if (l.link_kind < 0) {
                k = m.stiffness_coefficient(q, 0);
                // The powers are of the absolute difference, so the stiffness is the same in both
                // directions and the sign of the force comes from d alone.
                for (int j = 1; j <= ds; ++j) k += m.stiffness_coefficient(q, j) * toolkit::power_d(std::fabs(d), j);
                c = m.damping_coefficient(q, 0);
                for (int j = 1; j <= dd; ++j) c += m.damping_coefficient(q, j) * toolkit::power_d(std::fabs(w), j);
            } else {
                double d0 = 0, d1 = 0;
                for (int axis = 0; axis < 3; ++axis) {
                    const double cp = m.coordinate(p, axis), cr = m.coordinate(r, axis);
                    d0 += (cp - cr) * (cp - cr);
                    // Displacements count only along the tension axis; the other two axes
                    // contribute equally to both lengths.
                    const double moved = axis == tension_axis ? cp + x[p] - cr - x[r] : cp - cr;
                    d1 += moved * moved;
                }
                // Squared lengths are enough to compare. link_kind is the number of the set's
                // first record, and a strictly shorter link moves on to the next one, so equal
                // lengths stay with the stretched record.
                const int s = l.link_kind + (d1 < d0 ? 1 : 0);
                k = piecewise_characteristic_value(s, x[p], x[r], m);
                // The damping records lie two places after the stiffness ones, with the same
                // choice of side.
                c = piecewise_characteristic_value(s + 2, v[p], v[r], m);
            }
            a[p] -= d * k + w * c;
        }
    }
    for (int i = 1; i <= nn; ++i)
        if (m.nodes[i].node_code > 0) a[i] /= m.mass[i];
    return a;
}

TEST(Engine, LinkForcesMatchTheNodeByNodeScanExactly) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The degree pairs cover long polynomials, unequal degrees and a stiffness without any powers.
    for (auto [ds, dd] : {std::pair<int16_t, int16_t>{12, 12}, {5, 3}, {0, 2}}) {
        SCOPED_TRACE(testing::Message() << "degrees " << ds << " " << dd);
        Settings s(0, 1);
        ProgramModel m = make_model(dims(20, 57, 2, ds, dd));
        for (int i = 1; i <= 20; ++i) {
            // Nodes 7 and 14 become fixed supports, 5, 10, 15 and 20 moving supports, and the rest
            // are moving nodes, so links of many end combinations occur.
            m.nodes[i] = {static_cast<int16_t>(i % 7 == 0 ? 0 : i % 5 == 0 ? -1 : 1), LOAD_NONE};
            m.mass[i] = 1.0 + (i % 3);
            for (int axis = 0; axis < 3; ++axis) m.coordinate(i, axis) = static_cast<float>(unit(rng));
        }
        int q = 0;
        // The three loops give 19 + 18 + 17 = 54 links and the three single ones below bring them
        // to 57. Polynomial links must fill numbers 1 to 57, as the coefficients are stored by
        // link number; the two piecewise links come after them.
        for (int i = 1; i <= 19; ++i) m.links[++q] = {static_cast<int16_t>(i), static_cast<int16_t>(i + 1), POLYNOMIAL_LINK};
        for (int i = 1; i <= 18; ++i) m.links[++q] = {static_cast<int16_t>(i), static_cast<int16_t>(i + 2), POLYNOMIAL_LINK};
        // Here the higher node number comes first, so the force is also tested with the ends
        // reversed.
        for (int i = 1; i <= 17; ++i) m.links[++q] = {static_cast<int16_t>(i + 3), static_cast<int16_t>(i), POLYNOMIAL_LINK};
        m.links[++q] = {4, 4, POLYNOMIAL_LINK};    // to itself
        m.links[++q] = {7, 14, POLYNOMIAL_LINK};   // between two fixed supports
        m.links[++q] = {3, 8, POLYNOMIAL_LINK};
        m.links[++q] = {2, 9, 1};
        // Set 5 starts right after the four records of set 1.
        m.links[++q] = {12, 6, 5};
        fill_set(m, 1, {100, 300, 10, 30});
        fill_set(m, 5, {2000, 1000, 3, 1});
        for (int l = 1; l <= 57; ++l) {
            for (int j = 0; j <= ds; ++j) m.stiffness_coefficient(l, j) = 1000.0 * unit(rng);
            for (int j = 0; j <= dd; ++j) m.damping_coefficient(l, j) = 10.0 * unit(rng);
        }
        State st(20);
        for (int i = 1; i <= 20; ++i) {
            // Differences can reach 0.04, so piecewise links may also be evaluated beyond their
            // last section end at 0.02.
            st.x[i] = 0.02 * unit(rng);
            st.v[i] = 0.5 * unit(rng);
        }
        st.x[3] = st.x[2] + 4e-12;  // a deformation below 1e-11: every power is 0
        ASSERT_EQ(st.accelerations(m, 0.0), ENGINE_OK);
        const std::vector<double> expected = reference_accelerations(m, st.x, st.v);
        for (int i = 1; i <= 20; ++i)
            if (m.nodes[i].node_code > 0) {
                // Equality is exact on purpose: a change to the engine that only reorders its
                // additions can fail here. Supports are left out because the reference works out
                // no acceleration for them.
                EXPECT_EQ(st.a[i], expected[i]) << "node " << i;
            }
    }
}

}  // namespace
