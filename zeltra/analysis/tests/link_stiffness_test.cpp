// zeltra2's stiffness replacements: the linear slots, the smallest and largest stiffness over 0..Smax,
// and the scratch file that keeps the slots between the passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "zeltra/analysis/link_stiffness.h"

namespace {

using namespace zeltra;

// One polynomial link of the given coefficients c0..c_degree from a support to a moving node.
ProgramModel polynomial_model(const std::vector<double>& c) {
    ModelDimensions d;
    d.node_count = 2;
    d.polynomial_link_count = 1;
    d.stiffness_degree = static_cast<int16_t>(c.size() - 1);
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    m.nodes[2] = {MOVING_NODE, LOAD_NONE};
    m.mass[2] = 1.0;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    for (size_t k = 0; k < c.size(); ++k) m.stiffness_coefficient(1, static_cast<int>(k)) = c[k];
    return m;
}

struct Section {
    float start, end, c0, c1;
};

PiecewiseCharacteristic record_of(const std::vector<Section>& sections) {
    PiecewiseCharacteristic r;
    r.header[0] = static_cast<int16_t>(sections.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        const int s = static_cast<int>(i) + 1;
        r.header[static_cast<size_t>(s)] = 1;
        r.value[static_cast<size_t>(6 * s - 5)] = sections[i].start;
        r.value[static_cast<size_t>(6 * s - 4)] = sections[i].end;
        r.value[static_cast<size_t>(6 * s - 3)] = sections[i].c0;
        r.value[static_cast<size_t>(6 * s - 2)] = sections[i].c1;
    }
    r.value[static_cast<size_t>(6 * sections.size() + 1)] = sections.back().end;
    return r;
}

// One piecewise link (records 1..4) from a support to a moving node.
ProgramModel piecewise_model(const PiecewiseCharacteristic& tension, const PiecewiseCharacteristic& compression) {
    ModelDimensions d;
    d.node_count = 2;
    d.piecewise_link_count = 1;
    d.max_link_kind = 1;
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    m.nodes[2] = {MOVING_NODE, LOAD_NONE};
    m.mass[2] = 1.0;
    m.links[1] = {1, 2, 1};
    m.characteristics[1] = tension;
    m.characteristics[2] = compression;
    return m;
}

// The slot after the replacement on a copy of the model.
double replaced(ProgramModel m, float smax, bool smallest) {
    const std::vector<float> s = {0.0f, smax};
    if (smallest)
        min_link_stiffness(m, s);
    else
        max_link_stiffness(m, s);
    return stiffness_slot(m, 1);
}

TEST(LinkStiffness, PolynomialsSampledOverZeroToSmax) {
    const struct {
        const char* what;
        std::vector<double> c;
        float smax;
        double smallest, largest;
    } cases[] = {
        {"growing: c0 stays the smallest", {400, 0, 1e5}, 0.1f, 400, 1400},
        {"falling but positive", {1000, -5000}, 0.1f, 500, 1000},
        // 100 - 2000 s at s = j / 1000: 2 at j = 49, then 0 and below, which the smallest passes over
        {"falling through zero", {100, -2000}, 0.1f, 2, 100},
        {"no linear part: nothing positive below |c0| = 0", {0, 0, 0, 1e6}, 0.1f, 0, 1000},
        {"Smax 0 samples c0 alone, as |c0|", {-50, 10}, 0.0f, 50, 50},
        {"a smallest above 1e33 becomes 1", {1e34, 1}, 0.1f, 1, 1e34 + 0.1},
        {"degree 0: the slot stays as it is", {-7}, 0.1f, -7, -7},
    };
    for (const auto& c : cases) {
        const ProgramModel m = polynomial_model(c.c);
        // Smax is a float: 0.1 stands for 0.100000001...
        EXPECT_NEAR(replaced(m, c.smax, true), c.smallest, 1e-5 * std::fabs(c.smallest)) << c.what;
        EXPECT_NEAR(replaced(m, c.smax, false), c.largest, 1e-5 * std::fabs(c.largest)) << c.what;
    }
}

TEST(LinkStiffness, PiecewiseRecordsUpToSmaxOrWhole) {
    // Tension 1000 + 1e5 s over two sections up to 0.02 (1000..3000); compression 500 up to 0.005 only.
    const auto tension = record_of({{0, 0.01f, 1000, 1e5f}, {0.01f, 0.02f, 1000, 1e5f}});
    const auto compression = record_of({{0, 0.005f, 500, 0}});
    const ProgramModel m = piecewise_model(tension, compression);
    // Up to 0.005: tension to 1500 (its second section starts beyond), compression 500.
    EXPECT_NEAR(replaced(m, 0.005f, true), 500, 1e-9);
    EXPECT_NEAR(replaced(m, 0.005f, false), 1500, 1e-3);
    // Smax 0: each record whole, in both passes; the shorter compression record does not cut the tension.
    ProgramModel both = m;
    const std::vector<float> whole = {0.0f, 0.0f};
    min_link_stiffness(both, whole);
    EXPECT_NEAR(stiffness_slot(both, 1), 500, 1e-9);
    max_link_stiffness(both, whole);
    EXPECT_NEAR(stiffness_slot(both, 1), 3000, 1e-3);
    // The smallest ignores values of 0 and below: a compression record of 0 leaves the tension's.
    const ProgramModel loose = piecewise_model(tension, record_of({{0, 0.01f, 0, 0}}));
    EXPECT_NEAR(replaced(loose, 0.0f, true), 1000, 1e-9);
    EXPECT_NEAR(replaced(loose, 0.0f, false), 3000, 1e-3);
}

TEST(LinkStiffness, PiecewiseLinearStiffnessIsTheFirstPositiveLeadingCoefficient) {
    const struct {
        float c0_1, c1_1, c0_2, c1_2, expected;
    } cases[] = {
        {3, 4, 5, 6, 3},
        {0, 4, 5, 6, 4},
        {-1, 0, 5, 6, 5},
        {0, -1, 0, -2, -2},  // none positive: c1 of section 2 as it is
    };
    for (const auto& c : cases) {
        const auto r = record_of({{0, 1, c.c0_1, c.c1_1}, {1, 2, c.c0_2, c.c1_2}});
        EXPECT_EQ(piecewise_linear_stiffness(r), c.expected);
    }
}

TEST(LinkStiffness, ScratchKeepsEverySlotExactly) {
    // A polynomial link and a piecewise one, whose slot becomes its linear stiffness when the scratch is
    // written.
    ProgramModel two = polynomial_model({0, 3});
    ModelDimensions d = two.dimensions;
    d.piecewise_link_count = 1;
    d.max_link_kind = 1;
    ProgramModel fresh;
    ASSERT_TRUE(create_model_storage(fresh, d));
    fresh.nodes = two.nodes;
    fresh.mass = two.mass;
    fresh.links[1] = two.links[1];
    two = fresh;
    two.links[2] = {1, 2, 1};
    two.stiffness_coefficient(1, 0) = 1234567.891;
    two.stiffness_coefficient(1, 1) = 3;
    two.characteristics[1] = record_of({{0, 1, 0, 2.5f}});

    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(write_stiffness_scratch(two, f));
    EXPECT_EQ(stiffness_slot(two, 2), 2.5);
    const ProgramModel written = two;
    stiffness_slot(two, 1) = 1;
    stiffness_slot(two, 2) = 2;
    ASSERT_TRUE(read_stiffness_scratch(f, two));
    EXPECT_EQ(two, written);

    // A file that lost its last value: nothing is taken.
    std::fclose(f);
    f = std::tmpfile();
    std::fputs(" 5", f);
    ASSERT_FALSE(read_stiffness_scratch(f, two));
    EXPECT_EQ(two, written);
    std::fclose(f);
}

TEST(LinkStiffness, NonlinearityAndTheLinearPart) {
    EXPECT_FALSE(model_is_nonlinear(polynomial_model({1000})));
    EXPECT_FALSE(model_is_nonlinear(polynomial_model({1000, 0, 0})));
    EXPECT_TRUE(model_is_nonlinear(polynomial_model({1000, 0, 1})));
    EXPECT_FALSE(has_polynomial_stiffness_terms(polynomial_model({1000})));
    EXPECT_TRUE(has_polynomial_stiffness_terms(polynomial_model({1000, 0, 1})));
    const ProgramModel piecewise = piecewise_model(record_of({{0, 1, 1, 0}}), record_of({{0, 1, 1, 0}}));
    EXPECT_TRUE(model_is_nonlinear(piecewise));
    EXPECT_FALSE(has_polynomial_stiffness_terms(piecewise));
    EXPECT_EQ(moving_node_count(piecewise), 1);
}

}  // namespace
