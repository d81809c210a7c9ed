#include "zeltra/analysis/engine.h"

#include "zeltra/model/characteristic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zeltra {

int16_t gravity_flag = 0;
int16_t tension_axis = 2;
int64_t acceleration_evaluations = 0;

bool link_compressed(const ProgramModel& m, int p, int r, double xp, double xr, int axis) {
    double initial = 0.0;
    double current = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double cp = m.coordinate(p, a);
        const double cr = m.coordinate(r, a);
        const double span = cp - cr;
        initial += span * span;
        const double moved = a == axis ? cp + xp - cr - xr : span;
        current += moved * moved;
    }
    return current < initial;
}

namespace {

using NodeValues = std::array<double, NODE_CAPACITY + 1>;

// Polynomial values c0 + c1 u + ... + c_degree u^degree for `lanes` links at once (u = |d| >= 0), the
// coefficients of lane i at c[i]. The powers are those of power_d: a base below 1e-11 gives 0, and
// otherwise each power is the previous one times u, which is exactly the product power_d forms. The
// lanes are independent chains of the same operations, so the processor overlaps them.
template <int lanes>
[[gnu::always_inline]] inline void polynomials(const double* const* c, int degree, const double* u, double* value) {
    double base[lanes], power[lanes];
    for (int i = 0; i < lanes; ++i) {
        base[i] = u[i] < 1e-11 ? 0.0 : u[i];
        power[i] = 1.0;
        value[i] = c[i][0];
    }
    for (int j = 1; j <= degree; ++j) {
        for (int i = 0; i < lanes; ++i) {
            power[i] *= base[i];
            value[i] += c[i][j] * power[i];
        }
    }
}

bool storage_matches(const ProgramModel& m) {
    const ModelDimensions& d = m.dimensions;
    const auto links = static_cast<size_t>(m.link_count() + 1);
    return d.node_count >= 1 && d.node_count <= NODE_CAPACITY && m.link_count() >= 0 &&
           m.link_count() <= LINK_CAPACITY && m.mass.size() >= static_cast<size_t>(d.node_count + 1) &&
           d.stiffness_degree >= 0 && d.damping_degree >= 0 &&
           m.stiffness.size() >= links * static_cast<size_t>(d.stiffness_degree + 1) &&
           m.damping.size() >= links * static_cast<size_t>(d.damping_degree + 1);
}

// What the evaluations of one step share: the polynomial links in link order, and which nodes move.
// Made once per step; false when a link names a node or a characteristic record the model lacks.
struct StepPlan {
    std::array<int16_t, LINK_CAPACITY> polynomial_links;
    int polynomial_count;
    std::array<bool, NODE_CAPACITY + 1> moving;
};

bool plan_step(const ProgramModel& m, StepPlan& plan) {
    const int nn = m.node_count();
    plan.polynomial_count = 0;
    for (int q = 1; q <= m.link_count(); ++q) {
        const Link& l = m.links[q];
        if (l.node_a < 1 || l.node_a > nn || l.node_b < 1 || l.node_b > nn) return false;
        if (l.link_kind >= 0 && l.link_kind + DAMPING_COMPRESSION >= CHARACTERISTIC_RECORD_COUNT) return false;
        if (l.link_kind < 0) plan.polynomial_links[plan.polynomial_count++] = static_cast<int16_t>(q);
    }
    plan.moving[0] = false;
    for (int i = 1; i <= nn; ++i) plan.moving[i] = m.nodes[i].node_code > 0;
    return true;
}

bool within(double value, double limit) { return std::fabs(value) <= limit; }

}  // namespace

double piecewise_characteristic_value(int record, double u, double w, const ProgramModel& model) {
    if (record < 0 || record >= CHARACTERISTIC_RECORD_COUNT) return 0.0;
    const PiecewiseCharacteristic& c = model.characteristics[record];
    const int count = c.section_count();
    if (count < 1 || count > MAX_SECTIONS) return 0.0;
    double f = std::fabs(u - w);
    int s = 1;
    while (s <= count && !(c.value[6 * s - 4] >= f)) ++s;
    if (s > count) {
        s = count;
        f = c.value[6 * s - 4];
    }
    return section_polynomial(f, s, c);
}

