// The expression engine with any text and any answers: the first line of the input is the expression,
// each further line the answer to the next variable prompt ("\x1b" or the end of the input is Esc).
// Aborts when a count leaves its list or an accepted expression gives neither a finite float nor a
// reported floating-point exception.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "dos/utils/tomvaru/expression.h"
#include "dos/utils/tomvaru/expression_screen.h"
#include "platform/dos/math_errors.h"

namespace {

using namespace tomvaru;

void fail(const char* what) {
    // libFuzzer takes the abort as a crash and keeps the input that led to it.
    std::fprintf(stderr, "expression fuzz: %s\n", what);
    std::abort();
}

class AnswerScreen : public ExprScreen {
public:
    std::deque<std::string> answers;
    void put_text(int16_t, int16_t, const char* text) override {
        if (std::strlen(text) > 80) fail("a text longer than the screen row");
    }
    int16_t read_answer(int16_t, int16_t, char* buffer, int16_t max) override {
        if (answers.empty()) return -1;
        std::string a = answers.front();
        answers.pop_front();
        if (a == "\x1b") return -1;
        // The cut to max keeps the copy below, with its closing zero, within the max + 1 bytes of
        // buffer.
        a = a.substr(0, static_cast<std::size_t>(max));
        std::memcpy(buffer, a.c_str(), a.size() + 1);
        return static_cast<int16_t>(a.size());
    }
    void wait_key() override {}
    void pause(uint16_t) override {}
};

// A nonzero result marks the math error as handled, so evaluation continues with the library's
// value.
int go_on(dos::MathException&) { return 1; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::deque<std::string> lines;
    std::size_t start = 0;
    // Gives at least one line even for empty input, so lines.front() below is valid. "X\n5" gives
    // the expression X and the answer 5.
    for (;;) {
        const std::size_t end = input.find('\n', start);
        lines.push_back(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string expression = without_blanks(lines.front().c_str());
    lines.pop_front();

    AnswerScreen screen;
    set_expr_screen(&screen);
    dos::set_math_error_handler(go_on);

    screen.answers = lines;
    ErrorList errors;
    TokenList tokens;
    // Tokenizing asks for variables and evaluates their answers, so a floating-point exception can
    // arise here already and needs the guard.
    dos::guarded_evaluation([&] { tokenize_expr(expression.c_str(), 3, 3, errors, tokens, 0); });
    if (tokens.count < 0 || tokens.count > EXPR_LIST_CAPACITY) fail("token count outside its list");
    if (errors.count < 0 || errors.count > EXPR_MAX_ERRORS) fail("error count outside its list");

    // The first pass has used up answers; the refill lets check_expr meet the same ones.
    screen.answers = lines;
    TokenList postfix;
    // Kept outside the guarded call so that they can be examined even if an exception ends it
    // early; evaluated turns true only once eval_postfix has returned.
    int16_t listed = 0;
    bool evaluated = false;
    double value = 0;
    const dos::FpeKind fpe = dos::guarded_evaluation([&] {
        listed = check_expr(expression.c_str(), 3, 3, postfix, 0);
        if (postfix.count < 0 || postfix.count > EXPR_LIST_CAPACITY) fail("postfix count outside its list");
        if (listed == 0 && postfix.count > 0) {
            value = eval_postfix(postfix);
            evaluated = true;
        }
    });
    if (listed != 0 && postfix.count != 0) fail("errors listed and a postfix list given");
    // The cast to float and back changes a double with more precision than a float, so only a
    // value already rounded to float passes. The range test stands first because casting a larger
    // value is undefined.
    if (evaluated && fpe == dos::FpeKind::none &&
        (!std::isfinite(value) || std::fabs(value) > FLT_MAX || static_cast<double>(static_cast<float>(value)) != value))
        fail("an accepted expression gave no float and no exception");

    // screen is a local object, so the engine must let go of it before the function returns.
    set_expr_screen(nullptr);
    dos::set_math_error_handler(nullptr);
    return 0;
}
