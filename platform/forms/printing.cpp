/*
 * Prints a picture of a window on the process's one printer, so choices made in the print dialog
 * apply to the job and stay for the next.
 */
#include "platform/forms/printing.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace forms {

QPrinter& printer() {
    static QPrinter processPrinter(QPrinter::HighResolution);
    return processPrinter;
}

void printWidget(QWidget& widget, QPrinter& target) {
    QWidget* shown = &widget;
    // A form is printed without its menu bar.
    if (auto* form = dynamic_cast<Form*>(&widget)) shown = form->client();
    const QImage picture = shown->grab().toImage();
    QPainter painter;
    // The null check also keeps zero sizes out of the divisions below.
    if (picture.isNull() || !painter.begin(&target)) throw Error(QStringLiteral("Принтер не готов к печати"));
    const QRectF page = target.pageLayout().paintRectPixels(target.resolution());
    const double natural = target.resolution() / 96.0;
    // Screen size at 96 dpi, reduced if the page is too small: 1000 pixels at 600 dpi want scale
    // 6.25, but a page 4800 wide allows 4.8.
    const double scale = std::min({natural, page.width() / picture.width(), page.height() / picture.height()});
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
    if (!painter.end()) throw Error(QStringLiteral("Принтер не готов к печати"));
}

bool printWindow(QWidget& window) {
    if (!dialogs().print(printer())) return false;
    printWidget(window, printer());
    return true;
}

}  // namespace forms
