/*
 * Checks the oscillator model against hand-worked numbers and against the physics itself. The
 * numbers fix natural frequency, damping factor, Kv and amplitude for known data; the residual
 * test then puts the steady response back into its equation of motion, which also ties the sign of
 * the phase to the amplitude. The last test holds the phase to its known values around resonance.
 */
#include "mufa/isolation_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mufa;

TEST(IsolationModel, StartValues) {
    // The type, the scale and the slots are globals, so the reset comes before anything is read.
    reset_isolation_model();
    EXPECT_EQ(excitation_type, kinematic_excitation);
    EXPECT_EQ(graph_scale, 8.0);
    for (int slot = 0; slot < isolation_slot_count; ++slot) EXPECT_EQ(isolation_data[slot], 0.0);
}

TEST(IsolationModel, HandValues) {
    // The theory pages' oscillator under its force.
    IsolationData d;
    d[slot_mass] = 50;
    d[slot_stiffness] = 25000;
    d[slot_damping] = 420;
    d[slot_amplitude] = 10000;
    d[slot_frequency] = 39.2;
    // By hand: omega0 = sqrt(25000 / 50) and n = 420 / (2 * 50). The amplitude is 200 / hypot(500
    // - 39.2^2, 2 * 4.2 * 39.2) = 200 / 1087.7, and Kv is hypot(500, 329.28) over the same
    // divisor.
    const SteadyResponse r = steady_response(d, force_excitation);
    EXPECT_NEAR(r.omega0, 22.3607, 5e-5);
    EXPECT_NEAR(natural_frequency_hz(r.omega0), 3.5588, 5e-5);
    EXPECT_NEAR(r.n, 4.2, 1e-12);
    EXPECT_NEAR(r.kv, 0.55043, 5e-6);
    EXPECT_NEAR(r.amplitude, 0.18388, 5e-6);

    // The worked example's two mounts at 251.3 1/s.
    struct Case {
        double c, kv, omega0, hz;
    } cases[] = {{1.2e6, 0.6212, 154.919, 24.656}, {9.5e5, 0.4423, 137.84, 21.94}};
    for (const Case& k : cases) {
        const double omega0 = natural_frequency(50, k.c);
        EXPECT_NEAR(isolation_coefficient(omega0, damping_factor(50, 1000), 251.3), k.kv, 5e-5) << k.c;
        EXPECT_NEAR(omega0, k.omega0, 5e-3) << k.c;
        EXPECT_NEAR(natural_frequency_hz(omega0), k.hz, 5e-3) << k.c;
    }
    // Kv drops below 1 above sqrt(2) times the natural frequency; for the softer mount that is
    // about 194.9, well under the 251.3 it runs at.
    EXPECT_NEAR(1.4142 * natural_frequency(50, 9.5e5), 194.9, 0.05);
}

TEST(IsolationModel, ExcitationTermsAndTheirFallBack) {
    // For a force, fo is 10000 / 50 and the reference is the static deflection 10000 / 25000. For
    // a moving base, fo is 25000 * 0.01 / 50 and the reference is the base's own amplitude.
    const ExcitationTerms force = excitation_terms(force_excitation, 50, 25000, 420, 10000, 39.2);
    EXPECT_DOUBLE_EQ(force.fo, 200);
    EXPECT_EQ(force.q, 0);
    EXPECT_DOUBLE_EQ(force.reference, 0.4);
    const ExcitationTerms base = excitation_terms(kinematic_excitation, 50, 25000, 420, 0.01, 39.2);
    EXPECT_DOUBLE_EQ(base.fo, 5);
    EXPECT_DOUBLE_EQ(base.q, 420 * 0.01 * 39.2 / 50);
    EXPECT_DOUBLE_EQ(base.reference, 0.01);
    // A zero amplitude gives fo = 1 and q = 0 for both types, and the reference becomes the static
    // deflection under that unit fo, m / C = 0.002.
    for (int16_t type : {force_excitation, kinematic_excitation}) {
        const ExcitationTerms none = excitation_terms(type, 50, 25000, 420, 0, 39.2);
        EXPECT_EQ(none.fo, 1) << type;
        EXPECT_EQ(none.q, 0) << type;
        EXPECT_DOUBLE_EQ(none.reference, 50.0 / 25000) << type;
    }
}

