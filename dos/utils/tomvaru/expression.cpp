/*
 * Checks and computes the calculator's expressions. check_expr has the text split into tokens,
 * puts them into postfix order and follows how many values the list would leave on the stack;
 * eval_postfix then computes a list that passed. A variable met while splitting makes the engine
 * call itself: ask_variable reads an answer and runs check_expr and eval_postfix on it one level
 * deeper, so variables are already numbers when the outer list is built. Checking may therefore
 * prompt, wait for keys and throw, and needs an expression screen set beforehand.
 */
#include "dos/utils/tomvaru/expression.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

#include "dos/utils/tomvaru/expression_screen.h"
#include "platform/dos/math_errors.h"

namespace tomvaru {

// Words are compared whole, so "cos" and "cosec" don't disturb each other and the order of the
// entries is free.
const std::array<FunctionWord, 16> function_words = {{
    {"sin", FN_SIN}, {"cosec", FN_COSEC}, {"cos", FN_COS}, {"sec", FN_SEC}, {"tg", FN_TG}, {"ctg", FN_CTG},
    {"exp", FN_EXP}, {"log", FN_LOG}, {"ln", FN_LN}, {"arctg", FN_ARCTG}, {"arcsin", FN_ARCSIN},
    {"arccos", FN_ARCCOS}, {"sh", FN_SH}, {"ch", FN_CH}, {"th", FN_TH}, {"abs", FN_ABS},
}};

// One writable set for the whole program: the calculator's conversion changes the strings that
// list_errors shows.
ExprTexts& expr_texts() {
    static ExprTexts texts;
    return texts;
}

bool TokenList::push(int16_t code, float value) {
    if (count >= EXPR_LIST_CAPACITY) return false;
    codes[static_cast<std::size_t>(count)] = code;
    values[static_cast<std::size_t>(count)] = value;
    ++count;
    return true;
}

void ErrorList::record(int16_t code) {
    if (count >= EXPR_MAX_ERRORS) return;
    codes[static_cast<std::size_t>(count)] = code;
    ++count;
}

float round_to_float(double value) {
    // Tested while still a double, because converting a value beyond the float range is undefined.
    // 1e39 is a valid double but throws here; a tiny value such as 1e-60 passes and becomes 0.
    if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
    // A kind that is already pending is passed on; otherwise a NaN counts as invalid and anything
    // else as overflow.
    dos::FpeKind kind = dos::pending_fpe();
    if (kind == dos::FpeKind::none) kind = std::isnan(value) ? dos::FpeKind::invalid : dos::FpeKind::overflow;
    throw dos::FloatingPointError(kind);
}

std::string without_blanks(const char* text) {
    std::string s(text);
    // Only the space character goes; a tab stays and is refused by allowed.
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_operator(char c) { return c == '*' || c == '+' || c == '-' || c == '/' || c == '^'; }

bool allowed(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // What passes both tests is the brackets, the five operators, the point, digits, Latin letters
    // of both cases and "^".
    if (c <= 39 || c >= 123) return false;
    if (c == ',' || (c >= 58 && c <= 64) || (c >= 91 && c <= 93) || c == 95 || c == 96) return false;
    return true;
}

// The decimal number that a run of digits and points starts with (a second point ends it).
double run_value(const std::string& run) {
    double value = 0.0;
    // The fixed format takes no exponent, and the point is the decimal sign in every locale.
    // "1.2.5" gives 1.2, the rest of the run being ignored.
    const std::from_chars_result result =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double, or too small: the digits before the point tell which.
        const std::string whole = run.substr(0, run.find('.'));
        // HUGE_VAL makes round_to_float throw, so a number that is too large ends as a
        // floating-point exception.
        return whole.find_first_not_of('0') == std::string::npos ? 0.0 : HUGE_VAL;
    }
    return value;
}

int16_t word_code(const std::string& word) {
    for (const FunctionWord& w : function_words)
        if (word == w.word) return w.code;
    // 0 is free to mean "no such word", since the function codes start at 260.
    return 0;
}

// The rows of an abandoned expression's prompts: its prompt row and the depth + 1 rows above it.
void clear_prompt_rows(int16_t prompt_row, int16_t column, int16_t depth, int blanks) {
    // With the expression typed on row 2, the prompts of depths 0 and 1 stand on rows 3 and 4.
    // Abandoning at depth 1 runs k from 0 to 2 and blanks rows 4, 3 and 2, the typed line
    // included.
    for (int k = 0; k <= depth + 1; ++k) expr_screen().put_blanks(static_cast<int16_t>(prompt_row - k), column, blanks);
}

// The values known to one tokenize_expr call, so that a repeated letter is asked for once. A
// nested answer has its own set: an X in the answer for X is asked for again.
struct Variables {
    std::array<char, EXPR_LIST_CAPACITY> letters{};
    std::array<float, EXPR_LIST_CAPACITY> values{};
    int count = 0;

