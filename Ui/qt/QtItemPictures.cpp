/*
 * Paints the pictures of list items and caches them under the item's key, so that repaints can
 * reuse them. New pictures are made within a time budget for each turn of the event loop. Once it
 * is spent, PictureOfRow hands out a blank and notes that a repaint is owed; the zero-interval
 * timer started with the budget then fires and asks for it.
 */
#include "Ui/qt/QtItemPictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <utility>

#include "Ui/CustomListBox.h"
#include "Ui/qt/QtCanvas.h"
#include "Ui/qt/QtEventGate.h"

TQtItemPictures::TQtItemPictures(TQtEventGate& aGate, TCustomListBox& aListBox, std::function<void()> aRepaint)
    : FGate(aGate), FListBox(aListBox), FRepaint(std::move(aRepaint)), FCache(DefaultCacheBytes) {
    FTurnOver.setSingleShot(true);
    FTurnOver.setInterval(0);
    QObject::connect(&FTurnOver, &QTimer::timeout, [this] { TurnOver(); });
}

TQtItemPictures::~TQtItemPictures() = default;

void TQtItemPictures::SetCacheBytes(qint64 aBytes) { FCache.setMaxCost(aBytes); }

void TQtItemPictures::Forget(quint64 aKey) { FCache.remove(aKey); }

void TQtItemPictures::ForgetAll() {
    FCache.clear();
    // The blank is remade for a new size but not for a new background, so it is dropped here too.
    FBlank = QPixmap();
}

QPixmap TQtItemPictures::PictureOfRow(int aRow, const QColor& aBackground, qreal aPixelRatio) {
    const TSize size = FListBox.ItemPictureSize();
    if (aRow < 0 || aRow >= FListBox.RowCount() || size.Width <= 0 || size.Height <= 0) return {};
    const int index = FListBox.ItemOfRow(aRow);
    const quint64 key = FListBox.Items().Key(index);
    const QSize pixels = QSize(size.Width, size.Height) * aPixelRatio;
    if (const QPixmap* kept = FCache.object(key); kept != nullptr && kept->size() == pixels) return *kept;
    if (!BudgetLeft()) {
        FRepaintOwed = true;
        if (FBlank.size() != pixels) {
            FBlank = QPixmap(pixels);
            FBlank.setDevicePixelRatio(aPixelRatio);
            FBlank.fill(aBackground);
        }
        return FBlank;
    }
    QPixmap picture = Make(index, aBackground, aPixelRatio);
    ++FMade;
    // The cost is in bytes: 96 by 96 pixels cost 36864. The cache owns its copy and may delete it
    // at once if it exceeds the limit, so the local one is returned.
    FCache.insert(key, new QPixmap(picture), qint64{pixels.width()} * pixels.height() * 4);
    return picture;
}

QPixmap TQtItemPictures::Make(int anIndex, const QColor& aBackground, qreal aPixelRatio) {
    const TSize size = FListBox.ItemPictureSize();
    QImage image(QSize(size.Width, size.Height) * aPixelRatio, QImage::Format_RGB32);
    // The painter draws in the list's pixels; the image holds aPixelRatio device pixels to each.
    image.setDevicePixelRatio(aPixelRatio);
    image.fill(aBackground);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter, QApplication::palette());
        TCustomListBox& listBox = FListBox;
        // A failing painter is reported once the paint is over; the picture stays as far as it got.
        FGate.GuardedPaint([&listBox, &canvas, anIndex] { listBox.PaintItemPicture(anIndex, canvas); });
    }
    return QPixmap::fromImage(std::move(image));
}

bool TQtItemPictures::BudgetLeft() {
    // The first request of a turn always gets through, so a picture can be made each turn however
    // slow the painting is.
    if (!FTurnOver.isActive()) {
        FBudget.start();
        FTurnOver.start();
        return true;
    }
    return FBudget.elapsed() < BudgetMilliseconds;
}

void TQtItemPictures::TurnOver() {
    if (!FRepaintOwed) return;
    // Cleared before the call, so that a paint inside it can ask for another turn.
    FRepaintOwed = false;
    if (FRepaint) FRepaint();
}
