/*
 * Keeps a drawing surface the size of its widget and paints it, with repaints triggered by the
 * surface's change callback.
 */
#include "platform/forms/image.h"

#include "platform/forms/application.h"

#include <QPainter>
#include <QResizeEvent>

namespace forms {

Image::Image(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), surface_(width, height) {
    setGeometry(left, top, width, height);
    surface_.setOnChanged([this] { update(); });
}

Surface& Image::surface() {
    surface_.resize(width(), height());
    return surface_;
}

void Image::loadPicture(const QString& path) {
    // Loading into a separate surface first means a failed load leaves the painter and the shown
    // picture as they were.
    Surface picture;
    picture.loadPicture(path);
    // Cleared before the resize, which would otherwise run the old painter.
    painter_ = nullptr;
    if (autoSize_) resize(picture.width(), picture.height());
    Surface& canvas = surface();
    // A picture smaller than the control leaves white around it.
    canvas.fill(Qt::white);
    canvas.draw(0, 0, picture);
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (surface_.isEmpty()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_.image());
}

void Image::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_.resize(event->size().width(), event->size().height());
    if (painter_) runGuarded([this] { painter_(surface_); });
}

}  // namespace forms