    const float* find(char letter) const {
        for (int i = 0; i < count; ++i)
            if (letters[static_cast<std::size_t>(i)] == letter) return &values[static_cast<std::size_t>(i)];
        return nullptr;
    }
    void store(char letter, float value) {
        // Only capitals that find doesn't know are stored, so at most 26 entries are used.
        if (count >= EXPR_LIST_CAPACITY) return;
        letters[static_cast<std::size_t>(count)] = letter;
        values[static_cast<std::size_t>(count)] = value;
        ++count;
    }
};

// Asks for the variable's value until an answer passes the check. False when the expression is abandoned.
bool ask_variable(char letter, int16_t prompt_row, int16_t column, int16_t depth, float& value) {
    ExprScreen& screen = expr_screen();
    // At column 3 this is 65. The upper limit of 80 keeps answer[max] inside the 81-byte buffer.
    const int16_t max = static_cast<int16_t>(std::clamp(68 - column, 0, 80));
    // An answer with listed errors comes round again at the same prompt, starting from an empty
    // buffer.
    for (;;) {
        const char prompt[] = {letter, ' ', '=', ' ', '\0'};
        screen.put_text(prompt_row, column, prompt);
        screen.put_blanks(prompt_row, static_cast<int16_t>(column + 4), 40);
        char answer[81] = {};
        const int16_t edits = screen.read_answer(prompt_row, static_cast<int16_t>(column + 4), answer, max);
        answer[max] = '\0';
        const std::string typed = without_blanks(answer);
        if (edits < 0 || typed.empty()) {
            clear_prompt_rows(prompt_row, column, depth, 59);
            return false;
        }
        TokenList postfix;
        // The answer's own errors are listed below this prompt, and its variables are asked for
        // one row lower.
        if (check_expr(typed.c_str(), prompt_row, column, postfix, static_cast<int16_t>(depth + 1)) != 0)
            continue;
        // Nothing listed and nothing converted: the answer was abandoned or held no token. Passing
        // false upwards abandons the outer expressions as well, so one Esc leaves every level.
        if (postfix.count == 0) return false;
        value = round_to_float(eval_postfix(postfix));
        return true;
    }
}

// The value stack of eval_postfix, the one list that the nested evaluations share (each runs to its end
// before another begins).
struct ValueStack {
    std::array<float, EXPR_LIST_CAPACITY> values{};
    int count = 0;

