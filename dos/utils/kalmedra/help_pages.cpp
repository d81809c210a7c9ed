/*
 * Turns constant CP866 texts into five help pages and leads the user through them from a topic
 * column. The pages are built once, on first use, with arrows and special bytes put in, and are
 * then shared by later calls. bmp_help picks a topic, show_page draws its page, and the processing
 * topic adds a bar that leads to two further pages. Layout values depend on adapter_class, so a
 * screen mode must have been set before help is opened.
 */
#include "dos/utils/kalmedra/help_pages.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/panels/text_panel.h"

namespace kalmedra {

int16_t help_topic = 0;

namespace {

// The pages' texts; "<    >" marks where the arrows go.
const char* const page_1[] = {
    " Программа показывает графические файлы BMP на экране, обрабатывает и"_cp866,
    " печатает их и записывает изображение с экрана в файл BMP."_cp866,
    "",
    " Выбор файла. Команда 'Файл' открывает список BMP-файлов каталога задачи."_cp866,
    " Имя выбирается клавишами <    > и <Enter> или мышью. <Tab> открывает"_cp866,
    " строку пути и шаблона для правки; путь с именем диска, набранный там,"_cp866,
    " предлагается и при следующем выборе. <Esc> - отказ от выбора."_cp866,
    "",
    " Показ. Читаются несжатые файлы с 1, 4 и 8 битами на точку; строки"_cp866,
    " читаются так, как их хранит формат BMP. Значение точки - это цвет экрана"_cp866,
    " (палитра файла не используется): у 8-битного файла цвет дают старшие"_cp866,
    " четыре бита, у 1-битного точка белая или черная. Картина выводится под"_cp866,
    " меню; файл выше 350 строк или с разрешением VGA показывается в 640 x 480."_cp866,
    "",
    " Команды меню:"_cp866,
    "   'Помощь' (F1) - эти страницы;"_cp866,
    "   'Печать'      - картина на матричный принтер;"_cp866,
    "   'Настройка'   - положение картины, видеорежим, цвета, надставка;"_cp866,
    "   'Обработка'   - утолщение линий, замена цвета, зона обработки, блок;"_cp866,
    "   'Запись'      - картина с экрана в тот же или в другой файл;"_cp866,
    "   'Выход'       - конец работы после подтверждения."_cp866,
};

// These lines hold no arrow mark, which is why help_pages passes an empty arrow string for this
// page.
const char* const page_2[] = {
    " Настройка"_cp866,
    "",
    " 'Положение картины' - слева, посередине или справа. Новое положение"_cp866,
    " принимается, когда картина показана, и она выводится заново."_cp866,
    "",
    " 'Видеорежим EGA' или 'Видеорежим VGA' - переключение между экранами"_cp866,
    " 640 x 350 и 640 x 480; показанная картина выводится заново."_cp866,
    "",
    " 'Цвета из файла' или 'Цвета инверт.' - цвета 4- и 8-битных файлов как"_cp866,
    " в файле или обращенные (цвет c показывается как 15 - c). На 1-битные"_cp866,
    " файлы этот выбор не влияет."_cp866,
    "",
    " 'Надставка' - шаг 2, 4, 8, 16 или 32, меняется при каждом выборе. Строки"_cp866,
    " файла всегда читаются по формату BMP, так что на показ она не влияет."_cp866,
    " 'Выход' или <Esc> - возврат в меню."_cp866,
};

// Its last two lines stay empty: the bar of its subjects stands there.
const char* const page_3[] = {
    " Обработка"_cp866,
    "",
    " На отсканированных и уменьшенных чертежах тонкие линии теряются или"_cp866,
    " рвутся; утолщение делает их видимыми на экране и на печати. Блок"_cp866,
    " позволяет вырезать из картины нужную часть и записать ее отдельно."_cp866,
    " Операции:"_cp866,
    "   'Толще по X', 'Толще по Y' - линии выбранного цвета становятся на"_cp866,
    "      одну точку толще вправо или вниз;"_cp866,
    "   'Сменить цвет' - точки одного цвета получают другой цвет;"_cp866,
    "   'Блок' - выделенная рамкой часть картины записывается в файл."_cp866,
    " 'Зона' ограничивает обработку частью картины, 'Восстановить' читает"_cp866,
    " файл заново (незаписанная обработка теряется). Тема - в строке ниже:"_cp866,
    "",
    "",
};

// Apostrophes here appear as double quotes on the screen. The characters '#' and '^' cannot be
// shown as themselves in any page, because prepare_help_lines replaces them.
const char* const page_4[] = {
    " Утолщение линий, замена цвета, зона обработки"_cp866,
    "",
    " Цвет выбирается в полосе образцов вверху экрана: клавиши <Left> и"_cp866,
    " <Right> переходят к соседнему образцу, <Enter> выбирает цвет и"_cp866,
    " запоминает его для следующего раза, щелчок мыши по образцу выбирает"_cp866,
    " его сразу, <Esc> или щелчок ниже полосы - отказ."_cp866,
    "",
    " 'Толще по X' и 'Толще по Y': каждая линия выбранного цвета в зоне"_cp866,
    " становится на одну точку шире вправо или вниз. 'Сменить цвет': сначала"_cp866,
    " выбирается заменяемый цвет, затем новый. После операции вопрос"_cp866,
    " 'Результаты обработки': 'Записать' открывает запись картины в файл."_cp866,
    "",
    " 'Зона': 'Все поле' обрабатывает всю картину, 'Установить границы'"_cp866,
    " показывает рамку. Клавиши <    > двигают ее левый верхний угол на"_cp866,
    " одну точку, те же клавиши с <Ctrl> - нижнюю и правую стороны. Левая"_cp866,
    " кнопка мыши ставит левый верхний угол, правая - правый нижний."_cp866,
    " <Enter> устанавливает зону, <Esc> - отказ. Затем картина читается из"_cp866,
    " файла заново: обработка, которая не записана, теряется."_cp866,
    " Рамка рисуется светло-красным цветом, а на картине со светло-красным"_cp866,
    " фоном - темно-серым."_cp866,
};

// An arrow mark has to stand whole in one line, with exactly four blanks, and just the first mark
// in a line is filled in.
const char* const page_5[] = {
    " Выделение блока"_cp866,
    "",
    " 'Блок' показывает рамку по границам зоны. Клавиши <    > двигают левый"_cp866,
    " верхний угол рамки на одну точку, с <Ctrl> - нижнюю и правую стороны."_cp866,
    " Левая кнопка мыши ставит левый верхний угол, правая - правый нижний."_cp866,
    "",
    " <Enter> закрепляет рамку, затем выберите:"_cp866,
    "   'В тот же файл' - блок записывается на место текущего файла;"_cp866,
    "   'В другой'      - блок записывается в файл с новым именем;"_cp866,
    "   'Отказываюсь' или <Esc> - картина выводится заново."_cp866,
    " Записанный файл становится текущим и показывается на экране."_cp866,
    "",
    " Ширина записываемой картины дополняется до кратной 32 точкам, поэтому"_cp866,
    " в файл может попасть полоса экрана справа (или слева, у правого края"_cp866,
    " экрана) от блока."_cp866,
};

// Copies the constant lines into strings that can be changed, then fills in the arrows and the
// special bytes. The arrow codes are 0x18 to 0x1B, which the later replacement leaves alone.
std::vector<std::string> page(std::span<const char* const> lines, const char* arrows) {
    std::vector<std::string> p(lines.begin(), lines.end());
    for (std::string& line : p) {
        const std::size_t at = line.find("<    >");
        // Four blanks give way to four arrow bytes, so the line keeps its length and the brackets
        // stay. An empty arrows string would close the gap and shorten the line, so it suits just
        // the pages without a mark.
        if (at != std::string::npos) line.replace(at + 1, 4, arrows);
    }
    prepare_help_lines(p);
    return p;
}

// Page n in its panel; with wait, until a key or a click.
void show_page(int n, bool wait = true) {
    // n counts from 1 to 5 and is not checked. The reference points into the static pages, so the
    // character pointers collected below stay valid while the panel is drawn.
    const std::vector<std::string>& lines = help_pages()[static_cast<std::size_t>(n - 1)];
    std::vector<const char*> items;
    for (const std::string& l : lines) items.push_back(l.c_str());
    // The panel takes the index of the last line, not a count: the 21 lines of page 1 pass 20. The
    // value built from adapter_class is 17 for class 1 and 23 for class 2.
    zeltra::graph_text_panel(items.data(), 0, static_cast<int16_t>(items.size() - 1), 78, 0,
                             static_cast<int16_t>(6 * adapter_class + 11), 7, 0, 2);
    if (wait) toolkit::wait_key_or_click(1);
}

}  // namespace

// Each replacement swaps one byte for one byte, so line lengths do not change and the maximum can
// be taken in the same pass. No lines, or just empty ones, give 0. In CP866 a byte is a character,
// so the result is also a width in characters.
int16_t prepare_help_lines(std::span<std::string> lines) {
    std::size_t longest = 0;
    for (std::string& line : lines) {
        for (char& c : line) {
            if (c == '\'') c = '"';
            else if (c == '#') c = 1;
            else if (c == '^') c = 2;
        }
        longest = std::max(longest, line.size());
    }
    return static_cast<int16_t>(longest);
}

const std::vector<std::vector<std::string>>& help_pages() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the lines. The order here sets the page numbers that show_page and bmp_help count on.
    static const std::vector<std::vector<std::string>> pages = {
        page(page_1, "\x18\x19\x1A\x1B"), page(page_2, ""), page(page_3, ""),
        page(page_4, "\x19\x18\x1B\x1A"), page(page_5, "\x19\x18\x1B\x1A"),
    };
    return pages;
}

