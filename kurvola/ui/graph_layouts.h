// The graph layouts of the main window: one graph (Image11), two stacked graphs (Image12, Image22) or
// three (Image1, Image2, Image3), all in the left half of the window, with the table view RE_Tab in the
// right half; and the state of the picture submenu that follows the layout last filled.
#pragma once

namespace forms {
class Image;
}

namespace kurvola {

// Sizes and places all six images from Image1's place and the window's size, hides them and shows the
// images of `layout` (1, 2 or 3).
void LayoutGraphImages(int layout);

// Places RE_Tab right of the graphs, down to the bottom of the window, and shows it.
void LayoutTableView();

// The same places for the window's present size, with what is shown kept: after each resize.
void PlaceGraphImages();
void PlaceTableView();

// The graphs and the table of a previous table gone: every graph image blank and hidden, the table view
// empty and hidden, and the picture and text-file commands disabled until something is drawn again.
void ClearGraphsAndTable();

// Shows or hides the images of the layout last filled (GraphsShown) and, while a table is shown, the
// table view.
void ShowGraphs(bool visible);

// The image of `layout` that the picture submenu's item `position` (0 "Верхний ..." or "Вывести ...",
// 1 "Средний ...", 2 "Нижний ...") saves; null where the layout has none.
forms::Image* LayoutImage(int layout, int position);

// After a graph or spectrum command has filled `layout`: GraphsShown, the picture submenu enabled, its
// first item named for one or several graphs, the middle and bottom items shown where the layout has
// those graphs.
void SetPictureCommands(int layout);

}  // namespace kurvola
