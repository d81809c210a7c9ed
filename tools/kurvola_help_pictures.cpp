// Build-time generator of Kurvola's help pictures.
//
//     kurvola_help_pictures TEXTS.txt OUTPUT_DIR NAME.bmp...
//
// Reads the pictures' texts (the format is described at the top of the text file), draws each picture
// at the size the help layout gives and writes it as a BMP file into OUTPUT_DIR. The names given must be
// exactly the pictures the text holds, and every text must fit its picture; anything else fails the build.
#include "kurvola/ui/help_pictures.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// One picture of the text file; file is both the name matched against the command line and the
// name written in the output folder.
struct Picture {
    QString file;
    QString title;
    QStringList lines;  // an empty line stands between paragraphs
};

// Returns false so that a bool function can report and give up in one statement; main ignores the
// result and returns its own exit code.
bool fail(const QString& message) {
    std::fprintf(stderr, "kurvola_help_pictures: %s\n", message.toLocal8Bit().constData());
    return false;
}

// Reads line by line: "= NAME" opens a picture, the next non-blank line becomes its title, and
// later lines are its text. Pictures are appended in file order, and duplicates are left for main
// to refuse.
bool readTexts(const QString& path, std::vector<Picture>& pictures) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return fail("cannot read " + path);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Lines starting with '#' are dropped wherever they stand, also in the middle of a
        // picture's text.
        if (line.startsWith('#')) continue;
        if (line.startsWith(QStringLiteral("= "))) {
            pictures.push_back({line.mid(2).trimmed(), QString(), {}});
            continue;
        }
        if (pictures.empty()) {
            if (line.trimmed().isEmpty()) continue;
            return fail("text before the first picture: " + line);
        }
        Picture& picture = pictures.back();
        // A blank line before the title trims to an empty string and leaves the title empty, so
        // the search for it goes on. Trimming also removes indentation, which lets draw find "- "
        // at the start of a list item.
        if (picture.title.isEmpty()) picture.title = line.trimmed();
        else picture.lines << line.trimmed();
    }
    // Trailing blank lines, such as those separating this picture from the next, are removed
    // because draw would count each as half a line of height.
    for (Picture& picture : pictures) {
        while (!picture.lines.isEmpty() && picture.lines.back().isEmpty()) picture.lines.removeLast();
        if (picture.title.isEmpty() || picture.lines.isEmpty()) return fail(picture.file + " has no text");
    }
    return true;
}

// The words of a line in lines no wider than `width`.
QStringList wrap(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList result;
    QString current;
    // Runs of spaces count as one separator, since empty parts are skipped.
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = current.isEmpty() ? word : current + ' ' + word;
        // The test for an empty current line keeps a word wider than the width whole, on a line of
        // its own, instead of emitting an empty line before it.
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            result << current;
            current = word;
        } else {
            current = longer;
        }
    }
    if (!current.isEmpty()) result << current;
    return result;
}

// Draws from top to bottom with y as the top of the next line. The height is known only after
// wrapping, so the fit is tested once the drawing is done and before anything is saved.
bool draw(const Picture& picture, const QString& folder) {
    using kurvola::kHelpPictureHeight;
    using kurvola::kHelpPictureWidth;
    constexpr int kMargin = 16;
    constexpr int kIndent = 16;  // list items hang behind their bullet
    QImage image(kHelpPictureWidth, kHelpPictureHeight, QImage::Format_RGB32);
    image.fill(QColor(0xFF, 0xFF, 0xF4));
    QPainter painter(&image);
    painter.setPen(QColor(0x00, 0x00, 0x80));
    // A one-pixel outline from drawRect reaches one pixel beyond the given size, so 1 is
    // subtracted to keep the right and bottom edges inside the image.
    painter.drawRect(0, 0, kHelpPictureWidth - 1, kHelpPictureHeight - 1);

    QFont titleFont(QStringLiteral("DejaVu Sans"));
    // Pixel sizes, unlike point sizes, do not depend on the screen's resolution.
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    QFont textFont(QStringLiteral("DejaVu Sans"));
    textFont.setPixelSize(14);
    const QFontMetrics titleMetrics(titleFont), textMetrics(textFont);
    const int textWidth = kHelpPictureWidth - 2 * kMargin;

    int y = kMargin;
    painter.setFont(titleFont);
    for (const QString& line : wrap(picture.title, titleMetrics, textWidth)) {
        // drawText takes the baseline, so the ascent is added to the line's top.
        painter.drawText(kMargin, y + titleMetrics.ascent(), line);
        y += titleMetrics.lineSpacing();
    }
    y += 4;
    painter.drawLine(kMargin, y, kHelpPictureWidth - kMargin, y);
    y += 10;

    painter.setFont(textFont);
    painter.setPen(Qt::black);
    for (const QString& line : picture.lines) {
        if (line.isEmpty()) {
            y += textMetrics.lineSpacing() / 2;
            continue;
        }
        const bool item = line.startsWith(QStringLiteral("- "));
        const int left = kMargin + (item ? kIndent : 0);
        // An item's text loses its "- " and starts 16 pixels further right, so its wrapping width
        // shrinks by the same 16.
        const QStringList wrapped = wrap(item ? line.mid(2) : line, textMetrics, textWidth - (left - kMargin));
        // The bullet is drawn once, beside the item's first line; continuation lines align with
        // the text and not with the bullet.
        if (item) painter.drawText(kMargin + 3, y + textMetrics.ascent(), QStringLiteral("•"));
        for (const QString& part : wrapped) {
            painter.drawText(left, y + textMetrics.ascent(), part);
            y += textMetrics.lineSpacing();
        }
    }
    painter.end();
    // y is now the top of the line that would follow, and at least 8 pixels (half the margin) must
    // remain below it.
    if (y > kHelpPictureHeight - kMargin / 2) return fail(picture.file + ": the text does not fit the picture");
    const QString path = folder + '/' + picture.file;
    if (!image.save(path, "BMP")) return fail("cannot write " + path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts and text drawing need a QGuiApplication to exist, even though no window is opened.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: kurvola_help_pictures TEXTS.txt OUTPUT_DIR NAME.bmp...\n");
        return 2;
    }
    std::vector<Picture> pictures;
    if (!readTexts(args[1], pictures)) return 1;
    const QStringList expectedList = args.mid(3);
    // Repeating a name on the command line has no effect, because the names become a set.
    const QSet<QString> expected(expectedList.begin(), expectedList.end());
    QSet<QString> found;
    // Both directions are checked before the first draw, so a mismatch of names writes no picture.
    // A text that does not fit is found later, when earlier pictures have already been saved.
    for (const Picture& picture : pictures) {
        if (!expected.contains(picture.file)) {
            fail("picture not expected: " + picture.file);
            return 1;
        }
        if (found.contains(picture.file)) {
            fail("picture twice: " + picture.file);
            return 1;
        }
        found.insert(picture.file);
    }
    for (const QString& name : expected) {
        if (!found.contains(name)) {
            fail("no text for " + name);
            return 1;
        }
    }
    for (const Picture& picture : pictures)
        if (!draw(picture, args[2])) return 1;
    return 0;
}
