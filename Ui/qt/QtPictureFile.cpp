#include "Ui/qt/QtPictureFile.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cerrno>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "Ui/qt/QtCanvas.h"

namespace {

QImage PaintPicture(TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    QImage image(aSize.Width, aSize.Height, QImage::Format_RGB32);
    if (image.isNull()) throw EInOutError(ENOMEM);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvas canvas(painter, QApplication::palette());
    if (aPaint) aPaint(canvas);
    painter.end();
    return image;
}

}  // namespace

void WritePicturePng(const std::string& aPath, TSize aSize, const std::function<void(TCanvas&)>& aPaint) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    if (aSize.Width <= 0 || aSize.Height <= 0) throw EInOutError(EINVAL);
    const QImage image = PaintPicture(aSize, aPaint);

    TFileReplacement replacement(aPath);
    {
        QFile file;
        if (!file.open(replacement.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) throw EInOutError(EIO);
        QImageWriter writer(&file, "png");
        errno = 0;
        if (!writer.write(image) || !file.flush()) throw EInOutError(errno != 0 ? errno : EIO);
    }
    replacement.Commit();
}
