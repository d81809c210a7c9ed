// tomvaru, the text-mode calculator that the other programs start as a waited child: a framed window
// with the input line, the result line and a menu bar, and a help box below it. Errors of the math
// functions and floating-point exceptions are shown without leaving the program; on exit it can put
// back the screen cells it covered.
#pragma once

#include "platform/dos/math_errors.h"

namespace tomvaru {

// The program: returns when the user ends (Esc or an empty line at the input, an abandoned expression,
// " Выход ", Esc or a function key in the menu bar). The result is the exit status, 0.
int calculator_main(int argc, const char* const* argv);

// The floating-point exception: the message under the input line, a key, back to editing.
void calc_fpe_handler(dos::FpeKind kind);
// A math function's error: its text, a key; returns 1 and the evaluation goes on with the library's value.
int calc_matherr(dos::MathException& error);

}  // namespace tomvaru
