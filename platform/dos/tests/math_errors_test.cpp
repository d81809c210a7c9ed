/*
 * Tests two separate ways of reporting arithmetic trouble. The dos::math functions pass an error
 * to the math error handler, which may change the value and whose result decides whether errno is
 * set. guarded_evaluation runs a callable, reports a division by zero, overflow or invalid
 * operation raised in it to the floating-point handler, and returns the kind. The fixture installs
 * recording handlers for both, so a test makes its calls and then reads what the handlers saw.
 */
#include "platform/dos/math_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

std::vector<dos::MathException> seen;
// Copies the exception, since the tests read it after the call has returned; the nonzero result
// marks the error as handled.
int record_and_handle(dos::MathException& e) {
    seen.push_back(e);
    return 1;
}

std::vector<dos::FpeKind> fpe_seen;
void record_fpe(dos::FpeKind kind) { fpe_seen.push_back(kind); }

class MathHooks : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        fpe_seen.clear();
        previous_math = dos::set_math_error_handler(record_and_handle);
        previous_fpe = dos::set_fpe_handler(record_fpe);
    }
    // Handlers outlast a test, so the earlier ones are put back, also when the test body has
    // installed others.
    void TearDown() override {
        dos::set_math_error_handler(previous_math);
        dos::set_fpe_handler(previous_fpe);
    }
    dos::MathErrorHandler previous_math = nullptr;
    dos::FpeHandler previous_fpe = nullptr;
};

constexpr double inf = std::numeric_limits<double>::infinity();

TEST_F(MathHooks, ErrorsReachTheHandlerWithNameArgumentAndLibraryValue) {
    const struct {
        const char* name;
        std::function<double()> call;
        int16_t type;
        // With a handler that changes nothing, value is both the retval offered and the result
        // returned. Lost precision comes in two degrees: cos(1e9) is a partial loss and keeps the
        // library's cosine, while sin(1e30) is a total loss and gives 0.
        double arg1, arg2, value;
    } cases[] = {
        {"asin", [] { return dos::math::asin(2); }, dos::math_domain, 2, 0, 0},
        {"acos", [] { return dos::math::acos(-3); }, dos::math_domain, -3, 0, 0},
        {"sqrt", [] { return dos::math::sqrt(-4); }, dos::math_domain, -4, 0, 0},
        {"log", [] { return dos::math::log(0); }, dos::math_singularity, 0, 0, -inf},
        {"log", [] { return dos::math::log(-1); }, dos::math_domain, -1, 0, -inf},
        {"log10", [] { return dos::math::log10(0); }, dos::math_singularity, 0, 0, -inf},
        {"exp", [] { return dos::math::exp(1000); }, dos::math_overflow, 1000, 0, inf},
        {"exp", [] { return dos::math::exp(-1000); }, dos::math_underflow, -1000, 0, 0},
        {"sinh", [] { return dos::math::sinh(-1000); }, dos::math_overflow, -1000, 0, -inf},
        {"cosh", [] { return dos::math::cosh(1000); }, dos::math_overflow, 1000, 0, inf},
        {"pow", [] { return dos::math::pow(0, -1); }, dos::math_singularity, 0, -1, inf},
        {"pow", [] { return dos::math::pow(-8, 0.5); }, dos::math_domain, -8, 0.5, 0},
        {"pow", [] { return dos::math::pow(10, 400); }, dos::math_overflow, 10, 400, inf},
        {"pow", [] { return dos::math::pow(10, -400); }, dos::math_underflow, 10, -400, 0},
        {"sin", [] { return dos::math::sin(1e30); }, dos::math_total_loss, 1e30, 0, 0},
        {"tan", [] { return dos::math::tan(-1e20); }, dos::math_total_loss, -1e20, 0, 0},
        {"cos", [] { return dos::math::cos(1e9); }, dos::math_partial_loss, 1e9, 0, std::cos(1e9)},
    };
    for (const auto& c : cases) {
        seen.clear();
        errno = 0;
        const double value = c.call();
        // One report for each call; the assertion ends the test before seen[0] could be read from
        // an empty list.
        ASSERT_EQ(seen.size(), 1u) << c.name << "(" << c.arg1 << ")";
        EXPECT_STREQ(seen[0].name, c.name);
        EXPECT_EQ(seen[0].type, c.type) << c.name << "(" << c.arg1 << ")";
        EXPECT_EQ(seen[0].arg1, c.arg1);
        EXPECT_EQ(seen[0].arg2, c.arg2);
        EXPECT_EQ(seen[0].retval, c.value) << c.name << "(" << c.arg1 << ")";
        EXPECT_EQ(value, c.value) << c.name << "(" << c.arg1 << ")";
        EXPECT_EQ(errno, 0) << "a handled error leaves errno alone";
    }
}

