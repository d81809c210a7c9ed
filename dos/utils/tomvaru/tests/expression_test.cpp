#include "dos/utils/tomvaru/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dos/utils/tomvaru/expression_screen.h"
#include "platform/dos/math_errors.h"

namespace {

using namespace tomvaru;

constexpr char esc[] = "\x1b";

// Answers from a list ("\x1b" or the end of the list is Esc); every write, question, key wait and pause
// kept in order.
class ScriptedScreen : public ExprScreen {
public:
    struct Write {
        int row, column;
        std::string text;
    };
    std::deque<std::string> answers;
    std::vector<Write> writes;
    std::vector<std::pair<int, int>> questions;  // where each answer was read
    int keys = 0;
    std::vector<unsigned> pauses;

    void put_text(int16_t row, int16_t column, const char* text) override { writes.push_back({row, column, text}); }
    int16_t read_answer(int16_t row, int16_t column, char* buffer, int16_t max) override {
        questions.emplace_back(row, column);
        if (answers.empty() || answers.front() == esc) {
            if (!answers.empty()) answers.pop_front();
            return -1;
        }
        const std::string a = answers.front().substr(0, static_cast<std::size_t>(max));
        answers.pop_front();
        std::memcpy(buffer, a.c_str(), a.size() + 1);
        return static_cast<int16_t>(a.size());
    }
    void wait_key() override { ++keys; }
    void pause(uint16_t ticks) override { pauses.push_back(ticks); }

    // The texts written that are not blanks, as "row,column:text".
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Write& w : writes)
            if (w.text.find_first_not_of(' ') != std::string::npos)
                out.push_back(std::to_string(w.row) + "," + std::to_string(w.column) + ":" + w.text);
        return out;
    }
    // The rows cleared with that many blanks, in order.
    std::vector<int> cleared(std::size_t blanks) const {
        std::vector<int> rows;
        for (const Write& w : writes)
            if (w.text == std::string(blanks, ' ')) rows.push_back(w.row);
        return rows;
    }
};

std::vector<dos::MathException> math_errors_seen;
int record_math_error(dos::MathException& e) {
    math_errors_seen.push_back(e);
    return 1;
}

// What one expression gives: the errors listed, or the count and value, or a floating-point exception.
struct Outcome {
    int16_t listed = 0;
    std::vector<int> errors;
    int16_t count = -1;
    double value = 0;
    dos::FpeKind fpe = dos::FpeKind::none;
};

constexpr int16_t ROW = 3, COLUMN = 3;

class Expression : public ::testing::Test {
protected:
    void SetUp() override {
        set_expr_screen(&screen);
        math_errors_seen.clear();
        previous_ = dos::set_math_error_handler(record_math_error);
    }
    void TearDown() override {
        set_expr_screen(nullptr);
        dos::set_math_error_handler(previous_);
    }

    Outcome run(const std::string& text, std::deque<std::string> answers = {}) {
        screen = ScriptedScreen{};
        screen.answers = std::move(answers);
        Outcome o;
        o.fpe = dos::guarded_evaluation([&] {
            TokenList postfix;
            o.listed = check_expr(without_blanks(text.c_str()).c_str(), ROW, COLUMN, postfix, 0);
            o.count = postfix.count;
            if (o.listed == 0 && postfix.count > 0) o.value = eval_postfix(postfix);
        });
        // The error texts stand at row + 1 + k.
        const ExprTexts& t = expr_texts();
        for (const auto& w : screen.writes)
            for (std::size_t e = 0; e < t.errors.size(); ++e)
                if (w.text == t.errors[e] && w.column == COLUMN) o.errors.push_back(static_cast<int>(e));
        return o;
    }

    ScriptedScreen screen;

private:
    dos::MathErrorHandler previous_ = nullptr;
};

float f(double v) { return static_cast<float>(v); }

