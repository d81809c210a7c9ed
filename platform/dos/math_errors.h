// The run time's error reporting for floating point: the math-error hook and the floating-point
// exception signal.
//
// Math functions: dos::math::sin(x) and its companions compute what <cmath> computes; when the argument
// is outside the function's domain, hits a singularity, or the result overflows, underflows or has lost
// its significance, they hand a MathException (type, function name, arguments, the value the library
// gives) to the installed handler. A handler that returns non-zero has dealt with the error; the function
// then returns `retval`, which the handler may change. Without a handler, or when it returns 0, errno
// is set (EDOM or ERANGE) and `retval` is returned. The host's status flags are left as they were
// before the call, so a math error is never also taken for a floating-point exception.
//
// Floating-point exceptions: guarded_evaluation(f) runs f with the status flags cleared; a division by
// zero, an overflow or an invalid operation in f is reported as such: to the handler installed with
// set_fpe_handler, then as the result. f may call fp_check() to abandon the evaluation at once when an
// exception has happened; nothing jumps out of a signal handler.
#pragma once

#include <cfenv>
#include <cstdint>
#include <exception>

namespace dos {

enum MathErrorType : int16_t {
    math_domain = 1,
    math_singularity = 2,
    math_overflow = 3,
    math_underflow = 4,
    math_total_loss = 5,    // total loss of significance
    math_partial_loss = 6,  // partial loss of significance
};

struct MathException {
    int16_t type;
    const char* name;  // "asin", "log", ...
    double arg1;
    double arg2;       // second argument of pow, else 0
    double retval;
};

using MathErrorHandler = int (*)(MathException& error);
// Installs the handler (nullptr: none); returns the previous one.
MathErrorHandler set_math_error_handler(MathErrorHandler handler);

namespace math {
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double exp(double x);
double log(double x);
double log10(double x);
double sqrt(double x);
double pow(double x, double y);
}  // namespace math

enum class FpeKind : int16_t { none = 0, invalid = 1, divide_by_zero = 2, overflow = 3 };

struct FloatingPointError : std::exception {
    explicit FloatingPointError(FpeKind k) : kind(k) {}
    const char* what() const noexcept override { return "floating-point exception"; }
    FpeKind kind;
};

using FpeHandler = void (*)(FpeKind kind);
// Installs the handler called when a guarded evaluation meets an exception; returns the previous one.
FpeHandler set_fpe_handler(FpeHandler handler);

// The exception the status flags show: raised since the running guarded evaluation began (outside one,
// since the last fp_reset). A division by zero outranks an overflow, an overflow an invalid operation.
FpeKind pending_fpe();
// Throws FloatingPointError when pending_fpe() is not none.
void fp_check();
// Clears the status flags (the floating-point unit's reset).
void fp_reset();

// Saves and clears the status flags on entry; on leaving reports what happened and puts the saved
// flags back. Use through guarded_evaluation.
class FpeGuard {
public:
    FpeGuard();
    ~FpeGuard();
    FpeGuard(const FpeGuard&) = delete;
    FpeGuard& operator=(const FpeGuard&) = delete;
    // Calls the handler for `kind` unless it is none, and gives `kind` back.
    FpeKind report(FpeKind kind);

private:
    std::fexcept_t saved_flags_;
};

template <class F>
FpeKind guarded_evaluation(F&& evaluation) {
    FpeGuard guard;
    try {
        evaluation();
    } catch (const FloatingPointError& error) {
        return guard.report(error.kind);
    }
    return guard.report(pending_fpe());
}

}  // namespace dos
