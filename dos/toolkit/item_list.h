// The lists of texts that the menus and boxes show.
#pragma once

namespace toolkit {

// An array of NUL-terminated CP866 strings, used with a first and a last index (both inclusive) that the
// routines take as separate arguments. Items are drawn as stored; a null entry counts as empty.
using ItemList = const char* const*;

// ColourScheme: the menus and boxes take their colours (0 to 15) one by one: foreground, background,
// selected foreground, selected background, shadow. No record holds them.

}  // namespace toolkit
