/*
 * Draws each figure with a short-lived QPainter on one image, using the pen, brush and font set at
 * the moment of the call. Callers give corners inclusively, and the conversion to Qt's sizes is
 * made here. An empty surface has a null image: drawing on it does nothing, while saving it
 * throws. Drawing does not repaint the owner; refresh() must be called after it.
 */
#include "platform/forms/surface.h"

#include "platform/forms/application.h"
#include "platform/forms/fonts.h"
#include "platform/dos/replacing_file.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace forms {

namespace {

// This format has no transparency; pictures loaded or handed in are converted to it, so the
// drawing code meets one format only.
constexpr QImage::Format surfaceFormat = QImage::Format_RGB32;

Qt::PenStyle qtPenStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Solid: return Qt::SolidLine;
        case PenStyle::Dash: return Qt::DashLine;
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::DashDotDot: return Qt::DashDotDotLine;
        case PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// A zero or negative side gives the null image of an empty surface. The fill is needed because a
// new QImage starts with undefined pixels.
QImage whiteImage(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, surfaceFormat);
    image.fill(Qt::white);
    return image;
}

}  // namespace

Surface::Surface(int width, int height) : image_(whiteImage(width, height)) {}

Surface::Surface(QImage image) : image_(image.convertToFormat(surfaceFormat)) {}

// Passing through a size of 0 loses the picture: the image becomes null, and growing again starts
// from white.
void Surface::resize(int width, int height) {
    if (width == this->width() && height == this->height()) return;
    QImage resized = whiteImage(width, height);
    if (!resized.isNull() && !image_.isNull()) {
        // The painter lives in this inner block so that it has ended before the image it paints on
        // is moved.
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void Surface::fill(const QColor& colour) {
    if (!image_.isNull()) image_.fill(colour);
}

void Surface::fillRect(int x1, int y1, int x2, int y2) {
    if (image_.isNull()) return;
    QPainter painter(&image_);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), brushColour_);
}

void Surface::lineTo(int x, int y) {
    const QPoint from = penPos_;
    // The position moves even when nothing is drawn, so a line after one with a clear pen starts
    // at the right place.
    penPos_ = QPoint(x, y);
    if (image_.isNull() || penStyle_ == PenStyle::Clear) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The square cap makes the line cover its end pixel, which a flat cap would leave out.
    QPen pen(penColour_, penWidth_, qtPenStyle(penStyle_), Qt::SquareCap, Qt::MiterJoin);
    if (penWidth_ == 1) pen.setCosmetic(true);
    painter.setPen(pen);
    // A line without length still sets its one pixel.
    if (from == penPos_) painter.drawPoint(from);
    else painter.drawLine(from, penPos_);
}

// With x 10, width 3 and rows 20 to 15, left is 10 - 1 = 9, so columns 9 to 11 and rows 15 to 19
// are filled; from 20 down to 25 it is rows 21 to 25. Row fromY is left out, so bars joined end to
// end do not overlap. An even width puts its extra column on the right: width 4 covers 9 to 12.
void Surface::verticalBar(int x, int fromY, int toY) {
    if (image_.isNull() || penStyle_ == PenStyle::Clear || fromY == toY) return;
    const int left = x - (penWidth_ - 1) / 2;
    const int top = toY < fromY ? toY : fromY + 1;
    const int bottom = toY < fromY ? fromY - 1 : toY;
    QPainter painter(&image_);
    painter.fillRect(QRect(QPoint(left, top), QPoint(left + penWidth_ - 1, bottom)), penColour_);
}

