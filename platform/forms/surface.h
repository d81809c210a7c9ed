// A drawing surface over a QImage: the canvas of an image control or an off-screen bitmap.
//
// Coordinates are pixels from (0, 0) at the top left. Every figure includes both of its end points:
// lineTo(x, y) sets the pixel (x, y), rectangle and ellipse take their bounding box corners inclusive.
// Text is placed by its top-left corner. Nothing is antialiased, so every pixel is either a pen, brush
// or text colour or the background.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace forms {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

class Surface {
public:
    Surface() = default;
    Surface(int width, int height);  // white
    explicit Surface(QImage image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool isEmpty() const { return image_.isNull(); }
    const QImage& image() const { return image_; }
    // Changes the size; what fits keeps its place at the top left, new area is white.
    void resize(int width, int height);

    void setPenColour(const QColor& colour) { penColour_ = colour; }
    QColor penColour() const { return penColour_; }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    int penWidth() const { return penWidth_; }
    void setPenStyle(PenStyle style) { penStyle_ = style; }
    PenStyle penStyle() const { return penStyle_; }
    // With a wide pen, draws rectangles and ellipses inside their bounding box instead of centred on it.
    void setPenInsideFrame(bool inside) { penInsideFrame_ = inside; }

    void setBrushColour(const QColor& colour) { brushColour_ = colour; }
    QColor brushColour() const { return brushColour_; }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }

    // Font by its Windows name (mapped by fonts.h; "Symbol" shows Latin letters as Greek), size in points.
    void setFontName(const QString& name) { fontName_ = name; }
    QString fontName() const { return fontName_; }
    void setFontSize(int points) { fontSize_ = points; }
    int fontSize() const { return fontSize_; }
    void setFontColour(const QColor& colour) { fontColour_ = colour; }
    QColor fontColour() const { return fontColour_; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    bool fontBold() const { return fontBold_; }

    void fill(const QColor& colour);                     // the whole surface
    void fillRect(int x1, int y1, int x2, int y2);       // with the brush colour
    void moveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void lineTo(int x, int y);
    // A vertical bar in the pen's colour and width, as a line with flat caps from (x, fromY) to (x, toY)
    // covers it: the rows from the one next to fromY up to toY, the columns of the pen around x. A bar
    // whose ends coincide covers nothing. The pen's position is left alone.
    void verticalBar(int x, int fromY, int toY);
    QPoint penPos() const { return penPos_; }
    void rectangle(int x1, int y1, int x2, int y2);      // pen outline, brush inside
    void ellipse(int x1, int y1, int x2, int y2);        // in the bounding box
    void setPixel(int x, int y, const QColor& colour);
    QColor pixel(int x, int y) const;                    // invalid colour outside the surface
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    // Copies a picture onto this surface with its top-left corner at (x, y).
    void draw(int x, int y, const Surface& source);
    void copyRect(const QRect& target, const Surface& source, const QRect& sourceRect);

    // Tells the owner (an image control) that the surface changed, so that it repaints.
    void refresh() const;
    void setOnChanged(std::function<void()> onChanged) { onChanged_.call = std::move(onChanged); }

    // BMP files. Both throw forms::Error when the file cannot be read or written; a save replaces an
    // existing file only after the whole picture was written.
    void saveBmp(const QString& path) const;
    void loadPicture(const QString& path);  // takes the picture's size

    // A copy of what a window shows (its client area).
    static Surface grab(QWidget& window);

private:
    // The owner's repaint hook: a copy of the surface gets none, and a surface assigned to keeps its own.
    struct OwnerHook {
        std::function<void()> call;
        OwnerHook() = default;
        OwnerHook(const OwnerHook&) {}
        OwnerHook& operator=(const OwnerHook&) { return *this; }
    };

    QImage image_;
    QColor penColour_ = Qt::black;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    bool penInsideFrame_ = false;
    QColor brushColour_ = Qt::white;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    int fontSize_ = 8;
    QColor fontColour_ = Qt::black;
    bool fontBold_ = false;
    QPoint penPos_;
    OwnerHook onChanged_;
};

}  // namespace forms
