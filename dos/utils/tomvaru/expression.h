// The calculator's expression engine: tokenize_expr splits a text (without blanks) into tokens and asks
// for the value of every single-letter variable (each answer an expression of its own, checked and
// evaluated one level deeper); check_expr lists the syntax errors under the text or converts the tokens to
// postfix; eval_postfix computes the value on a stack of single-precision floats.
//
// The screen side goes through expression_screen.h. A value that does not fit a float (or is not finite)
// is a floating-point exception: the engine throws dos::FloatingPointError, which the caller's
// dos::guarded_evaluation reports; math errors reach the math-error hook of platform/dos/math_errors.h
// and the evaluation goes on with the library's value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pc/cp866.h"

namespace tomvaru {

// Token codes.
inline constexpr int16_t TOKEN_LEFT = 40;    // "("
inline constexpr int16_t TOKEN_RIGHT = 41;   // ")"
inline constexpr int16_t TOKEN_TIMES = 42;   // "*"
inline constexpr int16_t TOKEN_PLUS = 43;    // "+"
inline constexpr int16_t TOKEN_MINUS = 45;   // "-"
inline constexpr int16_t TOKEN_DIVIDE = 47;  // "/"
inline constexpr int16_t TOKEN_POWER = 94;   // "^"
inline constexpr int16_t TOKEN_NUMBER = 258;
// Functions, 260 to 276 by the word table.
inline constexpr int16_t FN_SIN = 260;
inline constexpr int16_t FN_COSEC = 261;
inline constexpr int16_t FN_COS = 262;
inline constexpr int16_t FN_SEC = 263;
inline constexpr int16_t FN_TG = 264;
inline constexpr int16_t FN_CTG = 265;
inline constexpr int16_t FN_EXP = 266;
inline constexpr int16_t FN_LOG = 267;  // decimal
inline constexpr int16_t FN_LN = 268;
inline constexpr int16_t FN_ARCTG = 269;
inline constexpr int16_t FN_ARCSIN = 271;
inline constexpr int16_t FN_ARCCOS = 272;
inline constexpr int16_t FN_SH = 273;
inline constexpr int16_t FN_CH = 274;
inline constexpr int16_t FN_TH = 275;
inline constexpr int16_t FN_ABS = 276;

inline bool is_function(int16_t code) { return code >= 260 && code <= 276; }

struct FunctionWord {
    const char* word;  // lower-case letters; the whole run of them must match
    int16_t code;
};
extern const std::array<FunctionWord, 16> function_words;

// 1/sin, 1/tan at 0: the float nearest to 10^20.
inline constexpr float cosec_at_zero = 1e20f;

// Error codes, in the order of their texts.
enum ExprError : int16_t {
    ERROR_BRACKETS = 0,        // "Несоответствие скобок."
    ERROR_NAME = 1,            // "Неправильное имя функции или аргумента."
    ERROR_MISSING_SIGN = 2,    // "Пропущена скобка или знак операции."
    ERROR_AFTER_BRACKET = 3,   // "После скобки нет знака операции."
    ERROR_TWO_OPERATORS = 4,   // "Два знака операции подряд."
    ERROR_CHARACTER = 5,       // "Неразрешенный символ."
    ERROR_NO_OPERAND = 6,      // "Операция без операнда."
};

// The engine's texts in CP866; the calculator converts them once for a screen of another code table.
struct ExprTexts {
    std::array<std::string, 7> errors = {
        "Несоответствие скобок."_cp866,           "Неправильное имя функции или аргумента."_cp866,
        "Пропущена скобка или знак операции."_cp866, "После скобки нет знака операции."_cp866,
        "Два знака операции подряд."_cp866,       "Неразрешенный символ."_cp866,
        "Операция без операнда."_cp866};
    std::string key_prompt = "  Нажмите клавишу."_cp866;  // after an error list
    std::string depth_message = "Превышена допустимая глубина вложенности !"_cp866;  // answers nested too deep
};
ExprTexts& expr_texts();

inline constexpr int16_t EXPR_LIST_CAPACITY = 100;
inline constexpr int16_t EXPR_MAX_ERRORS = 6;
inline constexpr int16_t EXPR_MAX_DEPTH = 3;  // deeper answers are refused
inline constexpr int16_t EXPR_DEPTH_TICKS = 38;

// Tokens or postfix: parallel codes and float values (meaningful for TOKEN_NUMBER).
struct TokenList {
    std::array<int16_t, EXPR_LIST_CAPACITY> codes{};
    std::array<float, EXPR_LIST_CAPACITY> values{};
    int16_t count = 0;

    // False (and nothing stored) when the list is full.
    bool push(int16_t code, float value = 0.0f);
};

// At most EXPR_MAX_ERRORS codes; later ones are dropped.
struct ErrorList {
    std::array<int16_t, EXPR_MAX_ERRORS> codes{};
    int16_t count = 0;

    void record(int16_t code);
};

// 1 when errors were listed at (row + 1 + k, column) (nothing converted), else 0 with the postfix list;
// a count of 0 means that the expression was abandoned (Esc or an empty answer, the depth limit) or
// holds no token. The postfix list's use of the stack is checked as well: an operator takes two values,
// a function one, and one value remains.
int16_t check_expr(const char* text, int16_t row, int16_t column, TokenList& postfix, int16_t depth);

// Fills the token and error lists; asks for the variables at (row, column), one row lower below depth 0.
// When it abandons, both counts are 0.
void tokenize_expr(const char* text, int16_t row, int16_t column, ErrorList& errors, TokenList& tokens,
                   int16_t depth);

// Postfix order by the priorities "(" 0, "+" "-" 1, "*" "/" 2, functions 3, "^" 4, all grouping from the
// left; a function directly after "^" is its right operand. Gives the postfix count.
int16_t expr_to_postfix(const TokenList& tokens, TokenList& postfix);

// The value; every value on the stack is a float, each operation computed in double. A missing operand
// counts as 0 (check_expr refuses such lists).
double eval_postfix(const TokenList& postfix);

// A double rounded to a float; one beyond the float range or not finite throws the floating-point
// exception (dos::FloatingPointError) instead.
float round_to_float(double value);

// The text without its blanks.
std::string without_blanks(const char* text);

}  // namespace tomvaru
