/*
 * Shows the program's help text in text mode and supplies the scrolling viewer that does it.
 * show_description prepares a copy of the fixed text, switches the video mode, runs
 * view_text_lines until the user leaves, then selects the graphics mode again. The viewer's whole
 * state is the index of the line in the top row of its window. Keys and clicks change it through
 * two helpers, one that scrolls the screen by a line and one that repaints the window, and both
 * keep it within the text.
 */
#include "mufa/description.h"

#include <algorithm>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "mufa/screen_module.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

namespace {

// What the program is and what each command of its main menu does; the last two lines say where to turn.
const char* const description_text[] = {
    "                  MUFA - обучающая программа по виброизоляции"_cp866,
    "",
    "  Программа знакомит с расчетом виброизоляции объекта, установленного на"_cp866,
    "основании через амортизатор. Объект массы m опирается на пружину жесткостью"_cp866,
    "C и демпфер вязкого трения с коэффициентом h. Рассматриваются два вида"_cp866,
    "возбуждения: силовое (на объект действует гармоническая сила Fo cos(pt)) и"_cp866,
    "кинематическое (основание совершает гармонические колебания). Программа"_cp866,
    "находит собственную частоту, коэффициент виброизоляции Кв, амплитуду и фазу"_cp866,
    "установившихся колебаний, строит графики и показывает движение системы."_cp866,
    "",
    "═ Помощь ═ Исходные данные ═ Колебания ═ АЧХ ═ График Кв ═ Печать ═ Настройка"_cp866,
    "",
    "  'Помощь' - это описание, теория виброизоляции и пример расчета. Страницы"_cp866,
    "теории и примера можно напечатать (F3) или записать в файл BMP (F4)."_cp866,
    "  'Исходные данные' - таблица данных. Строки выбирают клавишами <!>,<!>,"_cp866,
    "тип воздействия - клавишей Enter из списка. Число набирают в ячейке и"_cp866,
    "подтверждают клавишей Enter; Esc отменяет набор, повторный Esc - выход из"_cp866,
    "таблицы. F10 в ячейке вызывает калькулятор, если он установлен."_cp866,
    "  'Колебания' - показ установившихся колебаний. Рядом с осциллятором можно"_cp866,
    "показать графики движения массы и основания, АЧХ или график Кв. Программа"_cp866,
    "предупреждает о резонансе и о неэффективной виброизоляции. Esc прерывает"_cp866,
    "показ; при показе графиков движения F3 печатает кадр, F4 пишет его в файл."_cp866,
    "  'АЧХ' - амплитудно-частотная характеристика: амплитуда колебаний объекта"_cp866,
    "в зависимости от частоты возбуждения, без демпфирования и с демпфером."_cp866,
    "  'График Кв' - коэффициент виброизоляции в зависимости от частоты."_cp866,
    "Виброизоляция эффективна там, где Кв < 1: справа от частоты, в корень из"_cp866,
    "двух раз большей собственной частоты системы."_cp866,
    "  'Печать' - вывод на принтер или в файл BMP части экрана: схемы, уравнений,"_cp866,
    "исходных данных, решения, графика или всего экрана."_cp866,
    "  'Настройка' - относительный масштаб графиков Мг, замедление показа"_cp866,
    "колебаний и режим сохранения настройки. В режиме 'Настройку сохранять'"_cp866,
    "каждое принятое изменение сразу записывается в файл MUFA.STA в текущем"_cp866,
    "каталоге; в режиме 'Настройку не сохранять' оно действует до выхода."_cp866,
    "  'Выход' (и клавиша Esc) - завершение работы после подтверждения."_cp866,
    "",
    "  Масштаб Мг ограничивает высоту графиков: значения выше Мг опорных не"_cp866,
    "показаны (опорное - Кв = 1, статическое смещение или амплитуда основания)."_cp866,
    "Команды 'Колебания', 'АЧХ' и 'График Кв' требуют всех исходных данных;"_cp866,
    "недостающее программа назовет и откроет таблицу."_cp866,
    "─────────────────────────────────────────────────────────────────────────────"_cp866,
    "  MUFA - учебная программа к курсу теории колебаний; настройка в MUFA.STA."_cp866,
    "  Замечания и предложения по программе сообщайте на занятиях по курсу."_cp866,
};
constexpr std::size_t description_count = sizeof description_text / sizeof description_text[0];

// The window takes screen rows 2 to 24, which leaves row 25 for the exit text.
constexpr int16_t window_rows = 23;
constexpr int16_t first_text_row = 2;
constexpr int16_t text_column = 2;
constexpr int16_t bar_column = 80;
// The middle row lies halfway between the ends, (5 + 21) / 2 = 13, and divides the bar into an
// upper and a lower half.
constexpr int16_t bar_top = 5, bar_middle = 13, bar_bottom = 21;
constexpr int16_t exit_row = 25, exit_column = 58;
// Text attribute with background 7 and foreground 0, the same pair that black_on_grey_text sets;
// if they differed, scrolled-in rows would not match the written ones.
constexpr uint8_t black_on_grey = 0x70;
const char* const exit_text = " < Esc >: выход "_cp866;


void black_on_grey_text() {
    graph::_settextcolor(0);
    graph::_setbkcolor(7);
}

}  // namespace

