// The help of the main window: sixteen pictures read from the start folder (or, when they are not there,
// from the program's own folder, where the build puts them); fourteen of them belong to the main window,
// where each is shown over the graphs until its hide button is pressed.
#pragma once

#include <QString>

namespace kurvola {

// The size of the help pictures the build draws: it fits the graphs' place in the smallest main window
// and in the table editor.
inline constexpr int kHelpPictureWidth = 560;
inline constexpr int kHelpPictureHeight = 340;

// The folder looked in after StartDir: the program's own folder (tests point it elsewhere).
QString& HelpProgramDir();
// Where the picture `file` is read from: StartDir when it is there, else the program's folder; the
// StartDir name when it is in neither (the load then reports that name).
QString HelpPicturePath(const QString& file);

// Connects the help items of Form1 and the hide button.
void ConnectHelpPictures();

// Hides the graphs and the table, shows the picture `file` at (40, 104) and the hide button right of it.
// A picture that cannot be read throws forms::Error before anything is hidden: the graphs and the table
// stay on view.
void ShowHelpPicture(const QString& file);
// "Скрыть окно помощи": the picture and the button hidden, the graphs and the table shown again.
void B_HideHelpClick();

}  // namespace kurvola
