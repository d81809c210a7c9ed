// The engine on the text screen: the prompts, the answer editor, the error list and its key.
#include <gtest/gtest.h>

#include <string>

#include "dos/toolkit/tests/text_screen.h"
#include "dos/utils/tomvaru/expression.h"
#include "dos/utils/tomvaru/expression_screen.h"
#include "platform/graph/graph.h"

namespace {

using namespace tomvaru;
using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;
using toolkit_test::TextScreen;

// Runs the engine on a real TextExprScreen over the test text screen, with black text on light
// grey. TearDown uninstalls the screen before the fixture, which owns it, is destroyed.
class ExpressionOnScreen : public TextScreen {
protected:
    void SetUp() override {
        TextScreen::SetUp();
        set_expr_screen(&text_screen_);
        graph::_settextcolor(0);
        graph::_setbkcolor(7);
    }
    void TearDown() override {
        set_expr_screen(nullptr);
        TextScreen::TearDown();
    }

private:
    TextExprScreen text_screen_;
};

// In "2*-3+" the minus directly follows another operator and the last plus has no right operand.
// That gives two messages, on rows 4 and 5 below the expression's row 3, and Enter answers the key
// wait that follows them.
TEST_F(ExpressionOnScreen, ErrorListUnderTheRowThenBlank) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(4, 3, 26), "Два знака операции подряд.");
            EXPECT_EQ(cells(5, 3, 40), "Операция без операнда.  Нажмите клавишу.");
            EXPECT_EQ(attrs(5, 3, 2), "7070");  // the current colours
        }),
        key("Enter"),
    });
    TokenList postfix;
    EXPECT_EQ(check_expr("2*-3+", 3, 3, postfix, 0), 1);
    user.finish();
    for (int row = 4; row <= 5; ++row) EXPECT_EQ(cells(row, 3, 57), std::string(57, ' ')) << row;
    EXPECT_EQ(postfix.count, 0);
}

// X is answered with K, itself a variable, so K is asked one row lower. K = 5 makes X 5, and X+1
// gives 6.
TEST_F(ExpressionOnScreen, VariablePromptAndAnswer) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(3, 3, 6), "X =   ");
            EXPECT_EQ(graph::_gettextposition().row, 3);
            // The prompt "X = " fills columns 3 to 6, so the answer starts at column 7.
            EXPECT_EQ(graph::_gettextposition().col, 7);
        }),
        key("K"),  // a variable named K is typed as a letter
        key("Enter"),
        look([] { EXPECT_EQ(cells(4, 3, 6), "K =   "); }),
        key("5"),
        key("Enter"),
    });
    TokenList postfix;
    EXPECT_EQ(check_expr("X+1", 3, 3, postfix, 0), 0);
    user.finish();
    EXPECT_EQ(eval_postfix(postfix), 6);
    for (int row = 3; row <= 4; ++row) EXPECT_EQ(cells(row, 3, 72), std::string(72, ' ')) << row;
}

}  // namespace
