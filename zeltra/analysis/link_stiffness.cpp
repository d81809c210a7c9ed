/*
 * Gives each link one linear stiffness for the frequency passes and keeps it in the link's c0
 * slot. Writing the scratch file first fills the slots of piecewise links, then saves all slots;
 * the min and max replacements overwrite slots, and reading the scratch file brings the saved ones
 * back. Since c0 is also the constant term of a polynomial, replacing a slot changes the
 * polynomial itself, so the saved slots must be restored before a second replacement samples it.
 */
#include "zeltra/analysis/link_stiffness.h"

#include <cmath>
#include <vector>

#include "dos/toolkit/power.h"
#include "zeltra/model/characteristic.h"

namespace zeltra {

namespace {

constexpr double STIFFNESS_LIMIT = 1e33;
constexpr int POLYNOMIAL_SAMPLES = 100;  // intervals of 0..Smax
constexpr int SECTION_SAMPLES = 20;      // intervals of a section

enum class Extreme { smallest, largest };

// Keeps the better of m and the value. The smallest skips values of 0 and below, so a
// characteristic that dips under zero does not produce a negative stiffness.
void take(double value, double& m, Extreme extreme) {
    if (extreme == Extreme::smallest) {
        if (value < m && value > 0.0) m = value;
    } else if (value > m) {
        m = value;
    }
}

// With c0 = 100, c1 = -5, degree 1 and smax = 10, the samples fall from 100 to 50: the smallest is
// 50 and the largest stays at 100.
double polynomial_extreme(const ProgramModel& model, int link, double smax, Extreme extreme) {
    const int degree = model.dimensions.stiffness_degree;
    const double c0 = model.stiffness_coefficient(link, 0);
    double m = std::fabs(c0);
    for (int j = 0; j <= POLYNOMIAL_SAMPLES; ++j) {
        const double s = j * smax / POLYNOMIAL_SAMPLES;
        double p = c0;
        for (int k = 1; k <= degree; ++k)
            p += model.stiffness_coefficient(link, k) * toolkit::power_d(s, static_cast<int16_t>(k));
        take(p, m, extreme);
    }
    return m;
}

// The end of the record's last section: the whole characteristic.
double characteristic_end(const PiecewiseCharacteristic& record) {
    const int n = record.section_count();
    return n >= 1 ? record.section(n).end : 0.0;
}

// m comes in holding the best value so far and is updated in place, which lets the tension and
// compression records share one search.
void record_extreme(const PiecewiseCharacteristic& record, double smax, double& m, Extreme extreme) {
    const double limit = smax > 0.0 ? smax : characteristic_end(record);
    for (int s = 1; s <= record.section_count(); ++s) {
        const CharacteristicSection section = record.section(s);
        const double start = section.start;
        const double end = section.end;
        for (int i = 0; i <= SECTION_SAMPLES; ++i) {
            const double x = start + i * (end - start) / SECTION_SAMPLES;
            // Leaves only this section. A later section that starts beyond the limit stops at its
            // first sample and adds nothing.
            if (x > limit) break;
            take(evaluate_characteristic(x, s, record), m, extreme);
        }
    }
    if (extreme == Extreme::smallest && m > STIFFNESS_LIMIT) m = 1.0;
}

void replace_stiffnesses(ProgramModel& model, std::span<const float> smax, Extreme extreme) {
    for (int j = 1; j <= model.link_count(); ++j) {
        const Link& link = model.links[static_cast<size_t>(j)];
        // A link beyond the end of the span counts as 0, which for a piecewise link means its
        // whole characteristic.
        const double s = static_cast<size_t>(j) < smax.size() ? smax[static_cast<size_t>(j)] : 0.0f;
        if (!is_piecewise(link)) {
            // With degree 0 the stiffness is the constant c0, already in the slot.
            if (model.dimensions.stiffness_degree == 0) continue;
            double m = polynomial_extreme(model, j, s, extreme);
            if (extreme == Extreme::smallest && m > STIFFNESS_LIMIT) m = 1.0;
            stiffness_slot(model, j) = m;
            continue;
        }
        const auto& tension = model.characteristics[static_cast<size_t>(link.link_kind + STIFFNESS_TENSION)];
        const auto& compression = model.characteristics[static_cast<size_t>(link.link_kind + STIFFNESS_COMPRESSION)];
        double m = std::fabs(static_cast<double>(tension.section(1).c[0]));
        record_extreme(tension, s, m, extreme);
        record_extreme(compression, s, m, extreme);
        // Stored only after both records were searched, so one value covers the link in tension
        // and compression.
        stiffness_slot(model, j) = m;
    }
}

}  // namespace

int16_t moving_node_count(const ProgramModel& model) {
    int16_t count = 0;
    for (int i = 1; i <= model.node_count(); ++i)
        if (model.nodes[static_cast<size_t>(i)].node_code > 0) ++count;
    return count;
}

bool model_is_nonlinear(const ProgramModel& model) {
    for (int j = 1; j <= model.link_count(); ++j) {
        const Link& link = model.links[static_cast<size_t>(j)];
        if (is_piecewise(link)) return true;
        for (int k = 1; k <= model.dimensions.stiffness_degree; ++k)
            if (model.stiffness_coefficient(j, k) != 0.0) return true;
    }
    return false;
}

// Looks at the degree alone, so unlike model_is_nonlinear it is true even when all the higher
// coefficients are 0.
bool has_polynomial_stiffness_terms(const ProgramModel& model) {
    if (model.dimensions.stiffness_degree <= 0) return false;
    for (int j = 1; j <= model.link_count(); ++j)
        if (!is_piecewise(model.links[static_cast<size_t>(j)])) return true;
    return false;
}

double& stiffness_slot(ProgramModel& model, int link) { return model.stiffness_coefficient(link, 0); }
double stiffness_slot(const ProgramModel& model, int link) { return model.stiffness_coefficient(link, 0); }

// The order decides: with c0 = 0 and c1 = 250 in section 1 the result is 250, whatever section 2
// holds. The last fallback is returned even if it is 0 or negative.
double piecewise_linear_stiffness(const PiecewiseCharacteristic& tension) {
    const CharacteristicSection first = tension.section(1);
    const CharacteristicSection second = tension.section(2);
    for (const float c : {first.c[0], first.c[1], second.c[0]})
        if (c > 0.0f) return c;
    return second.c[1];
}

bool write_stiffness_scratch(ProgramModel& model, std::FILE* scratch) {
    if (scratch == nullptr) return false;
    for (int j = 1; j <= model.link_count(); ++j) {
        const Link& link = model.links[static_cast<size_t>(j)];
        if (is_piecewise(link))
            stiffness_slot(model, j) =
                piecewise_linear_stiffness(model.characteristics[static_cast<size_t>(link.link_kind + STIFFNESS_TENSION)]);
    }
    std::rewind(scratch);
    for (int j = 1; j <= model.link_count(); ++j)
        if (std::fprintf(scratch, " %.17lg", stiffness_slot(model, j)) < 0) return false;
    // fprintf may only have filled the buffer, so a full disk can first show at the flush.
    return std::fflush(scratch) == 0 && !std::ferror(scratch);
}

bool read_stiffness_scratch(std::FILE* scratch, ProgramModel& model) {
    if (scratch == nullptr) return false;
    // Besides going back to the first value, this is the repositioning C requires between writing
    // and reading one stream.
    std::rewind(scratch);
    // Values are collected here first, so a bad one halfway leaves the model's slots untouched.
    std::vector<double> slots(static_cast<size_t>(model.link_count()) + 1);
    for (int j = 1; j <= model.link_count(); ++j)
        if (std::fscanf(scratch, "%lg", &slots[static_cast<size_t>(j)]) != 1 || !std::isfinite(slots[static_cast<size_t>(j)]))
            return false;
    for (int j = 1; j <= model.link_count(); ++j) stiffness_slot(model, j) = slots[static_cast<size_t>(j)];
    return true;
}

void min_link_stiffness(ProgramModel& model, std::span<const float> smax) {
    replace_stiffnesses(model, smax, Extreme::smallest);
}

void max_link_stiffness(ProgramModel& model, std::span<const float> smax) {
    replace_stiffnesses(model, smax, Extreme::largest);
}

}  // namespace zeltra