    void push(double v) {
        // Each intermediate result must fit a float: 10^30 * 10^30 throws here although a double
        // could hold 10^60.
        const float f = round_to_float(v);
        if (count < EXPR_LIST_CAPACITY) values[static_cast<std::size_t>(count++)] = f;
    }
    double pop() { return count > 0 ? values[static_cast<std::size_t>(--count)] : 0.0; }
};
// Sharing works because a variable's answer is fully evaluated while the outer text is still being
// split, before the outer evaluation starts.
ValueStack value_stack;

int priority(int16_t code) {
    switch (code) {
    case TOKEN_PLUS:
    case TOKEN_MINUS: return 1;
    case TOKEN_TIMES:
    case TOKEN_DIVIDE: return 2;
    // "^" stands above the functions, so in sinX^2 the power is applied first: the list becomes X
    // 2 ^ sin.
    case TOKEN_POWER: return 4;
    default: return is_function(code) ? 3 : 0;
    }
}

double quotient(double left, double right) {
    // Thrown by hand, because a floating-point division would quietly give an infinity or a NaN.
    // 0/0 is reported as a division by zero too.
    if (right == 0.0) throw dos::FloatingPointError(dos::FpeKind::divide_by_zero);
    return left / right;
}

double function_value(int16_t code, double x) {
    switch (code) {
    case FN_SIN: return dos::math::sin(x);
    // Exactly 0 is caught before the division, which would throw because the sine is 0 there; ctg
    // does the same.
    case FN_COSEC: return x == 0.0 ? cosec_at_zero : quotient(1.0, dos::math::sin(x));
    case FN_COS: return dos::math::cos(x);
    case FN_SEC: return quotient(1.0, dos::math::cos(x));
    case FN_TG: return dos::math::tan(x);
    case FN_CTG: return x == 0.0 ? cosec_at_zero : quotient(1.0, dos::math::tan(x));
    case FN_EXP: return dos::math::exp(x);
    case FN_LOG: return dos::math::log10(x);
    case FN_LN: return dos::math::log(x);
    case FN_ARCTG: return dos::math::atan(x);
    case FN_ARCSIN: return dos::math::asin(x);
    case FN_ARCCOS: return dos::math::acos(x);
    case FN_SH: return dos::math::sinh(x);
    case FN_CH: return dos::math::cosh(x);
    case FN_TH: return dos::math::tanh(x);
    case FN_ABS: return std::fabs(x);
    default: return x;
    }
}

// What the postfix list leaves wrong on the stack, or -1: an operator or function short of values
// (missing operand), more than one value at the end (a sign missing), a bracket that found no partner.
int16_t stack_fault(const TokenList& postfix) {
    // Counts the values that would be on the stack, without computing any. "2+" fails at the "+"
    // with only one value; "X2" ends with two, which means that a sign is missing.
    int depth = 0;
    for (int i = 0; i < postfix.count; ++i) {
        const int16_t code = postfix.codes[static_cast<std::size_t>(i)];
        if (code == TOKEN_NUMBER) {
            ++depth;
        } else if (is_function(code)) {
            if (depth < 1) return ERROR_NO_OPERAND;
        } else if (code == TOKEN_LEFT || code == TOKEN_RIGHT) {
            // The tokenizer compares only the number of brackets. "1)+(2" passes there, but its
            // brackets find no partner, reach the postfix list and are caught here.
            return ERROR_BRACKETS;
        } else if (priority(code) > 0) {
            if (depth < 2) return ERROR_NO_OPERAND;
            // Two values go and one result comes back; a function leaves the count unchanged.
            --depth;
        }
    }
    if (depth == 0) return ERROR_NO_OPERAND;
    if (depth > 1) return ERROR_MISSING_SIGN;
    return -1;
}

void list_errors(const ErrorList& errors, int16_t row, int16_t column) {
    ExprScreen& screen = expr_screen();
    const ExprTexts& texts = expr_texts();
    for (int k = 0; k < errors.count; ++k)
        screen.put_text(static_cast<int16_t>(row + 1 + k), column,
                        texts.errors[static_cast<std::size_t>(errors.codes[static_cast<std::size_t>(k)])].c_str());
    // Puts the key prompt right behind the last error, which stands on row + errors.count. The
    // index count - 1 requires at least one error, which check_expr makes sure of.
    screen.put_text(static_cast<int16_t>(row + errors.count), static_cast<int16_t>(column +
                    texts.errors[static_cast<std::size_t>(errors.codes[static_cast<std::size_t>(errors.count - 1)])].size()),
                    texts.key_prompt.c_str());
    screen.wait_key();
    // The longest error text has 39 characters and the key prompt 18, together 57.
    for (int k = 0; k < errors.count; ++k) screen.put_blanks(static_cast<int16_t>(row + 1 + k), column, 57);
}

}  // namespace

