#include "Ui/qt/QtListBoxWindow.h"

#include <QApplication>
#include <QFrame>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "Ui/CustomListBox.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtItemPictures.h"
#include "Ui/qt/QtListBoxModel.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtWindowWidget.h"

// Qt's item look at the toolkit's row height; with item pictures, the picture where the toolkit
// puts it and the text after it.
class TQtRowDelegate : public QStyledItemDelegate {
public:
    TQtRowDelegate(const TCustomListBox& aListBox, TQtItemPictures& aPictures)
        : FListBox(aListBox), FPictures(aPictures), FHeight(aListBox.ItemHeight()), FPictureSize(aListBox.ItemPictureSize()) {}

    int Height() const { return FHeight; }
    TSize PictureSize() const { return FPictureSize; }
    void SetLayout(int aHeight, TSize aPictureSize) {
        FHeight = aHeight;
        FPictureSize = aPictureSize;
    }

    QSize sizeHint(const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const override {
        return {QStyledItemDelegate::sizeHint(anOption, anIndex).width() + FPictureSize.Width, FHeight};
    }

    void paint(QPainter* aPainter, const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const override {
        PaintRow(aPainter, anOption, anIndex);
        // The drop mark: a line two pixels high across the gap above this row, or below the last.
        const int gap = FListBox.DropGap();
        const int row = anIndex.row();
        const bool above = gap == row;
        const bool belowLast = gap == row + 1 && gap == FListBox.RowCount();
        if (!above && !belowLast) return;
        const QRect& rect = anOption.rect;
        aPainter->fillRect(QRect(rect.left(), above ? rect.top() : rect.bottom() - 1, rect.width(), 2),
                           anOption.palette.color(QPalette::Text));
    }

private:
    void PaintRow(QPainter* aPainter, const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const {
        if (FPictureSize.Width <= 0 || FPictureSize.Height <= 0) {
            QStyledItemDelegate::paint(aPainter, anOption, anIndex);
            return;
        }
        QStyleOptionViewItem option = anOption;
        initStyleOption(&option, anIndex);
        const QWidget* widget = option.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // The row's background and selection under the picture as under the text.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, aPainter, widget);
        const TRect place = FListBox.ItemPictureRect();
        const qreal pixelRatio = aPainter->device()->devicePixelRatioF();
        aPainter->drawPixmap(option.rect.topLeft() + QPoint(place.Left, place.Top),
                             FPictures.PictureOfRow(anIndex.row(), option.palette.color(QPalette::Base), pixelRatio));
        option.rect.setLeft(option.rect.left() + place.Right + TCustomListBox::PictureGap / 2);
        style->drawControl(QStyle::CE_ItemViewItem, &option, aPainter, widget);
    }

    const TCustomListBox& FListBox;
    TQtItemPictures& FPictures;
    int FHeight;
    TSize FPictureSize;
};

TQtListBoxWindow::TQtListBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCustomListBox& aListBox,
                                   QWidget* aParent)
    : TQtWindow(aGate, aListBox, std::make_unique<TQtWindowWidget<QListView>>(aGate, anInput, aParent)), FListBox(aListBox),
      FModel(std::make_unique<TQtListBoxModel>(aListBox)) {
    QListView& list = List();
    FPictures = std::make_unique<TQtItemPictures>(aGate, aListBox, [this] { RequestRepaint(); });
    FDelegate = std::make_unique<TQtRowDelegate>(aListBox, *FPictures);
    // The toolkit selects on a press and starts drags; the view only shows the rows.
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The toolkit decides which rows are shown (it keeps the selected one in sight); a view that
    // scrolled by itself would show other rows than those a press is taken to hit.
    list.setAutoScroll(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setUniformItemSizes(true);
    list.setDragEnabled(false);
    list.setAcceptDrops(false);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.viewport()->setMouseTracking(true);
    list.setItemDelegate(FDelegate.get());
    list.setModel(FModel.get());
    FConnections.push_back(QObject::connect(list.selectionModel(), &QItemSelectionModel::currentRowChanged, &list,
                                            [this](const QModelIndex& aCurrent) { UserSelected(aCurrent.row()); }));
    QScrollBar* scroll = list.verticalScrollBar();
    FConnections.push_back(QObject::connect(scroll, &QScrollBar::valueChanged, &list, [this](int aValue) { UserScrolled(aValue); }));
    // Qt lays the rows out later than it is told of them; the range is known only then.
    FConnections.push_back(QObject::connect(scroll, &QScrollBar::rangeChanged, &list, [this] { SyncTopIndex(); }));
    ShowStyle();
    ShowSelection();
    ShowTopIndex();
}

TQtListBoxWindow::~TQtListBoxWindow() {
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
    // The widget may outlive this window by an event: it lets go of what reads the list box.
    if (QListView* list = static_cast<QListView*>(Widget())) {
        list->setModel(nullptr);
        list->setItemDelegate(nullptr);
    }
}

QListView& TQtListBoxWindow::List() const { return static_cast<QListView&>(*Widget()); }

void TQtListBoxWindow::ApplyStyle() {
    ShowStyle();
    TQtWindow::ApplyStyle();
}

void TQtListBoxWindow::ShowStyle() {
    QListView& list = List();
    if (FListBox.BorderStyle() == TBorderStyle::bsSingle) {
        // A sunken frame two pixels wide, the toolkit's BorderSize.
        list.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        list.setFrameStyle(QFrame::NoFrame);
    }
    // System colours from the list's default palette, not from one set here before.
    const QPalette standard = QApplication::palette(&list);
    QPalette palette = standard;
    palette.setColor(QPalette::Base, ToQColor(FListBox.Color(), standard));
    palette.setColor(QPalette::Text, ToQColor(FListBox.Font().Color, standard));
    list.setPalette(palette);
    list.setFont(ToQFont(FListBox.Font()));
    if (ApplyRowLayout()) FPictures->ForgetAll();
}

bool TQtListBoxWindow::ApplyRowLayout() {
    if (FDelegate->Height() == FListBox.ItemHeight() && FDelegate->PictureSize() == FListBox.ItemPictureSize()) return false;
    FDelegate->SetLayout(FListBox.ItemHeight(), FListBox.ItemPictureSize());
    List().doItemsLayout();
    return true;
}

void TQtListBoxWindow::Invalidate(const TRect& aRect) {
    // The row height and the picture size have no notice of their own.
    if (ApplyRowLayout()) FPictures->ForgetAll();
    TQtWindow::Invalidate(aRect);
}

void TQtListBoxWindow::RepaintWidget(const QRegion&) { List().viewport()->update(); }

void TQtListBoxWindow::RowInserted(int aRow) {
    FRowsChanged = true;
    const TQtCountGuard syncing(FSyncing);
    FModel->RowInserted(aRow);
}

void TQtListBoxWindow::RowDeleted(int aRow) {
    FRowsChanged = true;
    const TQtCountGuard syncing(FSyncing);
    FModel->RowDeleted(aRow);
}

void TQtListBoxWindow::RowChanged(int aRow) {
    FPictures->Forget(FListBox.Items().Key(FListBox.ItemOfRow(aRow)));
    FModel->RowChanged(aRow);
}

void TQtListBoxWindow::RowMoved(int aFrom, int aTo) {
    FRowsChanged = true;
    const TQtCountGuard syncing(FSyncing);
    FModel->RowMoved(aFrom, aTo);
}

void TQtListBoxWindow::RowsReset() {
    FRowsChanged = true;
    {
        const TQtCountGuard syncing(FSyncing);
        FModel->Reset();
    }
    ShowSelection();
    ShowTopIndex();
}

void TQtListBoxWindow::PictureChanged(int aRow) {
    if (aRow < 0)
        FPictures->ForgetAll();
    else
        FPictures->Forget(FListBox.Items().Key(FListBox.ItemOfRow(aRow)));
    FModel->RowsRepaint(aRow);
}

void TQtListBoxWindow::SelectionChanged() { ShowSelection(); }

void TQtListBoxWindow::ShowSelection() {
    const TQtCountGuard syncing(FSyncing);
    QListView& list = List();
    const int index = FListBox.ItemIndex();
    const int row = index >= 0 ? FListBox.RowOfItem(index) : -1;
    if (row < 0) {
        list.selectionModel()->clear();
    } else {
        list.selectionModel()->setCurrentIndex(FModel->index(row), QItemSelectionModel::ClearAndSelect);
    }
}

void TQtListBoxWindow::TopIndexChanged() { ShowTopIndex(); }

void TQtListBoxWindow::DropGapChanged() { List().viewport()->update(); }

void TQtListBoxWindow::LayOutChangedRows() {
    if (!FRowsChanged) return;
    FRowsChanged = false;
    const TQtCountGuard syncing(FSyncing);
    List().doItemsLayout();
}

void TQtListBoxWindow::ShowTopIndex() {
    LayOutChangedRows();
    {
        const TQtCountGuard syncing(FSyncing);
        List().verticalScrollBar()->setValue(FListBox.TopIndex());
    }
    SyncTopIndex();
}

void TQtListBoxWindow::SyncTopIndex() {
    if (FSyncing > 0) return;
    LayOutChangedRows();
    QScrollBar* scroll = List().verticalScrollBar();
    {
        const TQtCountGuard syncing(FSyncing);
        scroll->setValue(FListBox.TopIndex());
    }
    if (scroll->value() == FListBox.TopIndex()) return;
    const TQtCountGuard syncing(FSyncing);
    TCustomListBox& listBox = FListBox;
    const int top = scroll->value();
    Gate().Guarded([&listBox, top] { listBox.SetTopIndex(top); });
}

void TQtListBoxWindow::UserSelected(int aRow) {
    if (FSyncing > 0) return;
    TCustomListBox& listBox = FListBox;
    // May destroy this window (an OnClick handler that frees the form): nothing after it.
    Gate().Guarded([&listBox, aRow] { listBox.SelectByUser(aRow >= 0 && aRow < listBox.RowCount() ? listBox.ItemOfRow(aRow) : -1); });
}

void TQtListBoxWindow::UserScrolled(int aValue) {
    if (FSyncing > 0) return;
    const TQtCountGuard syncing(FSyncing);
    TCustomListBox& listBox = FListBox;
    Gate().Guarded([&listBox, aValue] { listBox.SetTopIndex(aValue); });
}
