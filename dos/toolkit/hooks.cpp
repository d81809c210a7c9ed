#include "dos/toolkit/hooks.h"

namespace toolkit {

Hooks hooks;

}  // namespace toolkit