TEST_F(MathHooks, OrdinaryArgumentsGiveTheLibraryResultSilently) {
    EXPECT_EQ(dos::math::sin(1), std::sin(1.0));
    EXPECT_EQ(dos::math::asin(1), std::asin(1.0));
    // A negative base is fine with a whole exponent; pow(-8, 0.5) is the domain error.
    EXPECT_EQ(dos::math::pow(-8, 3), -512);
    EXPECT_EQ(dos::math::pow(0, 0), 1);
    EXPECT_EQ(dos::math::log10(1000), 3);
    EXPECT_EQ(dos::math::exp(0), 1);
    EXPECT_EQ(dos::math::sinh(0), 0);
    // An exact limit and so no underflow, unlike exp(-1000).
    EXPECT_EQ(dos::math::exp(-inf), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MathHooks, HandlerMayChangeTheValueAndAnUnhandledErrorSetsErrno) {
    dos::set_math_error_handler([](dos::MathException& e) {
        e.retval = 42;
        return 1;
    });
    EXPECT_EQ(dos::math::asin(2), 42);

    // Zero means not handled: the value stays as offered, but errno is set, to EDOM for a domain
    // error.
    dos::set_math_error_handler([](dos::MathException&) { return 0; });
    errno = 0;
    EXPECT_EQ(dos::math::asin(2), 0);
    EXPECT_EQ(errno, EDOM);
    // With no handler the error counts as unhandled too; an overflow sets ERANGE.
    dos::set_math_error_handler(nullptr);
    errno = 0;
    EXPECT_EQ(dos::math::exp(1000), inf);
    EXPECT_EQ(errno, ERANGE);
}

TEST_F(MathHooks, GuardedEvaluationReportsDivisionByZeroAndOverflow) {
    const struct {
        const char* what;
        // The volatile operands keep the compiler from working the results out beforehand, so the
        // flags are raised at run time. The float overflow is 1e38 * 10 = 1e39, past the float
        // limit of about 3.4e38; 1/3 is merely inexact, which is not reported.
        std::function<void()> evaluation;
        dos::FpeKind kind;
    } cases[] = {
        {"1/0", [] { volatile float one = 1, zero = 0; volatile float r = one / zero; (void)r; }, dos::FpeKind::divide_by_zero},
        {"float overflow", [] { volatile float big = 1e38f; volatile float r = big * 10.0f; (void)r; }, dos::FpeKind::overflow},
        {"rounding to float", [] { volatile double big = 1e300; volatile float r = static_cast<float>(big); (void)r; }, dos::FpeKind::overflow},
        {"0/0", [] { volatile double zero = 0; volatile double r = zero / zero; (void)r; }, dos::FpeKind::invalid},
        {"1/3", [] { volatile double one = 1, three = 3; volatile double r = one / three; (void)r; }, dos::FpeKind::none},
    };
    for (const auto& c : cases) {
        fpe_seen.clear();
        EXPECT_EQ(dos::guarded_evaluation(c.evaluation), c.kind) << c.what;
        if (c.kind == dos::FpeKind::none) {
            EXPECT_TRUE(fpe_seen.empty()) << c.what;
        } else {
            EXPECT_EQ(fpe_seen, std::vector<dos::FpeKind>{c.kind}) << c.what;
        }
    }
}

TEST_F(MathHooks, CheckAbandonsTheEvaluationAtOnce) {
    bool went_on = false;
    const dos::FpeKind kind = dos::guarded_evaluation([&] {
        volatile double one = 1, zero = 0;
        volatile double r = one / zero;
        (void)r;
        // Finds the flag left by the division and leaves the callable, so the assignment below
        // does not run.
        dos::fp_check();
        went_on = true;
    });
    EXPECT_EQ(kind, dos::FpeKind::divide_by_zero);
    EXPECT_FALSE(went_on);
}

TEST_F(MathHooks, MathErrorsInAGuardedEvaluationAreNotFloatingPointExceptions) {
    float stack[3] = {};
    const dos::FpeKind kind = dos::guarded_evaluation([&] {
        stack[0] = static_cast<float>(dos::math::asin(2));
        stack[1] = static_cast<float>(dos::math::log(0));
        // exp gives infinity here, and turning an infinity into a float is exact, so the cast
        // raises no overflow flag.
        stack[2] = static_cast<float>(dos::math::exp(1000));
        dos::fp_check();
    });
    EXPECT_EQ(kind, dos::FpeKind::none);
    EXPECT_TRUE(fpe_seen.empty());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, dos::math_domain);
    EXPECT_EQ(stack[0], 0.0f);
    EXPECT_EQ(stack[1], -std::numeric_limits<float>::infinity());
}

TEST_F(MathHooks, GuardKeepsTheFlagsOfItsCaller) {
    // Starts from clear flags, so that the division by zero raised next is the only one pending.
    dos::fp_reset();
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_EQ(dos::guarded_evaluation([] {}), dos::FpeKind::none);  // what came before is not its business
    EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
    EXPECT_EQ(dos::pending_fpe(), dos::FpeKind::divide_by_zero);
    dos::fp_reset();
    EXPECT_EQ(dos::pending_fpe(), dos::FpeKind::none);
}

}  // namespace
