#include "Ui/qt/QtTransfer.h"

#include <QImage>
#include <QString>

#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtPictureFile.h"

std::unique_ptr<QMimeData> MimeDataOf(const TTransfer& aTransfer) {
    auto data = std::make_unique<QMimeData>();
    data->setText(ToQString(aTransfer.Text));
    if (aTransfer.HasPicture())
        data->setImageData(PaintPictureImage(aTransfer.PictureSize, aTransfer.PictureOptions, aTransfer.Paint));
    return data;
}

TOfferedText OfferedTextOf(const QMimeData* aData, size_t aLimit) {
    if (aData == nullptr || !aData->hasText()) return {};
    const QString text = aData->text();
    // A UTF-16 unit never takes fewer bytes of UTF-8 than one: a text of more units than the
    // bound is too long without being converted.
    if (static_cast<size_t>(text.size()) > aLimit) return {TOfferedText::TKind::TooLong, {}, static_cast<size_t>(text.size())};
    QByteArray utf8 = text.toUtf8();
    const auto size = static_cast<size_t>(utf8.size());
    if (size > aLimit) return {TOfferedText::TKind::TooLong, {}, size};
    return {TOfferedText::TKind::Text, utf8.toStdString(), size};
}
