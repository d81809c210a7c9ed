// Graphs and whole windows as BMP files, for the main window and the table editor.
#pragma once

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"

namespace kurvola {

// Connects the picture commands of Form1 and DataForm to their menu items.
void ConnectPictureCommands();

// A graph: the name from the picture dialog `dialog`, the overwrite question (No asks for another name,
// Cancel ends), then the picture as BMP and " З а п и с а н о ". A picture that cannot be written
// throws forms::Error.
void SaveGraphPicture(const forms::Surface& picture, const forms::FileDialogOptions& dialog);
// A window: its client area copied at once into a bitmap of the window's outer size, then the name,
// the overwrite question (only Yes goes on), the BMP and " З а п и с а н о ".
void SaveWindowPicture(forms::Form& window, const forms::FileDialogOptions& dialog);

void M_upGrf_to_BMPClick();
void M_midlGrf_to_BMPClick();
void M_downGrf_to_BMPClick();
void M_Form_to_BMPClick();

}  // namespace kurvola
