// The refusal of a model the engine cannot take, as the analysis programs show it before a computation.
#pragma once

#include <string>

#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// " Нулевая масса !" for one moving node of mass 0, " Hулевыx масс %d !" for several (CP866).
std::string zero_masses_text(int count);

// True when check_engine_model finds the model fit. Otherwise a failure box at `place` tells why (a zero
// mass, or a zero table step or load front at a node) with " Проверьте исходные данные." below, and
// " Нажмите клавишу ..." as a third line when the place has no prompt of its own; false after the wait.
bool engine_model_accepted(const ProgramModel& model, const FailureBoxPlace& place);

}  // namespace zeltra
