// An image control: shows its drawing surface, which always has the control's size (a resize keeps what
// fits at the top left and whitens the rest, unless a painter draws the picture again at the new size).
// Drawing goes to surface(); surface().refresh() repaints. With auto size the control takes the size of
// a picture loaded into it (the help pictures).
#pragma once

#include "platform/forms/surface.h"

#include <QWidget>

#include <functional>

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

    // Draws what the image shows again after each change of its size; an empty one (and a picture
    // loaded) ends that.
    void setPainter(std::function<void(Surface&)> painter) { painter_ = std::move(painter); }
    bool hasPainter() const { return static_cast<bool>(painter_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Surface surface_;
    bool autoSize_ = false;
    std::function<void(Surface&)> painter_;
};

}  // namespace forms