TEST_F(Expression, ValuesOnAStackOfFloats) {
    const float sin1 = f(std::sin(1.0));
    struct Case {
        const char* text;
        std::deque<std::string> answers;
        double expected;
    };
    const Case cases[] = {
        {"2+3*4", {}, 14},
        {"10/4/5", {}, f(f(10.0 / 4) / 5)},
        {"2-3-4", {}, -5},
        {"2^3^2", {}, 64},                            // groups from the left
        {"sin(X)^2", {"2"}, f(std::sin(4.0))},        // a function binds more loosely than "^"
        {"0.25*sin(X)+Y^2", {"1", "3"}, f(f(0.25 * sin1) + 9)},
        {"1.2*10^5", {}, f(double{1.2f} * 1e5)},
        {"16777216+1", {}, 16777216},                 // the sum is rounded to a float
        {"1.2.3", {}, f(1.2)},
        {"sec(0)", {}, 1},
        {"cosec(0)", {}, cosec_at_zero},
        {"ctg(0)", {}, cosec_at_zero},
        {"arctg(1)*4", {}, f(double{f(std::atan(1.0))} * 4)},
        {"log(1000)", {}, 3},
        {"2*(-3)", {}, -6},
        {"-2^2", {}, -4},                             // a leading minus: 0 - 2^2
        {"2^sin(X)", {"1"}, f(std::pow(2.0, double{sin1}))},
        {"2 ^ 3 ^ sin(X)", {"1"}, f(std::pow(8.0, double{sin1}))},
        {"(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-(-1))))))))))))))))", {}, 1},
        {"abs(-2)*th(0)+ch(0)+sh(0)+exp(0)+ln(1)+arccos(1)+arcsin(0)+cos(0)+tg(0)", {}, 3},
        {"X*Y", {"2 + 1", "X", "3"}, 9},                   // an answer's blanks are removed; X is asked again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome o = run(c.text, c.answers);
        EXPECT_EQ(o.listed, 0);
        EXPECT_GT(o.count, 0);
        EXPECT_EQ(o.fpe, dos::FpeKind::none);
        EXPECT_EQ(o.value, c.expected);
        EXPECT_EQ(o.value, f(o.value));
    }
    EXPECT_TRUE(math_errors_seen.empty());
}

TEST_F(Expression, ErrorLists) {
    struct Case {
        const char* text;
        std::vector<int> errors;
        std::deque<std::string> answers = {};
    };
    const Case cases[] = {
        {"(2+3", {0}},
        {"2*-3", {4}},
        {"1e5", {2, 1}},         // after the number 1, then the word e
        {"2(3)", {2}},
        {"(2)3", {3}},
        {"2+", {6}},
        {"AB+1", {1}},           // one error for the name
        {"ABC+DE", {1, 1}},
        {"cth(1)", {1}},         // not a function word
        {"2;", {2, 5}},
        {"\xa0+1", {5}},         // bytes above 122 are not allowed
        // The stack check: an operator or a function short of values, or values left over.
        {"X(2)", {2}, {"1"}},
        {"X2", {2}, {"1"}},
        {"sin()", {6}},
        {"()", {6}},
        {"sin", {6}},
        {"+5", {6}},
        {"2)+(3", {0}},          // a bracket that finds no partner
        {"@#$%&@#", {5, 5, 5, 5, 5, 5}},  // seven faults: the first six are listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome o = run(c.text, c.answers);
        EXPECT_EQ(o.listed, 1);
        EXPECT_EQ(o.errors, c.errors);
        EXPECT_EQ(o.count, 0);
        EXPECT_EQ(screen.keys, 1);
        // After the key the error rows are blank again.
        std::vector<int> rows;
        for (std::size_t k = 0; k < c.errors.size(); ++k) rows.push_back(ROW + 1 + static_cast<int>(k));
        EXPECT_EQ(screen.cleared(57), rows);
    }
}

TEST_F(Expression, KeyPromptStandsAfterTheLastError) {
    run("2*-3+");
    const ExprTexts& t = expr_texts();
    const std::vector<std::string> expected = {
        "4,3:" + t.errors[4], "5,3:" + t.errors[6],
        "5," + std::to_string(3 + t.errors[6].size()) + ":" + t.key_prompt};
    EXPECT_EQ(screen.texts(), expected);
}

