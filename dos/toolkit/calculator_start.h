// The calculators that F10 in a number cell starts: a waited child looked for in the package's directory,
// the current directory and then the path, given its arguments as a vector (never through a shell). Its
// result is ignored, so a calculator that is missing does nothing visible.
#pragma once

#include <string>
#include <vector>

namespace toolkit {

// tomvaru from the text screens, with the eleven arguments every caller passes.
void start_text_calculator();
// The same from zeltra's menu, looked for in the package's directory only.
void start_package_calculator();

// The graphic calculator tomvirla from the graphics screens; each program passes its own arguments.
void start_graphic_calculator(const std::vector<std::string>& arguments);
// zeltra1's arguments.
void start_zeltra1_graphic_calculator();

}  // namespace toolkit
