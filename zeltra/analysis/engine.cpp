#include "zeltra/analysis/engine.h"

#include "dos/toolkit/power.h"
#include "zeltra/model/characteristic.h"

#include <array>
#include <cmath>

namespace zeltra {

int16_t gravity_flag = 0;
int16_t tension_axis = 2;
int64_t acceleration_evaluations = 0;

namespace {

using NodeValues = std::array<double, NODE_CAPACITY + 1>;

// c0 + c1 |u| + ... + c_degree |u|^degree.
double polynomial(const double* c, int degree, double u) {
    double value = c[0];
    for (int j = 1; j <= degree; ++j) value += c[j] * toolkit::power_d(u, static_cast<int16_t>(j));
    return value;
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

// Links of every node in link order: links of node p at list[first[p]] .. list[first[p + 1] - 1].
// A link to itself is listed once.
struct LinksByNode {
    std::array<int16_t, NODE_CAPACITY + 2> first{};
    std::array<int16_t, 2 * LINK_CAPACITY> list{};
};

bool index_links(const ProgramModel& m, LinksByNode& index) {
    const int nn = m.node_count();
    std::array<int16_t, NODE_CAPACITY + 2> fill{};
    for (int q = 1; q <= m.link_count(); ++q) {
        const Link& l = m.links[q];
        if (l.node_a < 1 || l.node_a > nn || l.node_b < 1 || l.node_b > nn) return false;
        if (l.link_kind >= 0 && l.link_kind + DAMPING_COMPRESSION >= CHARACTERISTIC_RECORD_COUNT) return false;
        ++fill[l.node_a];
        if (l.node_b != l.node_a) ++fill[l.node_b];
    }
    index.first[1] = 0;
    for (int p = 1; p <= nn; ++p) index.first[p + 1] = static_cast<int16_t>(index.first[p] + fill[p]);
    for (int p = 1; p <= nn; ++p) fill[p] = index.first[p];
    for (int q = 1; q <= m.link_count(); ++q) {
        const Link& l = m.links[q];
        index.list[fill[l.node_a]++] = static_cast<int16_t>(q);
        if (l.node_b != l.node_a) index.list[fill[l.node_b]++] = static_cast<int16_t>(q);
    }
    return true;
}

// A piecewise link is compressed when its ends are closer than in the model's picture, the
// displacements added along the tension axis.
bool compressed(const ProgramModel& m, int p, int r, const double* x) {
    double initial = 0.0;
    double current = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double cp = m.coordinate(p, axis);
        const double cr = m.coordinate(r, axis);
        const double span = cp - cr;
        initial += span * span;
        const double moved = axis == tension_axis ? cp + x[p] - cr - x[r] : span;
        current += moved * moved;
    }
    return current < initial;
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

int16_t node_accelerations(double t, const ProgramModel& m, double* x, double* v, double* a) {
    ++acceleration_evaluations;
    if (!storage_matches(m)) return ENGINE_BAD_MODEL;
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

    LinksByNode index;
    if (!index_links(m, index)) return ENGINE_BAD_MODEL;
    const int ds = m.dimensions.stiffness_degree;
    const int dd = m.dimensions.damping_degree;
    for (int p = 1; p <= nn; ++p) {
        if (m.nodes[p].node_code <= 0) continue;
        for (int at = index.first[p]; at < index.first[p + 1]; ++at) {
            const int q = index.list[at];
            const Link& link = m.links[q];
            const int r = link.node_a == p ? link.node_b : link.node_a;
            const double d = x[p] - x[r];
            const double w = v[p] - v[r];
            double k, c;
            if (link.link_kind < 0) {
                k = polynomial(&m.stiffness[static_cast<size_t>(q) * (ds + 1)], ds, std::fabs(d));
                c = polynomial(&m.damping[static_cast<size_t>(q) * (dd + 1)], dd, std::fabs(w));
            } else {
                const int s = link.link_kind;
                const bool squeezed = compressed(m, p, r, x);
                k = piecewise_characteristic_value(s + (squeezed ? STIFFNESS_COMPRESSION : STIFFNESS_TENSION), x[p],
                                                   x[r], m);
                c = piecewise_characteristic_value(s + (squeezed ? DAMPING_COMPRESSION : DAMPING_TENSION), v[p], v[r],
                                                   m);
            }
            a[p] -= d * k + w * c;
            if (!within(a[p], FORCE_LIMIT)) return ENGINE_DIVERGED;
        }
    }

    for (int i = 1; i <= nn; ++i) {
        if (m.nodes[i].node_code <= 0) continue;
        a[i] /= m.mass[i];
        if (!std::isfinite(a[i])) return ENGINE_DIVERGED;
    }
    return ENGINE_OK;
}

int16_t rk4_step(const ProgramModel& m, double t, double dt, double* x, double* v, double* a) {
    if (!storage_matches(m)) return ENGINE_BAD_MODEL;
    const int nn = m.node_count();
    NodeValues x0, v0, k1, k2, k3, k4;
    auto moving = [&](int i) { return m.nodes[i].node_code > 0; };
    auto diverged = [&](int i) { return !within(x[i], DIVERGENCE_LIMIT) || !std::isfinite(v[i]); };

    if (int16_t r = node_accelerations(t, m, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        x0[i] = x[i];
        v0[i] = v[i];
        k1[i] = dt * a[i];
        x[i] = x0[i] + 0.5 * dt * v0[i];
        v[i] = v0[i] + 0.5 * k1[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = node_accelerations(t + 0.5 * dt, m, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k2[i] = dt * a[i];
        x[i] = x0[i] + 0.5 * dt * v0[i] + 0.25 * dt * k1[i];
        v[i] = v0[i] + 0.5 * k2[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = node_accelerations(t + 0.5 * dt, m, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k3[i] = dt * a[i];
        x[i] = x0[i] + dt * v0[i] + 0.5 * dt * k2[i];
        v[i] = v0[i] + k3[i];
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    if (int16_t r = node_accelerations(t + dt, m, x, v, a); r != ENGINE_OK) return r;
    for (int i = 1; i <= nn; ++i) {
        if (!moving(i)) continue;
        k4[i] = dt * a[i];
        x[i] = x0[i] + dt * v0[i] + dt * (k1[i] + k2[i] + k3[i]) / 6.0;
        v[i] = v0[i] + (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]) / 6.0;
        if (diverged(i)) return ENGINE_DIVERGED;
    }
    return node_accelerations(t + dt, m, x, v, a);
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
