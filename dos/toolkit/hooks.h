// The routines that a program may carry in a form of its own. Several programs replace the toolkit's
// message box, its key-or-click wait and its graphics message panels with their own variants, and the
// toolkit's dialogs must then use the program's variant too. Each program sets the hooks it replaces
// once at start, before its first dialog:
//
//     toolkit::hooks.wait_key_or_click = &text_only_wait;   // zeltra4: always the text form
//
// A null hook means the toolkit's own form. Every hooked routine has a dispatcher under the toolkit's
// name (message_box, wait_key_or_click, graph_message_panel, ...) beside the toolkit's own form, which is
// named after it with the suffix _default (message_box_default, ...):
//
//     void message_box(...) {
//         if (hooks.message_box != nullptr) hooks.message_box(...); else message_box_default(...);
//     }
//
// Programs and the toolkit call the dispatchers; a program's variant that wants the toolkit's behaviour
// for a part of its work calls the _default form, never the dispatcher of its own hook.
#pragma once

#include <cstdint>

namespace toolkit {

// One-line text message box: text, ticks (0 or less: wait for a key or click), column and row (0 or less:
// centred, row 12), foreground, background, prompt colour.
using MessageBoxHook = void (*)(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground,
                                int16_t background, int16_t prompt_colour);
// Key or click: the key code (second code of an extended key), 0 left click, -1 right click. The toolkit
// passes its graphics flag; a program's variant that has one form only ignores it.
using WaitKeyOrClickHook = int16_t (*)(int16_t graphics);
// Graphics message panel: no-wait flag, lines (never changed: the form with escapes works on a copy),
// first, last, x, y, font size, depth, panel colour, text colour, mouse flag, screen extent (largest x low
// word, largest y high word); 0, or 1 without memory.
using GraphMessagePanelHook = int16_t (*)(int16_t no_wait, const char* const* lines, int16_t first, int16_t last, int16_t x,
                                          int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                                          int16_t text_colour, int16_t mouse, uint32_t extent);
// Closes a panel at the x, y and depth it was opened with; 1 when nothing was saved, else 0.
using GraphMessagePanelCloseHook = int16_t (*)(int16_t x, int16_t y, int16_t depth);

struct Hooks {
    MessageBoxHook message_box = nullptr;
    WaitKeyOrClickHook wait_key_or_click = nullptr;
    GraphMessagePanelHook graph_message_panel = nullptr;
    GraphMessagePanelCloseHook graph_message_panel_close = nullptr;
    GraphMessagePanelHook graph_message_panel_2 = nullptr;
    GraphMessagePanelCloseHook graph_message_panel_2_close = nullptr;
};

// The program's hooks; all null (the toolkit's own forms) until the program sets them.
extern Hooks hooks;

// Back to the toolkit's own forms (tests).
inline void reset_hooks() { hooks = Hooks{}; }

}  // namespace toolkit
