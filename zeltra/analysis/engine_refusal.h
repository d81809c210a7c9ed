// The refusal of a model the analysis programs cannot compute with, as they show it before a computation.
#pragma once

#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// The failure box at `place` of `count` moving nodes without mass: " Нулевая масса !" for one,
// " Hулевыx масс %d !" for several, with the lines below that every refusal has; returns after the wait.
void zero_masses_box(int count, const FailureBoxPlace& place);

// True when check_engine_model finds the model fit. Otherwise a failure box at `place` tells why (a zero
// mass, or a zero table step or load front at a node) with " Проверьте исходные данные." below, and
// " Нажмите клавишу ..." as a third line when the place has no prompt of its own; false after the wait.
bool engine_model_accepted(const ProgramModel& model, const FailureBoxPlace& place);

}  // namespace zeltra
