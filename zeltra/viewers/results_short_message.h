// The box that tells that the results file ended before the data a request needs.
#pragma once

namespace zeltra {

// The five-line red panel at (160, 130): " В файле результатов нехватает данных, ", the three possible
// causes, and the last line given (zeltra5 " Нажмите <Ввод>.", zeltra6 its own). Nothing is saved under it.
void results_short_panel(const char* last_line);

// zeltra5's form: the panel with " Нажмите <Ввод>.", then a key (any key ends the wait).
void results_short_message();

}  // namespace zeltra
