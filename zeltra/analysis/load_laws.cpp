/*
 * Computes the value, velocity and acceleration of a load law at time t. load_value picks the row
 * of parameters or the table by the law's number, and the law type picks the formula: a harmonic,
 * a periodic double pulse with sine or straight fronts, or linear interpolation in a table. The
 * helpers fill a Motion and hold no state between calls, so times may be asked for in any order.
 * The pulse and table helpers also report whether the parameters were usable.
 */
#include "zeltra/analysis/load_laws.h"

#include <cmath>
#include <cstdlib>

namespace zeltra {

namespace {

constexpr double two_pi = 6.283185307184;   // the harmonic law's own literal
constexpr double pi = 3.141592653592;       // the quarter-sine fronts' own literal

struct Motion {
    double value = 0.0;
    double velocity = 0.0;
    double acceleration = 0.0;
};

// Here the second amplitude slot serves as the frequency in cycles per unit of time and the first
// pause slot as the phase in radians. Velocity and acceleration are the exact derivatives of the
// value.
Motion harmonic(double t, const double* p) {
    const double omega = two_pi * p[SL_AMPLITUDE_2];
    const double phase = omega * t + p[SL_FIRST_PAUSE];
    return {p[SL_AMPLITUDE_1] * std::sin(phase), p[SL_AMPLITUDE_1] * omega * std::cos(phase),
            -p[SL_AMPLITUDE_1] * omega * omega * std::sin(phase)};
}

// tau is the time since the front began; length > 0.
Motion rising_front(int16_t type, double amplitude, double length, double tau) {
    if (type == LOAD_SINE_PULSES) {
        // A quarter period spans the front, so the sine reaches the amplitude at its end. For
        // amplitude 10 and length 2 the value at tau = 1 is about 7.07, where the straight front
        // gives 5.
        const double omega = pi / (2.0 * length);
        return {amplitude * std::sin(omega * tau), amplitude * omega * std::cos(omega * tau),
                -amplitude * omega * omega * std::sin(omega * tau)};
    }
    return {amplitude * tau / length, amplitude / length, 0.0};
}

// The mirror of the rise: it starts at the amplitude and reaches 0 at tau = length.
Motion falling_front(int16_t type, double amplitude, double length, double tau) {
    if (type == LOAD_SINE_PULSES) {
        const double omega = pi / (2.0 * length);
        return {amplitude * std::cos(omega * tau), -amplitude * omega * std::sin(omega * tau),
                -amplitude * omega * omega * std::cos(omega * tau)};
    }
    return {amplitude * (length - tau) / length, -amplitude / length, 0.0};
}

// The periodic double pulse of types 2 and 3. False when a front of length 0 is entered.
bool pulses(double t, int16_t type, const double* p, Motion& m) {
    m = {};
    double period = 0.0;
    // The sum relies on the durations of the pulse lying next to each other in the parameter
    // order, from the first pause to the second fall.
    for (int j = SL_FIRST_PAUSE; j <= SL_SECOND_FALL; ++j) period += p[j];
    if (period <= 0.0 || t > p[SL_CYCLES] * period) return true;
    // With a period of 2 and 3 cycles, t = 5 gives k = 2 and tau = 1; from just after t = 6 the
    // load rests at 0.
    const double k = std::trunc(t / period);
    double tau = t - k * period;

    auto front = [&](bool rising, double amplitude, double length) {
        if (!(length > 0.0)) return false;
        m = rising ? rising_front(type, amplitude, length, tau) : falling_front(type, amplitude, length, tau);
        return true;
    };
    if (tau < p[SL_FIRST_PAUSE]) return true;
    // Each subtraction makes tau the time since the next segment began, so the segments must be
    // tested in this order.
    tau -= p[SL_FIRST_PAUSE];
    if (tau <= p[SL_FIRST_RISE]) return front(true, p[SL_AMPLITUDE_1], p[SL_FIRST_RISE]);
    tau -= p[SL_FIRST_RISE];
    if (tau < p[SL_FIRST_HOLD]) {
        // Velocity and acceleration keep the 0 set at the start, as the load is constant here.
        m.value = p[SL_AMPLITUDE_1];
        return true;
    }
    tau -= p[SL_FIRST_HOLD];
    // The instant at which the fall ends belongs to the sine front, with its end slope, but for
    // the trapezoid to what follows, where the slope is already 0.
    if (type == LOAD_SINE_PULSES ? tau <= p[SL_FIRST_FALL] : tau < p[SL_FIRST_FALL])
        return front(false, p[SL_AMPLITUDE_1], p[SL_FIRST_FALL]);
    tau -= p[SL_FIRST_FALL];
    if (tau <= p[SL_SECOND_PAUSE]) return true;
    tau -= p[SL_SECOND_PAUSE];
    if (tau <= p[SL_SECOND_RISE]) return front(true, p[SL_AMPLITUDE_2], p[SL_SECOND_RISE]);
    tau -= p[SL_SECOND_RISE];
    if (tau < p[SL_SECOND_HOLD]) {
        m.value = p[SL_AMPLITUDE_2];
        return true;
    }
    tau -= p[SL_SECOND_HOLD];
    // No upper bound is tested: what is left of the period is the second fall. A fall of length 0
    // gives rest here instead of a failure.
    if (p[SL_SECOND_FALL] > 0.0) return front(false, p[SL_AMPLITUDE_2], p[SL_SECOND_FALL]);
    return true;
}

// Linear interpolation in load table `number`. False for a step of 0 or a table the storage lacks.
bool table(double t, int number, const ProgramModel& model, Motion& m) {
    m = {};
    if (number > model.dimensions.table_load_count || number > LOAD_TABLE_CAPACITY) return false;
    const int n = model.table_last_index[number];
    if (n < 0 || n > model.dimensions.max_table_length) return false;
    const double h = model.table_step[number];
    // From the last point on the load is 0; the last table value is not held.
    if (t >= n * h) return true;
    if (!(h > 0.0)) return false;
    const double g = std::trunc(t / h);
    if (!(g >= 0.0)) return true;  // before the table starts: only for t < 0, which no run reaches
    // t just below n h can round to G = n: it belongs to the last interval.
    const int G = g >= n ? n - 1 : static_cast<int>(g);
    const auto T = model.table(number);
    const double slope = (T[G + 1] - T[G]) / h;
    // With h = 0.5 and T = 0, 10, 40, the time 0.75 lies in interval 1: the value is 10 + 30 *
    // 0.25 / 0.5 = 25 and the velocity 60.
    m.value = T[G] + (T[G + 1] - T[G]) * (t - G * h) / h;
    m.velocity = slope;
    // The difference of the next and the previous interval's slopes spans two steps.
    if (G > 0 && G < n - 1) m.acceleration = ((T[G + 2] - T[G + 1]) / h - (T[G] - T[G - 1]) / h) / (2.0 * h);
    return true;
}

}  // namespace

int16_t load_value(double t, int16_t law, int16_t law_type, const ProgramModel& model, double& value,
                   double& velocity, double& acceleration) {
    // Cleared first, so every early return leaves zeros in the outputs.
    value = velocity = acceleration = 0.0;
    // Only the size of the law number selects the data; its sign has no effect here.
    const int number = std::abs(static_cast<int>(law));
    Motion m;
    bool usable = true;
    switch (law_type) {
        case LOAD_VIBRATION:
        case LOAD_SINE_PULSES:
        case LOAD_TRAPEZOID_PULSES: {
            // Row `number` ends at element (number + 1) * STANDARD_LOAD_SIZE - 1, so both the
            // declared count and the real storage must cover it.
            if (number > model.dimensions.standard_load_count ||
                (number + 1) * STANDARD_LOAD_SIZE > static_cast<int>(model.standard_loads.size()))
                return ENGINE_BAD_MODEL;
            const double* p = model.standard_loads.data() + STANDARD_LOAD_SIZE * number;
            if (law_type == LOAD_VIBRATION)
                m = harmonic(t, p);
            else
                usable = pulses(t, law_type, p, m);
            break;
        }
        case LOAD_TABLE:
            usable = table(t, number, model, m);
            break;
        // Any other law type counts as no load: zeros and success.
        default:
            return ENGINE_OK;
    }
    if (!usable) return ENGINE_BAD_MODEL;
    value = m.value;
    velocity = m.velocity;
    acceleration = m.acceleration;
    return ENGINE_OK;
}

}  // namespace zeltra
