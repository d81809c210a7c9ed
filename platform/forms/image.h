// An image control: shows its drawing surface, which always has the control's size (a resize keeps what
// fits at the top left and whitens the rest). Drawing goes to surface(); surface().refresh() repaints.
// With auto size the control takes the size of a picture loaded into it (the help pictures).
#pragma once

#include "platform/forms/surface.h"

#include <QWidget>

namespace forms {

class Image : public QWidget {
public:
    Image(QWidget* parent, int left, int top, int width, int height);

    // The surface, first brought to the control's size (hidden controls get no resize events).
    Surface& surface();
    const Surface& surface() const { return surface_; }

    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool autoSize() const { return autoSize_; }
    // Loads a picture file (throws forms::Error); with auto size the control takes its size.
    void loadPicture(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Surface surface_;
    bool autoSize_ = false;
};

}  // namespace forms