// x = A cos(pt + gamma) put into the equation of motion, with x' and x'' exact: what is left over,
// relative to the size of the excitation.
double relative_residual(int16_t type, double m, double c, double h, double amplitude, double p, double t) {
    IsolationData d;
    d[slot_mass] = m;
    d[slot_stiffness] = c;
    d[slot_damping] = h;
    d[slot_amplitude] = amplitude;
    d[slot_frequency] = p;
    const SteadyResponse r = steady_response(d, type);
    const double phase = p * t + r.gamma;
    const double x = r.amplitude * std::cos(phase);
    const double v = -r.amplitude * p * std::sin(phase);
    const double a = -r.amplitude * p * p * std::cos(phase);
    if (type == force_excitation) return (m * a + h * v + c * x - amplitude * std::cos(p * t)) / amplitude;
    // m x'' + h (x' - xi') + C (x - xi) = 0, xi = xi_o cos(pt).
    const double xi = amplitude * std::cos(p * t), xi_rate = -amplitude * p * std::sin(p * t);
    // C xi + h xi' peaks at amplitude * hypot(C, h p), so dividing by it lets one limit serve both
    // a force of 10000 and a base motion of 0.01.
    return (m * a + h * (v - xi_rate) + c * (x - xi)) / (amplitude * std::hypot(c, h * p));
}

TEST(IsolationModel, ThePhaseSolvesTheEquationOfMotion) {
    const double omega0 = natural_frequency(50, 25000);
    // The residual is itself a sinusoid in pt and could cross zero at one instant, so several
    // times are tried. The frequencies lie below, at and above resonance, about 22.36.
    for (int16_t type : {force_excitation, kinematic_excitation})
        for (double p : {5.0, 20.0, omega0, 39.2, 400.0})
            for (double t : {0.0, 0.013, 0.1, 0.77, 3.0}) {
                const double amplitude = type == force_excitation ? 10000.0 : 0.01;
                EXPECT_LT(std::fabs(relative_residual(type, 50, 25000, 420, amplitude, p, t)), 1e-9)
                    << "type " << type << " p " << p << " t " << t;
            }
}

TEST(IsolationModel, ThePhaseLagsBelowAtAndAboveResonance) {
    const double omega0 = natural_frequency(50, 25000), n = damping_factor(50, 420);
    // At p = omega0 the spring and inertia terms cancel and damping alone balances the force,
    // which puts the lag at exactly 90 degrees.
    EXPECT_NEAR(phase_degrees(response_phase(force_excitation, omega0, n, omega0)), -90.0, 1e-9);
    // Undamped at resonance the lag stays a quarter period.
    EXPECT_NEAR(phase_degrees(response_phase(force_excitation, omega0, 0.0, omega0)), -90.0, 1e-9);
    EXPECT_LT(phase_degrees(response_phase(force_excitation, omega0, n, 0.5 * omega0)), 0.0);
    EXPECT_GT(phase_degrees(response_phase(force_excitation, omega0, n, 0.5 * omega0)), -90.0);
    // The lag only approaches 180 degrees, hence the wider tolerance: at this p about 2n / p = 8.4
    // / 22361 rad is left, some 0.02 degrees.
    EXPECT_NEAR(phase_degrees(response_phase(force_excitation, omega0, n, 1000 * omega0)), -180.0, 0.1);
    // The base's drive leads its motion by atan(2np / omega_o^2): at resonance gamma is that minus 90.
    EXPECT_NEAR(response_phase(kinematic_excitation, omega0, n, omega0),
                std::atan(2 * n * omega0 / (omega0 * omega0)) - half_pi_at_resonance, 1e-12);
}

}  // namespace
