// converter: turns an input-data file of the package's versions 2.90 to 4.91 (LegacyInputFile) into the
// current input-data file, which zeltra1 to zeltra6 read. A five-item menu: pick the old file in the
// file chooser, type the new file's name, convert, read the help, leave. The old and the new file may
// be the same: the old one is read whole and closed before the new one is written in its place.
//
//     converter            (no arguments)
//
// Its screens are the older generation of the package's widgets: the toolkit's with CP866 frames
// (code table 1), the menu giving a function key's scan code, the chooser's converter options and
// the older pager.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/frame_glyphs.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/files.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/model/legacy_input_file.h"
#include "zeltra/shell/desktop.h"
#include "zeltra/shell/file_chooser.h"
#include "zeltra/shell/pager.h"

namespace zeltra {

namespace {

constexpr int16_t FRAMES = toolkit::CODE_TABLE_CP866;

constexpr int16_t ITEM_SOURCE = 0;
constexpr int16_t ITEM_OUTPUT = 1;
constexpr int16_t ITEM_CONVERT = 2;
constexpr int16_t ITEM_HELP = 3;
constexpr int16_t ITEM_EXIT = 4;

// The line input's longest name: the names are buffers of 80 characters.
constexpr int16_t NAME_LENGTH = 79;
constexpr uint16_t NOTICE_TICKS = 22;

const char* const YES_NO[] = {"  Да  "_cp866, " Нет "_cp866};
constexpr int16_t ANSWER_YES = 0;

// The two names of the run, each with the flag that it is given; a conversion clears both flags.
struct Names {
    std::string source;
    std::string output;
    bool source_given = false;
    bool output_given = false;
};
Names names;
int16_t menu_item = ITEM_SOURCE;  // the item the menu opens on

void put_text(int16_t row, int16_t col, const std::string& text, int width) {
    toolkit::text_put_clipped(row, col, text.c_str(), std::min(static_cast<int>(text.size()), width));
}

// ---- the boxes ---------------------------------------------------------------------------------------

// A one-line box on row 12 in colour 14 on green, shown for 22 timer ticks.
void show_notice(const char* text, int16_t width, int16_t col) {
    const char* const line[] = {text};
    toolkit::text_list_box(line, 0, 0, width, col, 12, 2, 14, FRAMES);
    toolkit::wait_ticks(NOTICE_TICKS);
}

// A failure and "  Нажмите клавишу." centred on the row in colour 14 on red, until a key.
void report_failure(const std::string& text, int16_t row) {
    const char* const lines[] = {text.c_str(), "  Нажмите клавишу."_cp866};
    const auto width = static_cast<int16_t>(std::clamp<size_t>(text.size(), 20, 78));
    toolkit::text_list_box(lines, 0, 1, width, static_cast<int16_t>((80 - (width + 2)) / 2 + 1), row, 4, 14, FRAMES);
    toolkit::read_key_code();
}

std::string not_opened(const std::string& name) { return "  Файл '"_cp866 + name + "' не открылся."_cp866; }

// The bar "  Да  " / " Нет " at (col, row), "  Да  " first: whether "  Да  " was taken.
bool answered_yes(int16_t col, int16_t row, int16_t background) {
    int16_t sel = ANSWER_YES;
    toolkit::text_menu_bar(&sel, YES_NO, 0, 1, col, row, 1, 0, toolkit::use_mouse, 2, background, 14, 14);
    return sel == ANSWER_YES;
}

// ---- the desktop and the menu ------------------------------------------------------------------------

void draw_desktop() {
    start_text_screen();  // the mode, and the mouse tested anew
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    toolkit::text_set_colours(10, 2);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    draw_title_boxes(3, 74, "                             = Z E L T R A ="_cp866,
                     " Преобразование файлов исходных данных версий 2.90 - 4.91 для версии 6.91"_cp866,
                     "          Динамика одномерной дискретной модели с нелинейными связями"_cp866, FRAMES);
}

// The item chosen, ITEM_EXIT + 1 for Esc, or the scan code of a function key (59 to 68).
int16_t choose_item() {
    static const char* const items[] = {"   Преобразуемый файл"_cp866, "   Выходной файл"_cp866,
                                        "   Преобразование"_cp866, "   П о м о щ ь"_cp866, "   В ы х о д"_cp866};
    int16_t sel = menu_item;
    toolkit::text_menu(&sel, items, ITEM_SOURCE, ITEM_EXIT, 24, 26, 9, 1, 0, 0, toolkit::use_mouse, FRAMES, 4, 1, 14,
                       14);
    if (sel >= toolkit::menu_result_function_key_base) sel = static_cast<int16_t>(sel - toolkit::menu_result_function_key_base);
    return sel;
}

// ---- the items ---------------------------------------------------------------------------------------

void pick_source() {
    std::string picked;
    const ChooserColours colours{6, 7, 7, 0, 8, 2};
    if (choose_file(CHOOSER_CURRENT_DIRECTORY, "\\*.*", picked, 4, 6, 10, 6, 0, colours, converter_chooser_options) !=
        CHOOSER_PICKED)
        return;
    names.source = picked;  // whole: a host directory may be longer than a DOS one
    names.source_given = true;
    show_notice("  В в е д е н о."_cp866, 18, 30);
    menu_item = ITEM_OUTPUT;
}

// The typed name, empty after Esc or an empty line. The editor works in a text window of the rest of
// the name window's row, so that a long name stays inside the frame.
std::string typed_name() {
    toolkit::text_window(3, 18, 55, 20, 0, 7, 0, 0, FRAMES);
    toolkit::text_set_colours(0, 7);
    put_text(19, 5, "Имя файла: "_cp866, 11);
    graph::_settextwindow(19, 16, 19, 54);
    const short wrap = graph::_wrapon(graph::_GWRAPOFF);
    char buffer[NAME_LENGTH + 1] = {};
    const int16_t result = toolkit::text_input_string(buffer, NAME_LENGTH, 1);
    graph::_wrapon(wrap);
    graph::_settextwindow(1, 1, 25, 80);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    return result < 0 ? std::string() : std::string(buffer);
}

void enter_output() {
    const std::string name = typed_name();
    if (name.empty()) return;
    if (dos::file_exists(name)) {
        toolkit::text_window(5, 20, 56, 22, 0, 4, 14, 0, FRAMES);
        toolkit::text_set_colours(14, 4);
        put_text(21, 7, "Файл существует.  Переписываем ?"_cp866, 34);
        // The name is taken only with the answer: a refused name must not be written later.
        if (!answered_yes(42, 21, 4)) {
            menu_item = ITEM_OUTPUT;
            return;
        }
    }
    names.output = name;
    show_notice("  В в е д е н о."_cp866, 18, 30);
    names.output_given = true;
    menu_item = ITEM_CONVERT;
}

bool conversion_confirmed() {
    toolkit::text_window(3, 15, 55, 20, 0, 5, 14, 0, FRAMES);
    toolkit::text_set_colours(14, 5);
    put_text(16, 5, "Преобразуем:"_cp866, 50);
    put_text(17, 5, names.source, 50);
    put_text(18, 5, names.output, 50);
    put_text(19, 5, "Подтверждаете ?"_cp866, 15);
    return answered_yes(22, 19, 5);
}

void convert() {
    if (!names.source_given || !names.output_given) {
        const char* const line[] = {"  Задайте имена файлов.  Нажмите клавишу."_cp866};
        toolkit::text_list_box(line, 0, 0, 43, 16, 12, 4, 14, FRAMES);
        toolkit::read_key_code();
        menu_item = names.source_given ? ITEM_OUTPUT : ITEM_SOURCE;
        return;
    }
    if (!conversion_confirmed()) return;

    // The source is read whole and closed before the output is opened: they may be one file.
    std::unique_ptr<ProgramModel> model(new (std::nothrow) ProgramModel);
    const ReadResult read = model ? read_legacy_input_file(names.source, *model) : READ_NO_MEMORY;
    if (read == READ_NOT_OPENED) {
        report_failure(not_opened(names.source), 17);
        menu_item = ITEM_OUTPUT;
        return;
    }
    if (read == READ_DAMAGED) {
        report_failure("  Данные в преобразуемом файле не для ZELTRA."_cp866, 19);
        return;
    }
    if (read == READ_NO_MEMORY) {
        report_failure(" Нехватает оперативной памяти "_cp866, 19);
        return;
    }
    // The output replaces an old file only once it is written whole.
    const bool written = toolkit::output_name_can_be_written(names.output.c_str()) &&
                         write_input_data_file(names.output, *model, nullptr) == 0;
    model.reset();
    if (!written) {
        report_failure(not_opened(names.output), 17);
        menu_item = ITEM_OUTPUT;
        return;
    }
    show_notice("  В ы п о л н е н о."_cp866, 22, 28);
    names.source_given = names.output_given = false;
    menu_item = ITEM_CONVERT;
}

void show_help() {
    static const char* const lines[] = {
        "                 Преобразование файлов исходных данных"_cp866,
        ""_cp866,
        " Программа переводит файл исходных данных, записанный версиями 2.90 -"_cp866,
        " 4.91 пакета ZELTRA, в формат версии 6.91, который читают программы"_cp866,
        " ZELTRA1 - ZELTRA6. Пункты меню:"_cp866,
        ""_cp866,
        " Преобразуемый файл - выбор старого файла в окне каталога."_cp866,
        " Выходной файл      - имя нового файла. Если файл с таким именем уже"_cp866,
        "                      есть, программа спросит, переписать ли его."_cp866,
        " Преобразование     - перевод после подтверждения. Для следующего"_cp866,
        "                      преобразования оба имени задаются снова."_cp866,
        " Помощь (F1)        - этот текст; Выход (Esc) - конец работы."_cp866,
        ""_cp866,
        " Преобразуемый и выходной файлы могут совпадать: старый файл читается"_cp866,
        " целиком и закрывается, и только потом на его месте записывается"_cp866,
        " новый. Файл, данные которого не подходят для ZELTRA, не переводится,"_cp866,
        " и выходной файл остается прежним."_cp866,
        ""_cp866,
        "                          Окно выбора файла"_cp866,
        ""_cp866,
        " Верхняя строка окна - маршрут и шаблон имен, например C:\\OLD\\*.* ."_cp866,
        " Клавиша <Tab> или щелчок мыши по этой строке переводит в нее курсор;"_cp866,
        " после правки <Enter> показывает файлы нового маршрута, <Esc> закрывает"_cp866,
        " окно. Имя выбирают клавиши со стрелками и <Enter>, <Esc> - выход."_cp866,
        " Показываются первые 180 имен; если файлов больше, в строке подсказки"_cp866,
        " стоит знак ***. Столбец справа от имен служит для прокрутки: щелчок по"_cp866,
        " его верхней половине сдвигает список на одно имя вперед, по нижней -"_cp866,
        " на одно имя назад. Щелчок по имени выбирает файл, щелчок по строке"_cp866,
        " \"< Esc > - выход.\" закрывает окно без выбора."_cp866,
        ""_cp866,
        ""_cp866,
        ""_cp866,
        "                 Для выхода из помощи нажмите <Esc>"_cp866,
    };
    constexpr auto last = static_cast<int16_t>(std::size(lines) - 1);
    static_assert(last == 32, "the help text has 33 lines");
    page_text(1, lines, last, 71, 0, 0, PagerForm::older);
    menu_item = !names.source_given ? ITEM_SOURCE : !names.output_given ? ITEM_OUTPUT : ITEM_CONVERT;
}

}  // namespace

void run_converter() {
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    for (;;) {
        draw_desktop();
        const int16_t item = choose_item();
        if (item != ITEM_HELP && item <= ITEM_EXIT) menu_item = item;
        if (item == ITEM_SOURCE) {
            pick_source();
        } else if (item == ITEM_OUTPUT) {
            enter_output();
        } else if (item == ITEM_CONVERT) {
            convert();
        } else if (item == ITEM_HELP || item == toolkit::key_f1) {
            show_help();
        } else {
            break;  // "   В ы х о д", Esc or another function key
        }
    }
    // The mode first: setting it puts the BIOS's cursor shape back.
    graph::_setvideomode(graph::_DEFAULTMODE);
    toolkit::set_cursor_shape(saved_cursor);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    zeltra::run_converter();
    pc::end_program();
    return 0;
}