TEST_F(Expression, VariablePrompts) {
    // X+X asks once.
    Outcome o = run("X+X", {"4"});
    EXPECT_EQ(o.value, 8);
    EXPECT_EQ(screen.questions, (std::vector<std::pair<int, int>>{{3, 7}}));
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"3,3:X = "}));
    EXPECT_EQ(screen.cleared(40), (std::vector<int>{3}));  // the answer's field
    EXPECT_EQ(screen.cleared(72), (std::vector<int>{3, 3}));  // the prompt row after each X

    // X+Y asks X, then Y on the same row.
    o = run("X+Y", {"1", "2"});
    EXPECT_EQ(o.value, 3);
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"3,3:X = ", "3,3:Y = "}));

    // The answer Y for X asks for Y one row lower; the outer Y is asked again.
    o = run("X+Y", {"Y", "2", "5"});
    EXPECT_EQ(o.value, 7);
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"3,3:X = ", "4,3:Y = ", "3,3:Y = "}));

    // An answer with errors lists them under its prompt row and asks again.
    o = run("X", {"(1", "2"});
    EXPECT_EQ(o.value, 2);
    EXPECT_EQ(o.errors, (std::vector<int>{0}));
    EXPECT_EQ(screen.texts().at(1), "4,3:" + expr_texts().errors[0]);
    EXPECT_EQ(screen.questions.size(), 2u);

    // Esc, or an empty or blank answer, abandons: count 0, the prompt row and the row above it cleared.
    for (const char* answer : {esc, "", "   "}) {
        o = run("2+X", {answer});
        EXPECT_EQ(o.listed, 0);
        EXPECT_EQ(o.count, 0);
        EXPECT_EQ(screen.cleared(59), (std::vector<int>{3, 2}));
    }
    // Abandoned deeper down, the outer expression is abandoned as well.
    o = run("X+1", {"Y", esc});
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(screen.questions.size(), 2u);
    EXPECT_EQ(screen.cleared(59), (std::vector<int>{4, 3, 2}));
}

TEST_F(Expression, TheFourthNestedAnswerIsTooDeep) {
    const Outcome o = run("A", {"B", "C", "D", "E"});
    EXPECT_EQ(o.listed, 0);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(screen.questions, (std::vector<std::pair<int, int>>{{3, 7}, {4, 7}, {5, 7}, {6, 7}}));
    EXPECT_EQ(screen.texts().back(), "7,3:" + expr_texts().depth_message);
    EXPECT_EQ(screen.pauses, (std::vector<unsigned>{38}));
    EXPECT_EQ(screen.cleared(63), (std::vector<int>{7, 6, 5, 4, 3, 2}));
    EXPECT_TRUE(screen.answers.empty());
}

TEST_F(Expression, FloatingPointExceptionsAndMathErrors) {
    struct Case {
        const char* text;
        std::deque<std::string> answers;
        dos::FpeKind fpe;
        std::vector<int16_t> math_errors;
    };
    const std::string forty_digits(40, '9');
    const Case cases[] = {
        {"1/0", {}, dos::FpeKind::divide_by_zero, {}},
        {"0/0", {}, dos::FpeKind::divide_by_zero, {}},
        {"X+1", {"1/0"}, dos::FpeKind::divide_by_zero, {}},  // met in an answer
        {"10^39", {}, dos::FpeKind::overflow, {}},
        {"exp(100)", {}, dos::FpeKind::overflow, {}},
        {forty_digits.c_str(), {}, dos::FpeKind::overflow, {}},
        {"ln(0)", {}, dos::FpeKind::overflow, {dos::math_singularity}},
        {"10^99999", {}, dos::FpeKind::overflow, {dos::math_overflow}},
        {"arcsin(2)", {}, dos::FpeKind::none, {dos::math_domain}},  // goes on with the library's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        math_errors_seen.clear();
        const Outcome o = run(c.text, c.answers);
        EXPECT_EQ(o.fpe, c.fpe);
        std::vector<int16_t> types;
        for (const auto& e : math_errors_seen) types.push_back(e.type);
        EXPECT_EQ(types, c.math_errors);
    }
    EXPECT_EQ(run("arcsin(2)+1").value, 1);
}

TEST_F(Expression, ListsStayWithinTheirCapacity) {
    // The longest line that the calculator takes, with the most tokens a character can give.
    std::string line;
    for (int i = 0; i < 32; ++i) line += "(-";
    line += "1";
    ErrorList errors;
    TokenList tokens;
    tokenize_expr(line.c_str(), ROW, COLUMN, errors, tokens, 0);
    EXPECT_EQ(tokens.count, 97);
    EXPECT_EQ(errors.count, 1);  // the brackets only

    // Past the capacity nothing is stored and the expression is refused.
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "(-";
    const Outcome o = run(longer);
    EXPECT_EQ(o.listed, 1);
    EXPECT_EQ(o.errors, (std::vector<int>{0, 2}));

    // eval_postfix keeps to its stack whatever list it is given.
    TokenList postfix;
    postfix.push(TOKEN_PLUS);
    postfix.push(FN_SIN);
    EXPECT_EQ(eval_postfix(postfix), 0);
    TokenList numbers;
    while (numbers.push(TOKEN_NUMBER, 1.0f)) {
    }
    EXPECT_EQ(eval_postfix(numbers), 1);
}

}  // namespace
