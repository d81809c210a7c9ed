// The help of the main window: sixteen pictures read from the start folder; fourteen of them belong to
// the main window, where each is shown over the graphs until its hide button is pressed.
#pragma once

#include <QString>

namespace kurvola {

// Connects the help items of Form1 and the hide button.
void ConnectHelpPictures();

// Hides the graphs and the table, shows the picture StartDir + `file` at (40, 104) and the hide button
// right of it. A picture that cannot be read throws forms::Error; the graphs then stay hidden.
void ShowHelpPicture(const QString& file);
// "Скрыть окно помощи": the picture and the button hidden, the graphs and the table shown again.
void B_HideHelpClick();

}  // namespace kurvola
