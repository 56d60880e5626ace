/*
 * Paints a picture with the caller's function, either into an image for PNG or into SVG bytes, and
 * puts the result in place of a file. Painting finishes in memory before the replacement is begun,
 * so an exception from the painting function leaves the target untouched. Both formats draw
 * through a TQtCanvas with the application's palette.
 */
#include "Ui/qt/QtPictureFile.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <cerrno>
#include <filesystem>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "Rtl/Utf8Path.h"
#include "Ui/qt/QtCanvas.h"
#include "Ui/qt/QtConversions.h"

QImage PaintPictureImage(TSize aSize, const TPictureOptions& anOptions, const std::function<void(TCanvas&)>& aPaint) {
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    const bool opaque = anOptions.Background.has_value();
    QImage image(aSize.Width, aSize.Height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw EInOutError(ENOMEM);
    const QPalette palette = QApplication::palette();
    // A new QImage holds undefined pixels, so it is filled even when there is no background.
    image.fill(opaque ? ToQColor(*anOptions.Background, palette) : QColor(Qt::transparent));
    QPainter painter(&image);
    {
        TQtCanvas canvas(painter, palette);
        if (aPaint) aPaint(canvas);
    }
    painter.end();
    return image;
}

namespace {

QByteArray PaintSvg(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                    const std::function<void(TCanvas&)>& aPaint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The picture's own title in place of the generator's; no description of the generator.
    generator.setTitle(ToQString(anOptions.Title.empty() ? Utf8FromPath(PathFromUtf8(aPath).stem()) : anOptions.Title));
    generator.setDescription(QString());
    // Pixels at 96 an inch, as browsers take them, for the size on paper.
    generator.setResolution(96);
    // At this resolution a width of 192 is 2 inches on paper, while the view box keeps one unit to
    // a pixel.
    generator.setSize(QSize(aSize.Width, aSize.Height));
    generator.setViewBox(QRect(0, 0, aSize.Width, aSize.Height));
    const QPalette palette = QApplication::palette();
    // Declared after the generator and the buffer, so that it is destroyed before them if aPaint
    // throws.
    QPainter painter;
    if (!painter.begin(&generator)) throw EInOutError(EIO);
    if (anOptions.Background) painter.fillRect(QRect(0, 0, aSize.Width, aSize.Height), ToQColor(*anOptions.Background, palette));
    {
        TQtCanvas canvas(painter, palette);
        canvas.SetShapesSmooth(true);
        if (aPaint) aPaint(canvas);
    }
    // The generator writes out the document when painting ends, so bytes is complete only after
    // this succeeds.
    if (!painter.end()) throw EInOutError(EIO);
    return bytes;
}

// Writes what aWrite puts into the file in place of aPath, once it is whole.
void Replace(const std::string& aPath, const std::function<bool(QFile&)>& aWrite) {
    TFileReplacement replacement(aPath);
    {
        QFile file;
        // The handle belongs to the replacement, so QFile must not close it; the block ends the
        // QFile before Commit.
        if (!file.open(replacement.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw EInOutError(EIO);
        // Cleared so that an older error is not reported: a full disk gives ENOSPC, a failure that
        // sets nothing gives EIO.
        errno = 0;
        if (!aWrite(file) || !file.flush()) throw EInOutError(errno != 0 ? errno : EIO);
    }
    replacement.Commit();
}

}  // namespace

void WritePicture(const std::string& aPath, TSize aSize, const TPictureOptions& anOptions,
                  const std::function<void(TCanvas&)>& aPaint) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    // The format comes from the options alone; the extension of aPath is not consulted.
    if (anOptions.Format == TPictureFormat::Svg) {
        const QByteArray svg = PaintSvg(aPath, aSize, anOptions, aPaint);
        Replace(aPath, [&svg](QFile& aFile) { return aFile.write(svg) == svg.size(); });
        return;
    }
    const QImage image = PaintPictureImage(aSize, anOptions, aPaint);
    Replace(aPath, [&image](QFile& aFile) {
        QImageWriter writer(&aFile, "png");
        return writer.write(image);
    });
}
