/*
 * Saves graphs and whole windows as BMP files from menu commands of the main window and the table
 * editor. A graph goes through ChooseFileToWrite, which may ask for a name repeatedly, while a
 * window gets one name and one overwrite question, and a refusal there ends the command. Both
 * paths finish with the same written message. ConnectPictureCommands dereferences Form1 and
 * DataForm, so both windows must exist before it runs.
 */
#include "kurvola/ui/picture_export.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/file_names.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"

namespace kurvola {

namespace {

const QString kWritten = QStringLiteral(" З а п и с а н о ");

void SaveLayoutGraph(int position) {
    // The position counts from 0 at the top and is resolved against GraphsShown, the layout on
    // screen now. A null image means this layout has nothing at that position, and the command
    // ends silently.
    if (forms::Image* image = LayoutImage(GraphsShown, position)) SaveGraphPicture(image->surface(), Form1->SaveDialog_Gr);
}

}  // namespace

void SaveGraphPicture(const forms::Surface& picture, const forms::FileDialogOptions& dialog) {
    // The dialog is passed as a callable so that it can be opened again when an existing file is
    // not to be overwritten. An empty result means no name was settled, and nothing is written.
    const std::optional<QString> name =
        ChooseFileToWrite([&dialog] { return forms::dialogs().savePicture(dialog); }, "существует. Переписать ?");
    if (!name) return;
    picture.saveBmp(*name);
    forms::dialogs().information(kWritten);
}

void SaveWindowPicture(forms::Form& window, const forms::FileDialogOptions& dialog) {
    // Taken before the dialog covers anything; the window repaints what the dialog covered itself.
    forms::Surface bitmap(window.width(), window.height());
    bitmap.draw(0, 0, forms::Surface::grab(*window.client()));
    const std::optional<QString> chosen = forms::dialogs().savePicture(dialog);
    if (!chosen) return;
    const QString& name = *chosen;
    if (FileExists(name) && forms::dialogs().confirm(QStringLiteral("Файл\n") + name +
                                                     "\nсуществует. Переписать?") != forms::Reply::Yes)
        return;
    bitmap.saveBmp(name);
    forms::dialogs().information(kWritten);
}

void M_upGrf_to_BMPClick() { SaveLayoutGraph(0); }
void M_midlGrf_to_BMPClick() { SaveLayoutGraph(1); }
void M_downGrf_to_BMPClick() { SaveLayoutGraph(2); }
void M_Form_to_BMPClick() { SaveWindowPicture(*Form1, Form1->SaveDialog_Gr); }

void ConnectPictureCommands() {
    Form1->M_upGrf_to_BMP->setOnClick(M_upGrf_to_BMPClick);
    Form1->M_midlGrf_to_BMP->setOnClick(M_midlGrf_to_BMPClick);
    Form1->M_downGrf_to_BMP->setOnClick(M_downGrf_to_BMPClick);
    Form1->M_Form_to_BMP->setOnClick(M_Form_to_BMPClick);
    DataForm->M_Grf_to_BMP->setOnClick([] {
        // A copy of the graph as it stands when the command starts.
        const forms::Surface picture = DataForm->ImgGrfData->surface();
        SaveGraphPicture(picture, DataForm->SavePictureDialog_D);
    });
    DataForm->M_Frm_to_BMP->setOnClick([] { SaveWindowPicture(*DataForm, DataForm->SavePictureDialog_D); });
}

}  // namespace kurvola
