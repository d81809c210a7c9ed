/*
 * Works out the steady vibration of a mass on a spring and a damper from closed formulas, and
 * holds the shared input data, excitation type and graph scale. The formulas read none of these
 * globals and take their values as arguments. steady_response joins them: ωo and n come first,
 * because the isolation coefficient, amplitude and phase are all computed from them.
 */
#include "mufa/isolation_model.h"

#include <cmath>

namespace mufa {

IsolationData isolation_data;
int16_t excitation_type = kinematic_excitation;
double graph_scale = 8.0;

void reset_isolation_model() {
    isolation_data = IsolationData{};
    excitation_type = kinematic_excitation;
    graph_scale = 8.0;
}

double natural_frequency(double m, double c) { return std::sqrt(c / m); }

double damping_factor(double m, double h) { return 0.5 * h / m; }

double natural_frequency_hz(double omega0) { return omega0 / two_pi_for_hertz; }

namespace {

// E and F of the formulas.
double damping_term(double n, double p) { return 4.0 * n * n * p * p; }
double detuning(double omega0, double p) { return omega0 * omega0 - p * p; }

}  // namespace

double isolation_coefficient(double omega0, double n, double p) {
    const double e = damping_term(n, p), f = detuning(omega0, p);
    // At p² = 2 ωo² the detuning is -ωo², so both roots are equal and the result is 1 for any
    // damping.
    return std::sqrt(omega0 * omega0 * omega0 * omega0 + e) / std::sqrt(f * f + e);
}

ExcitationTerms excitation_terms(int16_t type, double m, double c, double h, double amplitude, double p) {
    ExcitationTerms t{};
    if (type == force_excitation) {
        t.fo = amplitude / m;
        t.q = 0.0;
        t.reference = amplitude / c;
    } else {
        t.fo = c * amplitude / m;
        t.q = h * amplitude * p / m;
        t.reference = amplitude;
    }
    // Must follow both branches, since it overwrites their fo and reference.
    if (amplitude <= 0.0) {
        t.fo = 1.0;
        t.reference = m / c;
    }
    return t;
}

double response_amplitude(const ExcitationTerms& terms, double omega0, double n, double p) {
    const double e = damping_term(n, p), f = detuning(omega0, p);
    return std::sqrt(terms.fo * terms.fo + terms.q * terms.q) / std::sqrt(f * f + e);
}

double response_phase(int16_t type, double omega0, double n, double p) {
    const double f = detuning(omega0, p);
    // atan2 keeps the lag growing past π/2 once f turns negative; a plain atan would jump. The
    // fixed value covers resonance without damping, where atan2(0, 0) would give 0.
    const double lag = std::fabs(f) < resonance_tolerance ? half_pi_at_resonance : std::atan2(2.0 * n * p, f);
    if (type == force_excitation) return -lag;
    return std::atan(2.0 * n * p / (omega0 * omega0)) - lag;
}

double phase_degrees(double gamma) { return gamma * 180.0 / pi_for_degrees; }

SteadyResponse steady_response(const IsolationData& data, int16_t type) {
    SteadyResponse r{};
    const double m = data.mass(), c = data.stiffness(), h = data.damping(), p = data.frequency();
    r.omega0 = natural_frequency(m, c);
    r.n = damping_factor(m, h);
    r.kv = isolation_coefficient(r.omega0, r.n, p);
    r.amplitude = response_amplitude(excitation_terms(type, m, c, h, data.amplitude(), p), r.omega0, r.n, p);
    r.gamma = response_phase(type, r.omega0, r.n, p);
    return r;
}

}  // namespace mufa