void tokenize_expr(const char* text, int16_t row, int16_t column, ErrorList& errors, TokenList& tokens,
                   int16_t depth) {
    ExprScreen& screen = expr_screen();
    // At depth 0 the caller's row is already the one under the input line; deeper down it is the
    // row of the prompt being answered, so the next prompt goes below it.
    const int16_t prompt_row = static_cast<int16_t>(depth > 0 ? row + 1 : row);
    // Two zero counts tell check_expr that there is nothing to list and nothing to convert. Errors
    // recorded earlier in the text are dropped with them.
    const auto abandon = [&] {
        errors.count = 0;
        tokens.count = 0;
    };
    // Depths 0 to 3 are split normally. The answer to a variable asked for at depth 3 arrives with
    // depth 4 and is refused, even a plain number, and the whole expression is abandoned.
    if (depth > EXPR_MAX_DEPTH) {
        screen.put_text(prompt_row, column, expr_texts().depth_message.c_str());
        screen.pause(EXPR_DEPTH_TICKS);
        clear_prompt_rows(prompt_row, column, depth, 63);
        abandon();
        return;
    }
    const std::string s(text);
    const int n = static_cast<int>(s.size());
    if (std::count(s.begin(), s.end(), '(') != std::count(s.begin(), s.end(), ')')) errors.record(ERROR_BRACKETS);

    // Positions outside the text give '\0', which belongs to no character class, so looking at a
    // neighbour needs no bounds check.
    const auto at = [&](int i) { return i >= 0 && i < n ? s[static_cast<std::size_t>(i)] : '\0'; };
    // A text too long for the token list is refused once; the calculator's line never fills it.
    bool full = false;
    const auto add = [&](int16_t code, float value = 0.0f) {
        if (!tokens.push(code, value) && !full) {
            full = true;
            errors.record(ERROR_MISSING_SIGN);
        }
    };
    Variables variables;
    int i = 0;
    // A leading minus reads like one after "(": 0 goes before it.
    if (at(0) == '-') {
        // -2^2 is read as 0-2^2 and gives -4.
        add(TOKEN_NUMBER, 0.0f);
        add(TOKEN_MINUS);
        i = 1;
    }
    // Each branch moves i forward, and most errors don't stop the scan, so one pass can collect
    // several.
    while (i < n) {
        const char c = at(i);
        if (!allowed(c)) {
            errors.record(ERROR_CHARACTER);
            ++i;
        } else if (is_capital(c) && !is_capital(at(i - 1)) && !is_capital(at(i + 1))) {
            float value = 0.0f;
            // A letter met before takes its stored value without a new prompt.
            if (const float* known = variables.find(c)) {
                value = *known;
            } else {
                if (!ask_variable(c, prompt_row, column, depth, value)) {
                    abandon();
                    return;
                }
                variables.store(c, value);
            }
            add(TOKEN_NUMBER, value);
            screen.put_blanks(prompt_row, column, 72);
            ++i;
        } else if (is_capital(c)) {
            // A name of two or more capitals: one error for the whole name.
            if (is_capital(at(i + 1))) errors.record(ERROR_NAME);
            while (is_capital(at(i))) ++i;
        } else if (c == '(') {
            add(TOKEN_LEFT);
            ++i;
            // (-3) becomes (0-3).
            if (at(i) == '-') {
                add(TOKEN_NUMBER, 0.0f);
                add(TOKEN_MINUS);
                ++i;
            }
        } else if (c == ')') {
            add(TOKEN_RIGHT);
            const char next = at(i + 1);
            // Only an operator, another ")" or the end may follow, so (2)(3) is an error and not a
            // product.
            if (i + 1 < n && !is_operator(next) && next != ')') errors.record(ERROR_AFTER_BRACKET);
            ++i;
        } else if (is_operator(c)) {
            add(static_cast<int16_t>(static_cast<unsigned char>(c)));
            // 2*-3 is refused; a negative right operand needs brackets, 2*(-3).
            if (is_operator(at(i + 1))) errors.record(ERROR_TWO_OPERATORS);
            if (i + 1 == n) errors.record(ERROR_NO_OPERAND);
            ++i;
        } else if (is_digit(c)) {
            int end = i;
            while (is_digit(at(end)) || at(end) == '.') ++end;
            // The number is held as a float from here on, and one beyond that range throws before
            // any error is listed.
            add(TOKEN_NUMBER, round_to_float(run_value(s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i)))));
            const char next = at(end);
            // There is no implied multiplication: 2X records the missing sign.
            if (end < n && !is_operator(next) && next != ')') errors.record(ERROR_MISSING_SIGN);
            i = end;
        } else if (is_lower(c)) {
            int end = i;
            while (is_lower(at(end))) ++end;
            // The whole run of letters is looked up, so "sinh" is not taken as sin. Whether an
            // operand follows is left to stack_fault.
            const int16_t code = word_code(s.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(end - i)));
            if (code != 0)
                add(code);
            else
                errors.record(ERROR_NAME);
            i = end;
        } else {
            ++i;  // a point outside a number
        }
    }
}

