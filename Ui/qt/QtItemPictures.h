#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QtGlobal>
#include <functional>

class TCustomListBox;
class TQtEventGate;

// The item pictures of a list box's view, made when a row is painted and kept by item key in a
// cache of bounded memory, so that an album of thousands of items costs only the pictures seen
// lately. Making pictures is limited to a time budget per turn of the event loop: a row whose
// picture is not made in time shows a blank one and the view is asked to paint again on the next
// turn, so that scrolling through a long list never freezes the window.
class TQtItemPictures {
public:
    // Memory for kept pictures, in bytes.
    static constexpr qint64 DefaultCacheBytes = qint64{48} * 1024 * 1024;
    // Milliseconds of picture making per turn of the event loop.
    static constexpr qint64 BudgetMilliseconds = 30;

    // aRepaint asks the view to paint again (on a later turn of the loop).
    TQtItemPictures(TQtEventGate& aGate, TCustomListBox& aListBox, std::function<void()> aRepaint);
    TQtItemPictures(const TQtItemPictures&) = delete;
    TQtItemPictures& operator=(const TQtItemPictures&) = delete;
    ~TQtItemPictures();

    // The picture of the item shown in aRow, made now when it is not kept and the budget allows;
    // a blank picture otherwise. aBackground fills what the item's painter leaves. The picture
    // has aPixelRatio device pixels to a pixel of the list (the screen's), so that it is as sharp
    // as the rest of the window on a high-density screen.
    QPixmap PictureOfRow(int aRow, const QColor& aBackground, qreal aPixelRatio = 1.0);
    // The picture of the item with aKey is made again when next shown; every picture.
    void Forget(quint64 aKey);
    void ForgetAll();

    // How many pictures were made since the view was made, and how many are kept.
    qint64 MadeCount() const { return FMade; }
    int KeptCount() const { return static_cast<int>(FCache.count()); }
    // Whether a row was left blank this turn and the view is to be painted again.
    bool RepaintOwed() const { return FRepaintOwed; }
    void SetCacheBytes(qint64 aBytes);

private:
    QPixmap Make(int anIndex, const QColor& aBackground, qreal aPixelRatio);
    // Starts the budget of this turn of the loop; whether time is left of it.
    bool BudgetLeft();
    void TurnOver();

    TQtEventGate& FGate;
    TCustomListBox& FListBox;
    std::function<void()> FRepaint;
    // Kept pictures by item key; the cost of each is its size in bytes.
    QCache<quint64, QPixmap> FCache;
    QPixmap FBlank;
    QElapsedTimer FBudget;
    // Fires once the events of this turn of the loop are done; while it waits, the budget runs.
    QTimer FTurnOver;
    // A repaint is owed when the turn is over.
    bool FRepaintOwed = false;
    qint64 FMade = 0;
};
