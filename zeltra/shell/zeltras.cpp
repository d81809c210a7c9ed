// zeltras: the package's help browser. A menu of topics, most of them read from the help file
// "zeltra.hlp", three built in, each shown in the pager. zeltra starts it without an argument (the menu
// until the user leaves it); zeltra1 starts it with the topic "2" (the input-data topic once).
//
//     zeltras [TOPIC]      0 to 10 that topic once; 11 or 12 nothing; any other the menu for one choice
#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "platform/dos/files.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/shell/desktop.h"
#include "zeltra/shell/help_file.h"
#include "zeltra/shell/pager.h"

namespace zeltra {

namespace {

constexpr int16_t ITEM_INPUT_DATA = 2;
constexpr int16_t ITEM_STATUS_FILE = 8;
constexpr int16_t ITEM_CHOOSER = 9;
constexpr int16_t ITEM_ORDER_OF_WORK = 10;
constexpr int16_t ITEM_EXIT = 11;
constexpr int16_t SUBTOPIC_EXIT = 4;

HelpLineStore store;
uint16_t record_length = 0;
int16_t topic_item = 0;  // the menu opens on the topic shown last

// ---- the help file -------------------------------------------------------------------------------

// The help file of the current directory, else the one the build put beside the programs.
std::FILE* open_help_file() {
    if (std::FILE* here = dos::open_file(HELP_FILE_NAME, "rb")) return here;
    return std::fopen((pc::program_directory() + "/" + HELP_FILE_NAME).c_str(), "rb");
}

// Sections 0 to `section` into the store, the store then holding that section; false (after the
// message) when there is no help file, or one that is damaged.
bool read_section(int section) {
    std::FILE* in = open_help_file();
    const HelpRead result = in ? read_help_sections(in, section, store, record_length) : HelpRead::damaged;
    if (in) std::fclose(in);
    if (result == HelpRead::read) return true;
    message_box("  Не найден файл ZELTRA.HLP  "_cp866, 0, 0, 12, 14, 4, 7);
    return false;
}

// The lines of the store as the pager takes them.
struct StoreLines {
    const char* lines[HELP_STORE_LINES];
    StoreLines() {
        for (int i = 0; i < HELP_STORE_LINES; ++i) lines[i] = store[static_cast<size_t>(i)].c_str();
    }
};

int16_t last_line_of(int section) { return static_cast<int16_t>(HELP_SECTION_RECORDS[static_cast<size_t>(section)] - 1); }

void show_file_topic(int section) {
    if (!read_section(section)) return;
    const StoreLines shown;
    page_text(1, shown.lines, last_line_of(section), static_cast<int16_t>(record_length), 0, 0);
}

// The input-data overview with the bar of its four subtopics under it, until the bar is left.
void show_input_data_topic() {
    static const char* const subtopics[] = {" Начало "_cp866, " Редактирование "_cp866, "  Таблицы  "_cp866,
                                            " Связи по участкам "_cp866, " Выход "_cp866};
    for (;;) {
        if (!read_section(ITEM_INPUT_DATA)) return;
        const StoreLines overview;
        page_text(0, overview.lines, last_line_of(ITEM_INPUT_DATA), static_cast<int16_t>(record_length), 0, 0);
        int16_t choice;
        do {
            choice = 0;
            toolkit::text_menu_bar(&choice, subtopics, 0, SUBTOPIC_EXIT, 8, 24, 1, 0, toolkit::use_mouse, 4, 3, 14, 14);
        } while (choice > SUBTOPIC_EXIT + 1);  // a function key: the bar again
        if (choice >= SUBTOPIC_EXIT) return;   // " Выход " or Esc
        show_file_topic(3 + choice);
    }
}

// ---- the built-in topics -------------------------------------------------------------------------

// The status-file topic beside a picture of zeltra's status-file submenu, until a key.
void show_status_file_topic() {
    static const char* const lines[] = {
        " Статус-файл - текстовый файл текущей задачи."_cp866,
        " В его первых трех строках записаны имена файлов"_cp866,
        " исходных данных, начальных условий и результатов,"_cp866,
        " в четвертой - три числа настройки: способ задания"_cp866,
        " имен, кодовая таблица экрана и вывод результатов."_cp866,
        " КОПИРОВАТЬ - записать содержимое текущего"_cp866,
        "   статус-файла в файл с другим именем."_cp866,
        " ЗАМЕНИТЬ - выбрать в каталоге другой статус-файл."_cp866,
        " СОЗДАТЬ - задать имена нового статус-файла и его"_cp866,
        "   файлов данных в программе установки."_cp866,
        "                            Для продолжения нажмите любую клавишу ..."_cp866,
    };
    static const char* const submenu[] = {"  Копировать"_cp866, "   Заменить"_cp866, "   Создать"_cp866, "   Помощь"_cp866,
                                          "   Выход"_cp866};
    toolkit::text_list_box(lines, 0, 10, 70, 5, 7, 7, 0, toolkit::code_table);
    // The submenu as zeltra opens it, on "   Заменить".
    toolkit::text_frame_single(0, toolkit::use_mouse, 58, 8, 14, 5, 0, 7, toolkit::code_table);
    toolkit::text_menu_draw_items(submenu, 0, 4, 14, 58, 8);
    toolkit::text_menu_move_highlight(1, -1, 0, 4, 14, 58, 8, 4, 7, 14, 0);
    toolkit::read_key_code();
}

void show_chooser_topic() {
    static const char* const lines[] = {
        "                     Выбор файла из каталога"_cp866,
        ""_cp866,
        " Окно выбора показывает в столбцах, по алфавиту, имена файлов каталога,"_cp866,
        " подходящие под шаблон (не больше 200 имен)."_cp866,
        ""_cp866,
        " Верхняя строка окна - маршрут и шаблон, например  C:\\ZELTRA\\DATA\\*.D ."_cp866,
        " Клавиша <Tab> (или щелчок по этой строке или по строке подсказки"_cp866,
        " \"< Tab > - путь, шаблон.\") переводит курсор в эту строку. Маршрут,"_cp866,
        " начинающийся с диска (C:...), показывает свой каталог, другой текст"_cp866,
        " возвращает к шаблону программы, <Enter> без изменений - к списку;"_cp866,
        " <Esc> - выход из окна без выбора."_cp866,
        ""_cp866,
        " Клавиши <Вверх> и <Вниз> двигают выделение на одно имя; у края окна"_cp866,
        " список сдвигается на одно имя, а если видны все имена, выделение"_cp866,
        " переходит на другой конец списка. <Влево> и <Вправо> - на столбец."_cp866,
        " <Enter> или щелчок мыши по имени выбирает файл; <Esc> или щелчок по"_cp866,
        " строке \"< Esc > - выход.\" закрывает окно без выбора."_cp866,
        ""_cp866,
        " Справа от списка, когда видны не все имена, стоит полоса прокрутки:"_cp866,
        " нажатие на ее верхнюю половину сдвигает список к следующим именам,"_cp866,
        " на нижнюю - к предыдущим; пока кнопка нажата, список движется."_cp866,
        ""_cp866,
        " Строка под списком сообщает о пустом каталоге или ошибке в маршруте."_cp866,
    };
    page_text(1, lines, 22, 75, 0, 0);
}

// The order of work with the package and the contacts, until a key.
void show_order_of_work_topic() {
    static const char* const lines[] = {
        "                       Порядок работы с пакетом"_cp866,
        ""_cp866,
        " 1. Запустите управляющую программу ZELTRA в каталоге задачи."_cp866,
        " 2. В разделе \"Файлы данных\" задайте имена файлов исходных данных,"_cp866,
        "    начальных условий и результатов, или создайте новый статус-файл"_cp866,
        "    в разделе \"Статус - файл\"."_cp866,
        " 3. \"Исходные данные\": введите модель - узлы, связи, нагрузки."_cp866,
        " 4. \"Начальные условия\": задайте скорости и перемещения узлов"_cp866,
        "    в начальный момент."_cp866,
        " 5. \"Собственные частоты\": найдите частоты модели и наибольший"_cp866,
        "    допустимый шаг интегрирования."_cp866,
        " 6. \"Расчет во времени\": проинтегрируйте уравнения движения;"_cp866,
        "    результаты запишутся в файл результатов."_cp866,
        " 7. \"Графики\" и \"Картина в динамике\": рассмотрите результаты."_cp866,
        ""_cp866,
        " Любой шаг можно повторить: программы берут последние записанные"_cp866,
        " файлы задачи."_cp866,
        ""_cp866,
        " ───────────────────────── Контактные данные ─────────────────────────"_cp866,
        " Вопросы и замечания о пакете направляйте его сопровождающим тем же"_cp866,
        " путем, каким получен пакет; его описание - в файле README.md."_cp866,
        ""_cp866,
        "                            Для продолжения нажмите любую клавишу ..."_cp866,
    };
    toolkit::text_list_box(lines, 0, 22, 72, 4, 1, 7, 0, toolkit::code_table);
    toolkit::read_key_code();
}

// ---- the desktop and the menu --------------------------------------------------------------------

void draw_desktop() {
    graph::_setbkcolor(2);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    fill_background();
    draw_title_boxes(1, 78, "                          С п р а в о ч н и к   п а к е т а"_cp866,
                     "                                = Z E L T R A ="_cp866,
                     "          Динамика одномерной дискретной модели с нелинейными связями"_cp866,
                     toolkit::code_table);
    const char* const question[] = {" Укажите интересующую Вас тему:"_cp866};
    toolkit::text_list_box(question, 0, 0, 32, 23, 4, 1, 14, toolkit::code_table);
    put_label(25, 29, " Enter - выбор   Esc - выход "_cp866, 0, 3);
}

// The topic menu until a choice: the item, or ITEM_EXIT for "        В ы х о д" and Esc.
int16_t choose_topic() {
    static const char* const items[] = {
        "        Назначение"_cp866,      "       Файлы данных"_cp866,     "      Исходные данные"_cp866,
        "    Собственные частоты"_cp866, "    Начальные   условия"_cp866, "    Расчет  во  времени"_cp866,
        "         Графики"_cp866,        "    Картина  в динамике"_cp866, "      Статус - файл"_cp866,
        "         Каталог"_cp866,        " Порядок работы. Контакты"_cp866, "        В ы х о д"_cp866,
    };
    draw_desktop();
    for (;;) {
        int16_t item = topic_item;
        toolkit::text_menu(&item, items, 0, ITEM_EXIT, 26, 26, 7, 1, 0, 0, toolkit::use_mouse, toolkit::code_table, 4,
                           1, 14, 14);
        if (item >= toolkit::menu_result_function_key_base) continue;  // the menu stays open
        if (item < ITEM_EXIT) topic_item = item;
        return std::min<int16_t>(item, ITEM_EXIT);
    }
}

void show_topic(int16_t item) {
    if (item == ITEM_INPUT_DATA) {
        show_input_data_topic();
    } else if (item == ITEM_STATUS_FILE) {
        show_status_file_topic();
    } else if (item == ITEM_CHOOSER) {
        show_chooser_topic();
    } else if (item == ITEM_ORDER_OF_WORK) {
        show_order_of_work_topic();
    } else if (item >= 0 && item < ITEM_EXIT) {
        show_file_topic(item < ITEM_INPUT_DATA ? item : item + 4);  // sections 3 to 6 are the subtopics
    }
}

// The topic of the command line, or nullopt when it is no whole number within 16 bits.
std::optional<int16_t> topic_argument(const char* text) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

}  // namespace

void run_help_browser(const char* argument) {
    install_analysis_dialogs();
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    // Hidden after the mode is set, and put back after the mode is set back: setting a mode gives the
    // BIOS's cursor shape.
    start_text_screen();
    toolkit::set_cursor_shape(toolkit::cursor_hidden);

    if (!argument) {
        for (int16_t item; (item = choose_topic()) != ITEM_EXIT;) show_topic(item);
        graph::_setvideomode(graph::_DEFAULTMODE);
        toolkit::set_cursor_shape(saved_cursor);
        return;
    }
    // One pass over the desktop; the caller gets its screen back, only the cursor shape is restored.
    const std::optional<int16_t> topic = topic_argument(argument);
    if (topic && *topic >= 0 && *topic <= 10) {
        draw_desktop();
        show_topic(*topic);
    } else if (!topic || (*topic != 11 && *topic != 12)) {
        show_topic(choose_topic());
    }
    toolkit::set_cursor_shape(saved_cursor);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    zeltra::run_help_browser(argc > 1 ? argv[1] : nullptr);
    pc::end_program();
    return 0;
}
