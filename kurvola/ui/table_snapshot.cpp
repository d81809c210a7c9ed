/*
 * Copies the current table by value and later compares it with the working state, so that a result
 * can be recognised as outdated.
 */
#include "kurvola/ui/table_snapshot.h"

#include <algorithm>

namespace kurvola {

TableSnapshot TableSnapshot::OfWorkingState() { return {Ntab, dT, F, Fmax, Fmin}; }

bool TableSnapshot::MatchesWorkingState() const {
    // The range test keeps the comparison inside the arrays, and the default n = -1 never matches.
    // Values are compared exactly, without tolerance.
    if (n != Ntab || step != dT || n < 0 || n > kMaxSteps) return false;
    const auto same = [this](const Column& a, const Column& b) { return std::equal(a.begin(), a.begin() + n + 1, b.begin()); };
    return same(f, F) && same(upper, Fmax) && same(lower, Fmin);
}

void ClearBeyondTable() {
    // Ntab = 10 clears from index 11; the clamp keeps an odd Ntab inside the columns.
    const int first = std::clamp(Ntab + 1, 0, kTabSize);
    for (Column* column : {&T, &F, &Fmax, &Fmin}) std::fill(column->begin() + first, column->end(), 0.0);
}

}  // namespace kurvola