// A count beyond the end of the vector is cut to its size.
void quote_apostrophes(std::vector<std::string>& lines, std::size_t count) {
    for (std::size_t i = 0; i < std::min(count, lines.size()); ++i) std::replace(lines[i].begin(), lines[i].end(), '\'', '"');
}

std::vector<std::string> description_lines() {
    std::vector<std::string> lines(description_text, description_text + description_count);
    quote_apostrophes(lines, description_count - 1);
    for (std::string& line : lines) {
        // The exclamation marks hold the places of the arrow keys at offsets 1 and 5 of the match.
        // Codes 24 and 25 are the up and down arrows of the PC character set. The line keeps its
        // length, and only the first match in a line is replaced.
        const std::size_t at = line.find("<!>,<!>");
        if (at == std::string::npos) continue;
        line[at + 1] = 24;
        line[at + 5] = 25;
    }
    return lines;
}

void show_description() {
    const std::vector<std::string> lines = description_lines();
    std::vector<const char*> items;
    // The items point into the strings of `lines`, so that vector must stay alive and unchanged
    // until the viewer returns.
    for (const std::string& line : lines) items.push_back(line.c_str());
    toolkit::restore_bios_font();
    graph::_setvideomode(graph::_TEXTC80);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    // The viewer takes the index of the last line, not the count: 42 lines give 41.
    view_text_lines(1, items.data(), static_cast<int16_t>(items.size() - 1), 77, 0, 0);
    select_graphics_mode(ega_only, 1);
}

