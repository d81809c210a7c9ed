// lesmirok's viewing of one file: the choice in its file chooser, the file with its line index, the
// window of 22 lines and the keys, until Esc.
#pragma once

#include <cstdint>
#include <string>

namespace lesmirok {

// The chooser lists chooser_template (a full path with "*.*"); the picked file is shown with its line
// index in index_name, which is removed again however the viewing ends. search_cursor is the cursor
// shape of the search box.
void view_text_file(const std::string& chooser_template, const std::string& index_name, uint16_t search_cursor);

}  // namespace lesmirok
