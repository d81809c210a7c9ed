/*
 * Wraps the math functions so that argument and range errors reach a replaceable handler or errno,
 * and turns the floating-point status flags into reported exceptions. A wrapper tests its
 * argument, calls the host function, tests the result, and sends errors through math_error, whose
 * return value becomes its own. The two sides meet in the status flags: the wrappers that can
 * report an error restore them on leaving, so that pending_fpe sees only what plain arithmetic in
 * the guarded code has raised.
 */
#include "platform/dos/math_errors.h"

#include <cerrno>
#include <cmath>

namespace dos {

namespace {

// Both handlers are shared by the whole process, while the status flags belong to each thread.
MathErrorHandler math_handler = nullptr;
FpeHandler fpe_handler = nullptr;

// Underflow and inexact results are left out: they are common in ordinary arithmetic and do not
// end an evaluation.
constexpr int trapped_flags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Keeps the status flags of the caller through a library call, whose own flags are reported as math
// errors instead.
class FlagsKept {
public:
    FlagsKept() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    // Runs after math_error has returned, so flags raised inside the handler are dropped as well.
    ~FlagsKept() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
    FlagsKept(const FlagsKept&) = delete;
    FlagsKept& operator=(const FlagsKept&) = delete;

private:
    std::fexcept_t saved_;
};

// The library's own errno is not the caller's business: errors are reported through math_error.
template <class F, class... Args>
double quietly(F f, Args... args) {
    const int saved = errno;
    const double r = f(args...);
    errno = saved;
    return r;
}

double math_error(int16_t type, const char* name, double arg1, double arg2, double retval) {
    MathException error{type, name, arg1, arg2, retval};
    // The handler works on this local record, so its change to retval is what the caller gets. A
    // non-zero answer skips the errno assignment.
    if (!math_handler || math_handler(error) == 0)
        errno = type == math_domain || type == math_singularity ? EDOM : ERANGE;
    return error.retval;
}

// Trigonometric arguments so large that whole periods eat the digits: from 2^53 none of the result is
// left, from 2^27 less than half.
double periodic(const char* name, double x, double (*f)(double)) {
    FlagsKept kept;
    const double magnitude = std::fabs(x);
    // An infinite argument lands here too and gives 0; a NaN fails both comparisons and comes back
    // from f as a NaN.
    if (magnitude >= 0x1p53) return math_error(math_total_loss, name, x, 0, 0.0);
    const double r = quietly(f, x);
    if (magnitude >= 0x1p27) return math_error(math_partial_loss, name, x, 0, r);
    return r;
}

// A function whose result overflows or underflows for finite arguments.
double ranged(const char* name, double x, double (*f)(double)) {
    FlagsKept kept;
    const double r = quietly(f, x);
    // The finite test keeps exp of infinity from counting as an error, while exp(1000) is an
    // overflow that returns infinity.
    if (std::isfinite(x) && std::isinf(r)) return math_error(math_overflow, name, x, 0, r);
    // Only a result of exactly zero counts, as with exp(-1000); a denormal result passes as it is.
    // sinh(0) is a true zero, hence the test on x.
    if (std::isfinite(x) && r == 0 && x != 0) return math_error(math_underflow, name, x, 0, 0.0);
    return r;
}

double logarithm(const char* name, double x, double (*f)(double)) {
    FlagsKept kept;
    if (x < 0) return math_error(math_domain, name, x, 0, -HUGE_VAL);
    // Negative zero compares equal to 0 and so is a singularity, not a domain error.
    if (x == 0) return math_error(math_singularity, name, x, 0, -HUGE_VAL);
    return f(x);
}

double arc(const char* name, double x, double (*f)(double)) {
    FlagsKept kept;
    if (std::fabs(x) > 1) return math_error(math_domain, name, x, 0, 0.0);
    return f(x);
}

}  // namespace

MathErrorHandler set_math_error_handler(MathErrorHandler handler) {
    const MathErrorHandler previous = math_handler;
    math_handler = handler;
    return previous;
}

namespace math {

double sin(double x) { return periodic("sin", x, [](double v) { return std::sin(v); }); }
double cos(double x) { return periodic("cos", x, [](double v) { return std::cos(v); }); }
double tan(double x) { return periodic("tan", x, [](double v) { return std::tan(v); }); }
double asin(double x) { return arc("asin", x, [](double v) { return std::asin(v); }); }
double acos(double x) { return arc("acos", x, [](double v) { return std::acos(v); }); }
double atan(double x) { return std::atan(x); }
double sinh(double x) { return ranged("sinh", x, [](double v) { return std::sinh(v); }); }
double cosh(double x) { return ranged("cosh", x, [](double v) { return std::cosh(v); }); }
double tanh(double x) { return std::tanh(x); }
double exp(double x) { return ranged("exp", x, [](double v) { return std::exp(v); }); }
double log(double x) { return logarithm("log", x, [](double v) { return std::log(v); }); }
double log10(double x) { return logarithm("log10", x, [](double v) { return std::log10(v); }); }

double sqrt(double x) {
    FlagsKept kept;
    if (x < 0) return math_error(math_domain, "sqrt", x, 0, 0.0);
    return std::sqrt(x);
}

namespace {
// std::pow is overloaded, so quietly could not deduce its type from the bare name; this gives it a
// single signature.
double host_pow(double x, double y) { return std::pow(x, y); }
}  // namespace

double pow(double x, double y) {
    FlagsKept kept;
    const bool finite = std::isfinite(x) && std::isfinite(y);
    // The host's value keeps the sign: pow(0, -1) offers infinity, pow(-0.0, -3) minus infinity.
    if (x == 0 && y < 0) return math_error(math_singularity, "pow", x, y, quietly(host_pow, x, y));
    // A negative base needs a whole exponent: pow(-8, 3) goes on to the host, pow(-8, 0.5) is a
    // domain error giving 0.
    if (x < 0 && finite && y != std::trunc(y)) return math_error(math_domain, "pow", x, y, 0.0);
    const double r = quietly(host_pow, x, y);
    if (finite && std::isinf(r)) return math_error(math_overflow, "pow", x, y, r);
    if (finite && r == 0 && x != 0) return math_error(math_underflow, "pow", x, y, 0.0);
    return r;
}

}  // namespace math

FpeHandler set_fpe_handler(FpeHandler handler) {
    const FpeHandler previous = fpe_handler;
    fpe_handler = handler;
    return previous;
}

FpeKind pending_fpe() {
    const int raised = std::fetestexcept(trapped_flags);
    // The flags accumulate, so several may be up at once: 1/0 followed by infinity minus infinity
    // raises two, and the division is reported.
    if (raised & FE_DIVBYZERO) return FpeKind::divide_by_zero;
    if (raised & FE_OVERFLOW) return FpeKind::overflow;
    if (raised & FE_INVALID) return FpeKind::invalid;
    return FpeKind::none;
}

void fp_check() {
    const FpeKind kind = pending_fpe();
    if (kind != FpeKind::none) throw FloatingPointError(kind);
}

void fp_reset() { std::feclearexcept(FE_ALL_EXCEPT); }

FpeGuard::FpeGuard() {
    // Saving must come before clearing. With nested guards the inner one puts the outer one's
    // flags back, so an exception is reported by the inner guard alone.
    std::fegetexceptflag(&saved_flags_, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
}

FpeGuard::~FpeGuard() { std::fesetexceptflag(&saved_flags_, FE_ALL_EXCEPT); }

FpeKind FpeGuard::report(FpeKind kind) {
    if (kind != FpeKind::none && fpe_handler) fpe_handler(kind);
    return kind;
}

}  // namespace dos
