/*
 * Shows the fixed red box about missing results data; only the last line varies, so that each
 * program can say what comes next.
 */
#include "zeltra/viewers/results_short_message.h"

#include "dos/toolkit/key_wait.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/panels/text_panel.h"

namespace zeltra {

void results_short_panel(const char* last_line) {
    const char* const lines[] = {" В файле результатов нехватает данных, "_cp866,
                                 " возможно:  неверное имя файла, "_cp866,
                                 "            аврийно закончился расчет, "_cp866,
                                 "            нет места на диске. "_cp866, last_line};
    graph_text_panel(lines, 0, 4, 40, 160, 130, 4, 14, 1);
}

void results_short_message() {
    results_short_panel(" Нажмите <Ввод>."_cp866);
    // Holds the program until a key comes, so the panel stays readable.
    toolkit::read_key_code();
}

}  // namespace zeltra
