// A fresh machine in text mode for each test, the screen read back as the dumps show it, and a scripted
// user who types and clicks while the routine under test waits.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/machine.h"

namespace toolkit_test {

class TextScreen : public ToolkitTest {
protected:
    // Cells of a row of a page (1-based row and column) as the text dump shows them (UTF-8).
    static std::string cells(int row, int col, int count, int page = 0);
    // Their attributes as the attribute dump shows them: two hex digits a cell.
    static std::string attrs(int row, int col, int count, int page = 0);
    // A whole page: text dump and attribute dump together.
    static std::string page_dump(int page = 0);
    // Fills page 0 with a pattern of characters and attributes, so that every cell differs from its
    // neighbours and a wrong restore shows.
    static void fill_pattern(int page = 0);
};

// One action of the scripted user, taken while the routine under test is held waiting for input.
struct UserStep {
    enum class Kind { key, click, look } kind = Kind::key;
    uint16_t key = 0;                     // key: BIOS key word
    int x = 0, y = 0;                     // click: driver coordinates
    std::function<void()> look;           // look: checks the screen as it is while the routine waits
};
UserStep key(const char* name);    // a key by its name ("Esc", "F2", "P", ...)
UserStep click_cell(int row, int col);  // a left click on a text cell (1-based)
UserStep look(std::function<void()> check);

// Runs the steps on a thread of their own against the routine that the test then calls on its own thread:
// each step waits until the routine is held (polling an empty keyboard, or reading the clock after it saw
// a button down). finish() after the routine has returned checks that every step was taken.
class ScriptedUser {
public:
    explicit ScriptedUser(std::vector<UserStep> steps);
    ~ScriptedUser();
    void finish();

private:
    bool wait_held();
    void go_on(bool after_press);
    void run();

    std::vector<UserStep> steps_;
    std::atomic<bool> done_{false};
    std::atomic<std::size_t> taken_{0};
    std::thread thread_;
};

}  // namespace toolkit_test
