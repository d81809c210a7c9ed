// zeltra1's help: the help browser zeltras on zeltra1's topic, as a waited child looked for on the path
// too. A browser that is missing changes nothing on the screen.
#pragma once

#include "platform/dos/program_start.h"

namespace zeltra {

inline void start_help() { dos::run_child("zeltras", true, {"2"}); }

}  // namespace zeltra
