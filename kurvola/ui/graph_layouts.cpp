/*
 * Arranges the six graph images and the table view of the main window and keeps the picture
 * submenu in step with them. LayoutGraphImages prepares a layout and SetPictureCommands records
 * its number in GraphsShown; ShowGraphs later finds the same images through that number, so they
 * can be hidden and brought back. All places start from Image1's corner, which therefore has to
 * stay put.
 */
#include "kurvola/ui/graph_layouts.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/graph03.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"

#include <initializer_list>

namespace kurvola {

namespace {

int ImageWidth() { return Form1->width() / 2 - 14; }

}  // namespace

void PlaceGraphImages() {
    TForm1& w = *Form1;
    const int left = w.Image1->x();
    const int top = w.Image1->y();
    const int width = ImageWidth();
    // With a window 768 high and Image1 at y = 104, h is 609: the thirds are 203 high at 104, 307
    // and 510, the halves 304 high at 104 and 408.
    const int h = w.height() - (top + 55);
    w.Image11->setGeometry(left, top, width, h);
    w.Image12->setGeometry(left, top, width, h / 2);
    w.Image22->setGeometry(left, top + h / 2, width, h / 2);
    w.Image1->setGeometry(left, top, width, h / 3);
    w.Image2->setGeometry(left, top + h / 3, width, h / 3);
    w.Image3->setGeometry(left, top + 2 * (h / 3), width, h / 3);
}

void LayoutGraphImages(int layout) {
    TForm1& w = *Form1;
    w.Image1->show();
    PlaceGraphImages();
    for (forms::Image* image : {w.Image1, w.Image2, w.Image3, w.Image12, w.Image22, w.Image11}) image->hide();
    for (int position = 0; position < 3; ++position)
        if (forms::Image* image = LayoutImage(layout, position)) image->show();
}

void LayoutTableView() {
    Form1->RE_Tab->show();
    PlaceTableView();
}

void PlaceTableView() {
    TForm1& w = *Form1;
    // Image1 gets its width first because the table's place follows from it: a window 1280 wide
    // gives 626, so with x = 8 the table starts at 639 and is 626 wide.
    w.Image1->resize(ImageWidth(), w.Image1->height());
    const int top = w.Image1->y();
    const int left = w.Image1->x() + w.Image1->width() + 5;
    w.RE_Tab->setGeometry(left, top, w.width() - w.Image1->x() - w.Image1->width() - 20, w.height() - top - 60);
}

void ClearGraphsAndTable() {
    TForm1& w = *Form1;
    for (forms::Image* image : {w.Image1, w.Image2, w.Image3, w.Image12, w.Image22, w.Image11}) {
        ClearGraph03Image(*image);
        image->hide();
    }
    // Zero matches no layout, as -1 below matches no table, so a later ShowGraphs brings nothing
    // back.
    GraphsShown = 0;
    w.M_Grf_to_BMP->setEnabled(false);
    w.RE_Tab->clear();
    w.RE_Tab->hide();
    TableShown = -1;
    TabLines = 0;
    w.M_Tab_to_TXT->setEnabled(false);
}

void ShowGraphs(bool visible) {
    if (GraphsShown >= 1 && GraphsShown <= 3)
        for (int position = 0; position < 3; ++position)
            if (forms::Image* image = LayoutImage(GraphsShown, position)) image->setVisible(visible);
    if (TableShown >= 0) Form1->RE_Tab->setVisible(visible);
}

forms::Image* LayoutImage(int layout, int position) {
    TForm1& w = *Form1;
    switch (layout) {
        case 1: return position == 0 ? w.Image11 : nullptr;
        // Two graphs have no middle: the lower one answers to position 2, the submenu's bottom
        // item.
        case 2: return position == 0 ? w.Image12 : position == 2 ? w.Image22 : nullptr;
        case 3: return position == 0 ? w.Image1 : position == 1 ? w.Image2 : position == 2 ? w.Image3 : nullptr;
        default: return nullptr;
    }
}

void SetPictureCommands(int layout) {
    TForm1& w = *Form1;
    GraphsShown = layout;
    w.M_Grf_to_BMP->setEnabled(true);
    w.M_upGrf_to_BMP->setCaption(layout == 1 ? "Вывести ..." : "Верхний ...");
    w.M_midlGrf_to_BMP->setVisible(layout == 3);
    w.M_downGrf_to_BMP->setVisible(layout == 2 || layout == 3);
}

}  // namespace kurvola