void Surface::rectangle(int x1, int y1, int x2, int y2) {
    if (image_.isNull()) return;
    QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The inside is filled first, so that the outline lies on top of it.
    if (brushStyle_ == BrushStyle::Solid) painter.fillRect(box, brushColour_);
    if (penStyle_ == PenStyle::Clear) return;
    // A pen is centred on its line, so half of it would fall outside the box. Width 3 moves the
    // line in by 3 / 2 = 1 pixel, width 1 by none.
    const int inset = penInsideFrame_ ? penWidth_ / 2 : 0;
    box.adjust(inset, inset, -inset, -inset);
    QPen pen(penColour_, penWidth_, qtPenStyle(penStyle_), Qt::SquareCap, Qt::MiterJoin);
    if (penWidth_ == 1) pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // drawRect outlines width + 1 pixels, so the far corner is (x2, y2).
    painter.drawRect(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
}

void Surface::ellipse(int x1, int y1, int x2, int y2) {
    if (image_.isNull()) return;
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (penInsideFrame_ && penWidth_ > 1 && penStyle_ == PenStyle::Solid) {
        // A ring of pen width filled inside the box: aliased filling sets only pixels whose centres lie
        // inside, so nothing falls outside the box.
        const QRectF outer(box.x(), box.y(), box.width(), box.height());
        // A box 20 wide with a pen of 3 leaves an inner ellipse 20 - 6 = 14 wide.
        const QRectF inner = outer.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
        if (brushStyle_ == BrushStyle::Solid) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(brushColour_);
            painter.drawEllipse(inner);
        }
        QPainterPath ring;
        // With this rule the area inside both ellipses counts as a hole, so the ring does not
        // cover the brush's filling.
        ring.setFillRule(Qt::OddEvenFill);
        ring.addEllipse(outer);
        // A pen of 10 in a box of 20 leaves no inner ellipse; the ring is then the whole outer
        // one.
        if (inner.width() > 0 && inner.height() > 0) ring.addEllipse(inner);
        painter.fillPath(ring, penColour_);
        return;
    }
    if (penStyle_ == PenStyle::Clear) {
        painter.setPen(Qt::NoPen);
    } else {
        QPen pen(penColour_, penWidth_, qtPenStyle(penStyle_));
        if (penWidth_ == 1) pen.setCosmetic(true);
        painter.setPen(pen);
    }
    painter.setBrush(brushStyle_ == BrushStyle::Solid ? QBrush(brushColour_) : QBrush(Qt::NoBrush));
    // One less each way, as in rectangle(): a box from 0 to 9 is 10 wide and is passed as 9.
    painter.drawEllipse(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
}

void Surface::setPixel(int x, int y, const QColor& colour) {
    // valid() is false outside the image and for a null one, so neither needs a test of its own.
    if (image_.valid(x, y)) image_.setPixelColor(x, y, colour);
}

QColor Surface::pixel(int x, int y) const {
    return image_.valid(x, y) ? image_.pixelColor(x, y) : QColor();
}

void Surface::textOut(int x, int y, const QString& text) {
    if (image_.isNull() || text.isEmpty()) return;
    QPainter painter(&image_);
    QFont font = fontOfPoints(fontName_, fontSize_, fontBold_);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(fontColour_);
    const QString shown = isSymbolFont(fontName_) ? symbolToGreek(text) : text;
    // The huge rectangle only places the text by its top-left corner; drawText at a point would
    // take y as the baseline. Its size keeps the alignment from depending on the surface.
    painter.drawText(QRect(x, y, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
}

int Surface::textWidth(const QString& text) const {
    // Translated as in textOut(), because the Greek letters have other widths than the Latin ones
    // they replace.
    const QString shown = isSymbolFont(fontName_) ? symbolToGreek(text) : text;
    return QFontMetrics(fontOfPoints(fontName_, fontSize_, fontBold_)).horizontalAdvance(shown);
}

// The height of the font, the same for every text, even an empty one.
int Surface::textHeight(const QString&) const {
    return QFontMetrics(fontOfPoints(fontName_, fontSize_, fontBold_)).height();
}

void Surface::draw(int x, int y, const Surface& source) {
    if (image_.isNull() || source.image_.isNull()) return;
    QPainter painter(&image_);
    painter.drawImage(x, y, source.image_);
}

void Surface::copyRect(const QRect& target, const Surface& source, const QRect& sourceRect) {
    if (image_.isNull() || source.image_.isNull()) return;
    QPainter painter(&image_);
    // Scales the part taken when the two rectangles differ in size.
    painter.drawImage(target, source.image_, sourceRect);
}

void Surface::refresh() const {
    // A copied surface has no hook, and its refresh does nothing.
    if (onChanged_.call) onChanged_.call();
}

void Surface::saveBmp(const QString& path) const {
    const QString failure = QStringLiteral("Не удалось записать рисунок в файл\n") + path;
    if (image_.isNull()) throw Error(failure);
    dos::ReplacingFile file(dos::HostPath{path.toStdString()});
    if (!file.stream()) throw Error(failure);
    // Encoded in memory first, so the C stream gets a single block whose written size can be
    // compared.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "BMP")) throw Error(failure);
    const auto size = static_cast<std::size_t>(bytes.size());
    // A short write leaves before commit() is called; a failed commit() is reported the same way.
    if (std::fwrite(bytes.constData(), 1, size, file.stream()) != size || !file.commit()) throw Error(failure);
}

void Surface::loadPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    // Thrown before image_ is touched, so a failed load keeps the old picture.
    if (picture.isNull()) throw Error(QStringLiteral("Не удалось прочитать рисунок из файла\n") + path);
    image_ = picture.convertToFormat(surfaceFormat);
}

Surface Surface::grab(QWidget& window) {
    return Surface(window.grab().toImage());
}

}  // namespace forms
