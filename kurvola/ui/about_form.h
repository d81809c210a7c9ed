// TAbout, the about box: the program's name and purpose; nothing in it acts.
#pragma once

#include "platform/forms/form.h"

namespace kurvola {

class TAbout : public forms::Form {
public:
    TAbout();
};

}  // namespace kurvola