int16_t check_expr(const char* text, int16_t row, int16_t column, TokenList& postfix, int16_t depth) {
    TokenList tokens;
    ErrorList errors;
    // Emptied before anything can fail or throw, so the caller never finds an older list in it.
    postfix = TokenList{};
    tokenize_expr(text, row, column, errors, tokens, depth);
    // With errors recorded the token list may have gaps, so it is converted only when there are
    // none.
    if (errors.count == 0 && tokens.count > 0) {
        expr_to_postfix(tokens, postfix);
        const int16_t fault = stack_fault(postfix);
        if (fault >= 0) {
            errors.record(fault);
            // A faulty list must not reach the caller, who could evaluate it.
            postfix = TokenList{};
        }
    }
    if (errors.count > 0) {
        list_errors(errors, row, column);
        return 1;
    }
    return 0;
}

int16_t expr_to_postfix(const TokenList& tokens, TokenList& postfix) {
    postfix = TokenList{};
    std::array<int16_t, EXPR_LIST_CAPACITY> stack{};
    int top = 0;
    const auto top_code = [&] { return top > 0 ? stack[static_cast<std::size_t>(top - 1)] : int16_t{0}; };
    const auto pop_to_output = [&] { postfix.push(stack[static_cast<std::size_t>(--top)]); };
    for (int i = 0; i < tokens.count; ++i) {
        const int16_t code = tokens.codes[static_cast<std::size_t>(i)];
        // Values go straight to the output in their original order; only operators, functions and
        // brackets wait on the stack.
        if (code >= 256 && code <= 259) {
            postfix.push(code, tokens.values[static_cast<std::size_t>(i)]);
            continue;
        }
        if (code == TOKEN_LEFT) {
            // Pushed without taking anything off. Its priority of 0 then keeps the operators
            // inside the brackets from going past it.
            if (top < EXPR_LIST_CAPACITY) stack[static_cast<std::size_t>(top++)] = code;
            continue;
        }
        if (code == TOKEN_RIGHT) {
            while (top > 0 && top_code() != TOKEN_LEFT) pop_to_output();
            // With a partner both brackets vanish. Without one the ")" goes on below to the stack
            // and ends up in the output, where stack_fault reports it.
            if (top > 0) {
                --top;  // the "(" is dropped
                continue;
            }
        }
        // A function right after "^" is the power's operand: it leaves the "^" on the stack.
        const bool operand_of_power = is_function(code) && i > 0 && tokens.codes[static_cast<std::size_t>(i - 1)] == TOKEN_POWER;
        // Taking off equal priorities as well groups from the left: 8-3-2 becomes 8 3 - 2 - and
        // gives 3, and 2^3^2 gives 64. In 2^sin(X) the "^" has to wait, since its right operand
        // isn't in the output yet.
        if (!operand_of_power)
            while (top > 0 && priority(top_code()) >= priority(code)) pop_to_output();
        if (top < EXPR_LIST_CAPACITY) stack[static_cast<std::size_t>(top++)] = code;
    }
    while (top > 0) pop_to_output();
    return postfix.count;
}

double eval_postfix(const TokenList& postfix) {
    ValueStack& stack = value_stack;
    // An evaluation that ended in an exception leaves its values behind, so the count is reset
    // here and not at the end.
    stack.count = 0;
    for (int i = 0; i < postfix.count; ++i) {
        const int16_t code = postfix.codes[static_cast<std::size_t>(i)];
        if (code == TOKEN_NUMBER) {
            stack.push(postfix.values[static_cast<std::size_t>(i)]);
        } else if (is_function(code)) {
            stack.push(function_value(code, stack.pop()));
        } else if (code == TOKEN_PLUS || code == TOKEN_MINUS || code == TOKEN_TIMES || code == TOKEN_DIVIDE ||
                   code == TOKEN_POWER) {
            // The right operand was pushed last and comes off first; the order matters for minus,
            // division and power.
            const double right = stack.pop();
            const double left = stack.pop();
            switch (code) {
            case TOKEN_PLUS: stack.push(left + right); break;
            case TOKEN_MINUS: stack.push(left - right); break;
            case TOKEN_TIMES: stack.push(left * right); break;
            case TOKEN_DIVIDE: stack.push(quotient(left, right)); break;
            // The condition above lets only "^" get this far.
            default: stack.push(dos::math::pow(left, right)); break;
            }
        }
    }
    return stack.pop();
}

}  // namespace tomvaru
