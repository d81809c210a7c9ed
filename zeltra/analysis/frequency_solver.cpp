/*
 * Turns the links and masses of a model into natural frequencies in Hz, a limit for the time step
 * and a printed table. solve_frequency_matrix must come first; its eigenvalues go through
 * pass_frequencies, one or two such passes are merged by frequency_table, and largest_step and
 * frequency_report read that table. Check result and solver_error before converting, since after a
 * failure wr can still hold its initial zeros.
 */
#include "zeltra/analysis/frequency_solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "platform/pc/cp866.h"
#include "zeltra/analysis/eigen_solver.h"
#include "zeltra/analysis/link_stiffness.h"

namespace zeltra {

namespace {

constexpr double COMPLEX_PART = 0.05;
// Eigenvalues below this count as 0, which cuts off frequencies under sqrt(0.0001) / 6.2832, about
// 0.0016 Hz.
constexpr double ZERO_EIGENVALUE = 0.0001;
constexpr double TWO_PI = 6.2832;
constexpr double ZERO_FREQUENCY = 1e-15;
constexpr double STEP_FACTOR = 0.08;

bool node_in_model(const ProgramModel& model, int node) { return node >= 1 && node <= model.node_count(); }

}  // namespace

// The matrix is the stiffness matrix with its sign turned, each row divided by its node's mass, so
// an undamped eigenvalue is minus the squared angular frequency. One node of mass 2 tied to a
// support by k = 200 gives the single element -100, hence sqrt(100) / 6.2832, about 1.59 Hz.
FrequencySolution solve_frequency_matrix(const ProgramModel& model) {
    FrequencySolution solution;
    // Row and column of each node: its rank among the moving nodes, -1 for a support.
    std::vector<int> position(static_cast<size_t>(model.node_count()) + 1, -1);
    std::vector<int> row_node;
    for (int i = 1; i <= model.node_count(); ++i) {
        if (model.nodes[static_cast<size_t>(i)].node_code <= 0) continue;
        position[static_cast<size_t>(i)] = static_cast<int>(row_node.size());
        row_node.push_back(i);
    }
    const auto n = row_node.size();
    std::vector<double> a;
    try {
        a.assign(n * n, 0.0);
        solution.wr.assign(n, 0.0);
        solution.wi.assign(n, 0.0);
    } catch (const std::bad_alloc&) {
        solution.result = FREQUENCIES_NO_MEMORY;
        return solution;
    }

    for (int j = 1; j <= model.link_count(); ++j) {
        const Link& link = model.links[static_cast<size_t>(j)];
        // Must precede the use of position, which has entries for 0..node_count only; ll and pp
        // give the ends counted from 0.
        if (!node_in_model(model, link.node_a) || !node_in_model(model, link.node_b)) {
            solution.result = FREQUENCIES_BAD_INDEX;
            solution.ll = static_cast<int16_t>(link.node_a - 1);
            solution.pp = static_cast<int16_t>(link.node_b - 1);
            return solution;
        }
        const double k = stiffness_slot(model, j);
        const int p = position[static_cast<size_t>(link.node_a)];
        const int q = position[static_cast<size_t>(link.node_b)];
        const auto at = [&](int r, int c) -> double& { return a[static_cast<size_t>(r) * n + static_cast<size_t>(c)]; };
        // A support has no row, so a link to it changes only the diagonal of the moving end.
        // Elements accumulate, so parallel links add up.
        if (p >= 0 && q >= 0) {
            at(p, q) += k;
            at(q, p) += k;
        }
        if (p >= 0) at(p, p) -= k;
        if (q >= 0) at(q, q) -= k;
    }

    for (size_t r = 0; r < n; ++r) {
        const double mass = model.mass[static_cast<size_t>(row_node[r])];
        // Counting goes on after the first bad mass to give the total; the negated test also
        // catches negative masses and NaN.
        if (!(mass > 0.0)) {
            ++solution.zero_masses;
            continue;
        }
        for (size_t c = 0; c < n; ++c) a[r * n + c] /= mass;
    }
    if (solution.zero_masses > 0) {
        solution.result = FREQUENCIES_ZERO_MASSES;
        return solution;
    }

    if (n > 0) {
        const int16_t err = SCH(static_cast<int16_t>(n), a.data(), solution.wr.data(), solution.wi.data());
        if (err == SCH_NO_MEMORY) {
            solution.result = FREQUENCIES_NO_MEMORY;
            return solution;
        }
        // result is left as it was when the iteration gives up, so only solver_error marks a
        // partial set of eigenvalues.
        solution.solver_error = err;
    }
    return solution;
}

std::string frequency_failure_text(const FrequencySolution& solution) {
    char text[96];
    if (solution.result == FREQUENCIES_BAD_INDEX)
        std::snprintf(text, sizeof text, "\n Hедопустимый индекс:  ll = %d, pp = %d "_cp866, solution.ll, solution.pp);
    else if (solution.solver_error != 0)
        std::snprintf(text, sizeof text, "\n Сбой в SCH, err = %d"_cp866, solution.solver_error);
    else
        return {};
    return text;
}

// The frequency comes from the magnitude of the real part alone; an imaginary part only raises
// complex_count, by 2 for a conjugate pair. Near-zero eigenvalues are also overwritten with 0 in
// the caller's solution.
PassFrequencies pass_frequencies(FrequencySolution& solution) {
    PassFrequencies pass;
    pass.frequencies.reserve(solution.wr.size());
    for (size_t i = 0; i < solution.wr.size(); ++i) {
        if (std::fabs(solution.wi[i]) > COMPLEX_PART) ++pass.complex_count;
        if (std::fabs(solution.wr[i]) < ZERO_EIGENVALUE) solution.wr[i] = 0.0;
        pass.frequencies.push_back(static_cast<float>(std::sqrt(std::fabs(solution.wr[i])) / TWO_PI));
    }
    return pass;
}

// Ascending order gathers the zeros at the front, so the returned count is also the length of the
// nonzero tail.
int16_t sort_frequencies(std::span<float> row) {
    std::stable_sort(row.begin(), row.end(), [](float x, float y) { return std::fabs(x) < std::fabs(y); });
    return static_cast<int16_t>(
        std::count_if(row.begin(), row.end(), [](float f) { return std::fabs(f) > ZERO_FREQUENCY; }));
}

FrequencyTable frequency_table(std::vector<float> first, const std::vector<float>* second) {
    FrequencyTable table;
    for (const float f : first) table.highest = std::max(table.highest, static_cast<double>(f));
    const int16_t first_count = sort_frequencies(first);
    if (second == nullptr) {
        table.rows = first_count;
        table.data.assign(first.end() - table.rows, first.end());
        return table;
    }
    std::vector<float> upper = *second;
    for (const float f : upper) table.highest = std::max(table.highest, static_cast<double>(f));
    table.columns = 2;
    table.rows = sort_frequencies(upper);
    // Both rows have one value per moving node; the upper row's zeros come first, so its ranks above 0
    // are its last ones.
    const auto rows = static_cast<size_t>(table.rows);
    // With first {0, 0, 3} and upper {0, 2, 5}, rows is 2 and from is 1, so data becomes {0, 3, 2,
    // 5}: the upper row alone decides which ranks are kept.
    const size_t from = std::min(first.size(), upper.size()) - rows;
    table.data.assign(first.begin() + static_cast<long>(from), first.begin() + static_cast<long>(from + rows));
    table.data.insert(table.data.end(), upper.begin() + static_cast<long>(from), upper.begin() + static_cast<long>(from + rows));
    return table;
}

// The step is 8 % of the shortest period: a highest frequency of 4 Hz gives 0.02 s. With no
// frequency above 0 there is no limit to give.
std::optional<double> largest_step(const FrequencyTable& table) {
    if (!(table.highest > 0.0)) return std::nullopt;
    return STEP_FACTOR / table.highest;
}

std::string frequency_report(const FrequencyTable& table, std::optional<double> dt_max) {
    std::string text = table.columns == 1 ? "\n         Собственные частоты [гц]:\n"_cp866
                                          : "\n         Диапазоны резонансных частот [гц]:\n"_cp866;
    char line[64];
    for (int i = 0; i < table.rows; ++i) {
        std::snprintf(line, sizeof line, "\n%5d. %12.3e", i + 1, static_cast<double>(table.data[static_cast<size_t>(i)]));
        text += line;
        if (table.columns == 2) {
            // The second column is stored after all rows of the first, hence the offset by
            // table.rows.
            std::snprintf(line, sizeof line, "   %12.3e",
                          static_cast<double>(table.data[static_cast<size_t>(table.rows + i)]));
            text += line;
        }
    }
    if (dt_max) {
        std::snprintf(line, sizeof line, "\n\n  Максимальный шаг расчета = %g c.\n"_cp866, *dt_max);
        text += line;
    }
    return text;
}

}  // namespace zeltra