// Shows one topic per call. Both exits restore the background held for the menu bar, and a new
// return path would have to do the same.
int16_t bmp_help(int16_t y) {
    const char* const topics[] = {"Порядок работы"_cp866, "Настройка"_cp866, "Обработка"_cp866, "Выход"_cp866};
    const int16_t choice = menu_column(help_topic, topics, 0, 3, 0, y);
    // Index 3 is "Выход" and a negative result means no topic was taken. Neither is stored in
    // help_topic by the code below, which keeps to 0 to 2.
    if (choice < 0 || choice > 2) {
        toolkit::graph_button_row_restore(0, 0);
        return 0;
    }
    help_topic = choice;
    if (choice < 2) {
        // Topics 0 and 1 map to pages 1 and 2.
        show_page(choice + 1);
    } else {
        show_page(3, false);  // its bar of subjects follows at once
        const char* const subjects[] = {" Утолщение линий, Замена цвета, Зона обработки "_cp866,
                                        "  Выделение блока  "_cp866, "  Выход  "_cp866};
        int16_t subject = 0;
        // This value is 211 for adapter_class 1 and 218 for 2. It does not follow the length of
        // page_3, so adding or removing lines there means checking that the bar still falls on the
        // empty ones.
        toolkit::graph_menu_bar(&subject, subjects, 0, 2, 20, static_cast<int16_t>(7 * adapter_class + 204),
                                static_cast<int16_t>(adapter_class + 1), 1, 0, toolkit::use_mouse, 6, 7, 15, 0);
        // Subject 0 opens page 4 and subject 1 page 5. With another value, such as 2 for "Выход",
        // nothing more is shown, yet the result is still 1 because page 3 was.
        if (subject == 0 || subject == 1) show_page(subject + 4);
    }
    toolkit::graph_button_row_restore(0, 0);
    return 1;
}

}  // namespace kalmedra