namespace {

// The force of a piecewise link on its end p, r the other end, as seen from p.
double piecewise_force(const ProgramModel& m, int s, int p, int r, const double* x, const double* v) {
    const double d = x[p] - x[r];
    const double w = v[p] - v[r];
    const bool squeezed = link_compressed(m, p, r, x[p], x[r], tension_axis);
    const double k =
        piecewise_characteristic_value(s + (squeezed ? STIFFNESS_COMPRESSION : STIFFNESS_TENSION), x[p], x[r], m);
    const double c =
        piecewise_characteristic_value(s + (squeezed ? DAMPING_COMPRESSION : DAMPING_TENSION), v[p], v[r], m);
    return d * k + w * c;
}

int16_t accelerations(double t, const ProgramModel& m, const StepPlan& plan, double* x, double* v, double* a) {
    ++acceleration_evaluations;
    const int nn = m.node_count();

    for (int i = 1; i <= nn; ++i) {
        a[i] = 0.0;
        const NodeRecord& node = m.nodes[i];
        if (node.node_code == 0) {
            x[i] = v[i] = 0.0;
        } else if (node.load_kind > 0) {
            double value, velocity, acceleration;
            if (load_value(t, node.node_code, node.load_kind, m, value, velocity, acceleration) != ENGINE_OK)
                return ENGINE_BAD_MODEL;
            if (node.node_code < 0) {
                x[i] = value;
                v[i] = velocity;
                a[i] = acceleration;
            } else {
                a[i] += value;
            }
        }
    }

    for (int i = 1; i <= nn; ++i) {
        if (m.nodes[i].node_code <= 0) continue;
        if (m.mass[i] == 0.0) return ENGINE_BAD_MODEL;
        if (gravity_flag == 0) a[i] -= m.mass[i] * GRAVITY;
    }

    const int ds = m.dimensions.stiffness_degree;
    const int dd = m.dimensions.damping_degree;
    // Forces of the polynomial links, seen from node_a, computed in blocks of independent lanes.
    std::array<double, LINK_CAPACITY + 1> polynomial_force;
    // Lanes 0..block-1 hold the stiffness polynomials of a block of links, lanes block.. their damping.
    constexpr int block = 4;
    for (int first = 0; first < plan.polynomial_count; first += block) {
        const double* coefficients[2 * block];
        double d[block], w[block], u[2 * block], value[2 * block];
        const int lanes = std::min(block, plan.polynomial_count - first);
        for (int i = 0; i < block; ++i) {
            // Lanes past the last link repeat it; their results are not used.
            const int q = plan.polynomial_links[first + std::min(i, lanes - 1)];
            const Link& link = m.links[q];
            d[i] = x[link.node_a] - x[link.node_b];
            w[i] = v[link.node_a] - v[link.node_b];
            u[i] = std::fabs(d[i]);
            u[block + i] = std::fabs(w[i]);
            coefficients[i] = &m.stiffness[static_cast<size_t>(q) * (ds + 1)];
            coefficients[block + i] = &m.damping[static_cast<size_t>(q) * (dd + 1)];
        }
        if (ds == dd) {
            polynomials<2 * block>(coefficients, ds, u, value);
        } else {
            polynomials<block>(coefficients, ds, u, value);
            polynomials<block>(coefficients + block, dd, u + block, value + block);
        }
        for (int i = 0; i < lanes; ++i)
            polynomial_force[plan.polynomial_links[first + i]] = d[i] * value[i] + w[i] * value[block + i];
    }

    // Every moving node p takes the force of each of its links, in link order, as seen from p (the
    // other end r): a[p] -= d k + w c with d = x[p] - x[r], w = v[p] - v[r]. Going through the links
    // once and giving each force to both moving ends keeps that order for every node. From node_b a
    // polynomial link's deformation and rate only change sign, their magnitudes do not, so its force
    // there is exactly the negated one. A piecewise link decides tension or compression from each end.
    for (int q = 1; q <= m.link_count(); ++q) {
        const Link& link = m.links[q];
        const int na = link.node_a;
        const int nb = link.node_b;
        const bool polynomial_link = link.link_kind < 0;
        if (plan.moving[na]) {
            a[na] -= polynomial_link ? polynomial_force[q] : piecewise_force(m, link.link_kind, na, nb, x, v);
            if (!within(a[na], FORCE_LIMIT)) return ENGINE_DIVERGED;
        }
        if (nb != na && plan.moving[nb]) {
            a[nb] -= polynomial_link ? -polynomial_force[q] : piecewise_force(m, link.link_kind, nb, na, x, v);
            if (!within(a[nb], FORCE_LIMIT)) return ENGINE_DIVERGED;
        }
    }

    for (int i = 1; i <= nn; ++i) {
        if (m.nodes[i].node_code <= 0) continue;
        a[i] /= m.mass[i];
        if (!std::isfinite(a[i])) return ENGINE_DIVERGED;
    }
    return ENGINE_OK;
}

}  // namespace

