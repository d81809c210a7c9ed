// The table in the working state: a copy of it (length, step, function and corridor), kept beside a
// result to tell later whether the result still belongs to the table, and the points beyond it cleared.
#pragma once

#include "kurvola/engine/working_state.h"

namespace kurvola {

struct TableSnapshot {
    int n = -1;  // no table
    double step = 0.0;
    Column f{}, upper{}, lower{};

    static TableSnapshot OfWorkingState();
    // Same length, step and values at every point 0..Ntab.
    bool MatchesWorkingState() const;
};

// T, F, Fmax and Fmin are 0 beyond point Ntab, so that nothing of a longer table read or typed before
// is left behind.
void ClearBeyondTable();

}  // namespace kurvola
