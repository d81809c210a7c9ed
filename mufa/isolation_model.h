// The tutor's oscillator: a mass m on a spring C and a viscous damper h, excited by a harmonic force on
// the mass or by a harmonic motion of its base. The input data, the excitation type, the graphs' scale
// and the formulas of the natural frequency, the isolation coefficient, the amplitude and the phase.
// Nothing here draws; every derived value is computed on each use.
#pragma once

#include <array>
#include <cstdint>

namespace mufa {

// The rows of the input data, in the order of the data table.
inline constexpr int slot_type_row = 0;     // shows the excitation type; no formula reads it
inline constexpr int slot_mass = 1;         // m, kg
inline constexpr int slot_stiffness = 2;    // C, N/m
inline constexpr int slot_damping = 3;      // h, N s/m
inline constexpr int slot_amplitude = 4;    // force excitation Fo, N; kinematic excitation the base's xi_o, m
inline constexpr int slot_frequency = 5;    // p, 1/s
inline constexpr int slot_required_kv = 6;  // [Kv], the isolation coefficient the design must reach
inline constexpr int isolation_slot_count = 7;

struct IsolationData {
    std::array<double, isolation_slot_count> values{};

    double& operator[](int slot) { return values[static_cast<std::size_t>(slot)]; }
    double operator[](int slot) const { return values[static_cast<std::size_t>(slot)]; }
    double mass() const { return values[slot_mass]; }
    double stiffness() const { return values[slot_stiffness]; }
    double damping() const { return values[slot_damping]; }
    double amplitude() const { return values[slot_amplitude]; }
    double frequency() const { return values[slot_frequency]; }
    double required_kv() const { return values[slot_required_kv]; }
};

inline constexpr int16_t force_excitation = 0;
inline constexpr int16_t kinematic_excitation = 1;

// The program's data (all 0 at start, never written to a file), the excitation type (initially
// kinematic) and the relative scale Mg of both graphs (8.0; kept in the settings file).
extern IsolationData isolation_data;
extern int16_t excitation_type;
extern double graph_scale;
// Back to the start values (tests).
void reset_isolation_model();

// The constants of the screen's texts: degrees and hertz are shown with these.
inline constexpr double pi_for_degrees = 3.141592653592;
inline constexpr double two_pi_for_hertz = 6.283185307184;
inline constexpr double half_pi_at_resonance = 1.570796326796;
// |omega_o^2 - p^2| below this counts as resonance.
inline constexpr double resonance_tolerance = 1e-5;

// omega_o = sqrt(C / m), n = h / 2m.
double natural_frequency(double m, double c);
double damping_factor(double m, double h);
double natural_frequency_hz(double omega0);
// Kv(p) = sqrt(omega_o^4 + E) / sqrt(F^2 + E), E = 4 n^2 p^2, F = omega_o^2 - p^2.
double isolation_coefficient(double omega0, double n, double p);

// What drives the mass, per unit of mass, and the amplitude the response is compared with: force
// fo = Fo / m, q = 0, reference Fo / C (the static deflection); kinematic fo = C xi_o / m,
// q = h xi_o p / m, reference xi_o. An amplitude of 0 or less falls back to fo = 1 and the reference
// m / C (the static deflection per unit force).
struct ExcitationTerms {
    double fo, q, reference;
};
ExcitationTerms excitation_terms(int16_t type, double m, double c, double h, double amplitude, double p);
// A(p) = sqrt(fo^2 + q^2) / sqrt(F^2 + E).
double response_amplitude(const ExcitationTerms& terms, double omega0, double n, double p);

// The gamma of the steady state x = A cos(pt + gamma), in radians. The mass lags its drive by
// phi = atan2(2np, omega_o^2 - p^2) in 0..pi (pi/2 at resonance): force gamma = -phi; kinematic
// gamma = atan(2np / omega_o^2) - phi, since C xi + h xi' leads the base's motion by that angle.
double response_phase(int16_t type, double omega0, double n, double p);
double phase_degrees(double gamma);

// Everything the solution panel and the animation show for a data set.
struct SteadyResponse {
    double omega0, n, kv, amplitude, gamma;
};
SteadyResponse steady_response(const IsolationData& data, int16_t type);

}  // namespace mufa