int16_t node_accelerations(double t, const ProgramModel& m, double* x, double* v, double* a) {
    StepPlan plan;
    if (!storage_matches(m) || !plan_step(m, plan)) {
        ++acceleration_evaluations;
        return ENGINE_BAD_MODEL;
    }
    return accelerations(t, m, plan, x, v, a);
}

int16_t rk4_step(const ProgramModel& m, double t, double dt, double* x, double* v, double* a) {
    StepPlan plan;
    if (!storage_matches(m) || !plan_step(m, plan)) return ENGINE_BAD_MODEL;
    const int nn = m.node_count();
    NodeValues x0, v0, k1, k2, k3, k4;
    auto moving = [&](int i) { return m.nodes[i].node_code > 0; };
    auto diverged = [&](int i) { return !within(x[i], DIVERGENCE_LIMIT) || !std::isfinite(v[i]); };

    if (int16_t r = accelerations(t, m, plan, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        x0[i] = x[i];
        v0[i] = v[i];
        k1[i] = dt * a[i];
        x[i] = x0[i] + 0.5 * dt * v0[i];
        v[i] = v0[i] + 0.5 * k1[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = accelerations(t + 0.5 * dt, m, plan, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k2[i] = dt * a[i];
        x[i] = x0[i] + 0.5 * dt * v0[i] + 0.25 * dt * k1[i];
        v[i] = v0[i] + 0.5 * k2[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = accelerations(t + 0.5 * dt, m, plan, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k3[i] = dt * a[i];
        x[i] = x0[i] + dt * v0[i] + 0.5 * dt * k2[i];
        v[i] = v0[i] + k3[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = accelerations(t + dt, m, plan, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k4[i] = dt * a[i];
        x[i] = x0[i] + dt * v0[i] + dt * (k1[i] + k2[i] + k3[i]) / 6.0;
        v[i] = v0[i] + (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]) / 6.0;
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    return accelerations(t + dt, m, plan, x, v, a);
}

EngineModelCheck check_engine_model(const ProgramModel& m) {
    const int nn = m.node_count();
    for (int i = 1; i <= nn && i <= NODE_CAPACITY; ++i) {
        const NodeRecord& node = m.nodes[i];
        const auto here = static_cast<int16_t>(i);
        if (node.node_code > 0 && static_cast<size_t>(i) < m.mass.size() && m.mass[i] == 0.0)
            return {ENGINE_MODEL_ZERO_MASS, here};
        if (node.node_code == 0 || node.load_kind <= 0) continue;
        const int number = load_number(node.node_code);
        if (node.load_kind == LOAD_SINE_PULSES || node.load_kind == LOAD_TRAPEZOID_PULSES) {
            if ((number + 1) * STANDARD_LOAD_SIZE > static_cast<int>(m.standard_loads.size())) continue;
            const auto p = m.standard_load(number);
            // A front of length 0 is entered only right after a phase whose test is strict: rise 1 after
            // the first pause, and the quarter-sine fall 1 after hold 1. Rise 2 follows a pause tested
            // with <=, the linear fall 1 is itself tested with <, and fall 2 only when longer than 0.
            const bool zero_front = p[SL_FIRST_RISE] == 0.0 ||
                                    (node.load_kind == LOAD_SINE_PULSES && p[SL_FIRST_FALL] == 0.0);
            if (zero_front) return {ENGINE_MODEL_ZERO_FRONT, here};
        } else if (node.load_kind == LOAD_TABLE) {
            if (number < static_cast<int>(m.table_step.size()) && m.table_step[number] == 0.0)
                return {ENGINE_MODEL_ZERO_STEP, here};
        }
    }
    return {};
}

}  // namespace zeltra