// With a flag of 0 the exit text is neither drawn nor clickable, and Esc alone ends the viewer.
// The result is the final top line, which can be passed as `first` to reopen at the same place.
int16_t view_text_lines(int16_t flag, toolkit::ItemList lines, int16_t last, int16_t width, int16_t first,
                        int16_t page) {
    const int count = last + 1;
    // The highest top line that still fills the window: 42 lines give 42 - 23 = 19. A text that
    // fits gives 0, so it cannot scroll.
    const int top_most = std::max(0, count - window_rows);
    int top = std::clamp<int>(first, 0, top_most);
    // Stops at the end of a text shorter than the window; at top 19 of 42 lines it gives 41.
    const auto shown_last = [&] { return static_cast<int16_t>(std::min(last, static_cast<int16_t>(top + window_rows - 1))); };
    toolkit::text_message_draw(lines, static_cast<int16_t>(top), shown_last(), width, 1, 1, 7, 0, -1, page, 1);
    toolkit::pointer_hide();
    black_on_grey_text();
    // The exit text and the bar come after text_message_draw so that its drawing cannot cover
    // them.
    if (flag) toolkit::text_put_clipped(exit_row, exit_column, exit_text, 16);
    const bool bar = count > window_rows;
    if (bar) {
        toolkit::text_put_repeated(bar_top, bar_column, 24, 1);
        for (int row = bar_top + 1; row < bar_bottom; ++row) toolkit::text_put_repeated(row, bar_column, static_cast<char>(178), 1);
        toolkit::text_put_repeated(bar_bottom, bar_column, 25, 1);
    }
    toolkit::pointer_show();
    const auto line_at = [&](int row, int index) {
        black_on_grey_text();
        // Rows past the end of a short text get an empty string, so the list is not read beyond
        // `last`.
        toolkit::text_put_field(row, text_column, index <= last ? lines[index] : "", width);
    };
    const auto redraw = [&] {
        toolkit::pointer_hide();
        for (int k = 0; k < window_rows; ++k) line_at(first_text_row + k, top + k);
        toolkit::pointer_show();
    };
    // One line on: the window scrolls and the line that comes in is written.
    const auto step = [&](int by) {
        const int next = std::clamp(top + by, 0, top_most);
        // At either end nothing may scroll: the picture would shift while `top` stayed, and the
        // two would no longer agree.
        if (next == top) return;
        top = next;
        toolkit::pointer_hide();
        toolkit::scroll_fill_attribute = black_on_grey;
        const int16_t bottom_row = first_text_row + window_rows - 1;
        toolkit::scroll_text_window(text_column, first_text_row, 79, bottom_row,
                                    by > 0 ? toolkit::scroll_up_function : toolkit::scroll_down_function, 1);
        if (by > 0)
            line_at(bottom_row, top + window_rows - 1);
        else
            line_at(first_text_row, top);
        toolkit::pointer_show();
    };
    const auto jump = [&](int to) {
        const int next = std::clamp(to, 0, top_most);
        if (next == top) return;
        top = next;
        redraw();
    };
    int16_t col = 40, row = 12;
    for (;;) {
        // Without a bar the column passed is 0, matching the test of `bar` in the click handling
        // below.
        const int16_t key = toolkit::get_key_or_click_text(toolkit::use_mouse, &col, &row, bar ? bar_column : 0);
        if (key == toolkit::key_escape) break;
        if (key == toolkit::key_down) step(1);
        if (key == toolkit::key_up) step(-1);
        // A page is 22 lines, one less than the window, so the line at one edge stays in view at
        // the other. Near the end the move is shorter: in 42 lines, Page Down from 0 stops at 19.
        if (key == toolkit::key_page_down) jump(top + window_rows - 1);
        if (key == toolkit::key_page_up) jump(top - (window_rows - 1));
        if (key == toolkit::key_end) jump(top_most);
        if (key == toolkit::key_home) jump(0);
        // Codes above 0 are keys and are finished with here; 0 and below are clicks, for which
        // `col` and `row` hold the place.
        if (key > 0) continue;
        // Clicks: the bar's halves scroll (the right button by pages), the exit text ends.
        if (bar && col == bar_column && row >= bar_top && row <= bar_bottom && row != bar_middle) {
            const bool up = row < bar_middle;
            if (key == 0)
                step(up ? -1 : 1);
            else
                jump(top + (up ? -1 : 1) * (window_rows - 1));
            toolkit::wait_ticks(1);  // a button held on the bar scrolls a line a tick
        }
        // Either button on columns 58 to 73, the 16 cells of the exit text, ends the viewer like
        // Esc.
        if (flag && row == exit_row && col >= exit_column && col < exit_column + 16) break;
    }
    // The text may have been shown on another page, so page 0 is made active and visible again
    // before returning.
    graph::_setactivepage(0);
    graph::_setvisualpage(0);
    return static_cast<int16_t>(top);
}

}  // namespace mufa
