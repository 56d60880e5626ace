#include "Ui/qt/QtListBoxWindow.h"

#include <QApplication>
#include <QFrame>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "Ui/CustomListBox.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtWindowWidget.h"

// Qt's item look at the toolkit's row height.
class TQtRowDelegate : public QStyledItemDelegate {
public:
    TQtRowDelegate(int aHeight, QObject* aParent) : QStyledItemDelegate(aParent), FHeight(aHeight) {}

    int Height() const { return FHeight; }
    void SetHeight(int aHeight) { FHeight = aHeight; }

    QSize sizeHint(const QStyleOptionViewItem& anOption, const QModelIndex& anIndex) const override {
        return {QStyledItemDelegate::sizeHint(anOption, anIndex).width(), FHeight};
    }

private:
    int FHeight;
};

namespace {

// Increments a counter for the lifetime of the guard.
class TSyncGuard {
public:
    explicit TSyncGuard(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    TSyncGuard(const TSyncGuard&) = delete;
    TSyncGuard& operator=(const TSyncGuard&) = delete;
    ~TSyncGuard() { --FCounter; }

private:
    int& FCounter;
};

}  // namespace

TQtListBoxWindow::TQtListBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCustomListBox& aListBox,
                                   QWidget* aParent)
    : TQtWindow(aGate, aListBox, std::make_unique<TQtWindowWidget<QListWidget>>(aGate, anInput, aParent)), FListBox(aListBox),
      // Owned by the list widget, which may outlive this window by an event.
      FDelegate(new TQtRowDelegate(aListBox.ItemHeight(), Widget())) {
    QListWidget& list = List();
    // The toolkit selects on a press and starts drags; the view only shows the items.
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setUniformItemSizes(true);
    list.setDragEnabled(false);
    list.setAcceptDrops(false);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.viewport()->setMouseTracking(true);
    list.setItemDelegate(FDelegate);
    FConnections.push_back(QObject::connect(&list, &QListWidget::currentRowChanged, &list, [this](int aRow) { UserSelected(aRow); }));
    QScrollBar* scroll = list.verticalScrollBar();
    FConnections.push_back(QObject::connect(scroll, &QScrollBar::valueChanged, &list, [this](int aValue) { UserScrolled(aValue); }));
    // Qt lays the rows out later than it is told of them; the range is known only then.
    FConnections.push_back(QObject::connect(scroll, &QScrollBar::rangeChanged, &list, [this] { SyncTopIndex(); }));
    ShowStyle();
    ReloadItems();
}

TQtListBoxWindow::~TQtListBoxWindow() {
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QListWidget& TQtListBoxWindow::List() const { return static_cast<QListWidget&>(*Widget()); }

void TQtListBoxWindow::ApplyStyle() {
    ShowStyle();
    TQtWindow::ApplyStyle();
}

void TQtListBoxWindow::ShowStyle() {
    QListWidget& list = List();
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
    ApplyItemHeight();
}

void TQtListBoxWindow::ApplyItemHeight() {
    if (FDelegate->Height() == FListBox.ItemHeight()) return;
    FDelegate->SetHeight(FListBox.ItemHeight());
    List().doItemsLayout();
}

void TQtListBoxWindow::Invalidate(const TRect&) {
    // The item height has no notice of its own.
    ApplyItemHeight();
    List().viewport()->update();
}

void TQtListBoxWindow::ItemInserted(int anIndex) {
    const TSyncGuard syncing(FSyncing);
    List().insertItem(anIndex, ToQString(FListBox.Items().Strings(anIndex)));
}

void TQtListBoxWindow::ItemDeleted(int anIndex) {
    const TSyncGuard syncing(FSyncing);
    delete List().takeItem(anIndex);
}

void TQtListBoxWindow::ItemChanged(int anIndex) {
    if (QListWidgetItem* item = List().item(anIndex)) item->setText(ToQString(FListBox.Items().Strings(anIndex)));
}

void TQtListBoxWindow::ItemsReset() { ReloadItems(); }

void TQtListBoxWindow::ReloadItems() {
    {
        const TSyncGuard syncing(FSyncing);
        QListWidget& list = List();
        list.clear();
        QStringList texts;
        texts.reserve(FListBox.Count());
        for (int i = 0; i < FListBox.Count(); ++i) texts.append(ToQString(FListBox.Items().Strings(i)));
        list.addItems(texts);
    }
    ShowSelection();
    ShowTopIndex();
}

void TQtListBoxWindow::SelectionChanged() { ShowSelection(); }

void TQtListBoxWindow::ShowSelection() {
    const TSyncGuard syncing(FSyncing);
    QListWidget& list = List();
    const int index = FListBox.ItemIndex();
    if (index < 0) {
        list.setCurrentRow(-1);
        list.clearSelection();
    } else {
        list.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

void TQtListBoxWindow::TopIndexChanged() { ShowTopIndex(); }

void TQtListBoxWindow::ShowTopIndex() {
    {
        const TSyncGuard syncing(FSyncing);
        List().verticalScrollBar()->setValue(FListBox.TopIndex());
    }
    SyncTopIndex();
}

void TQtListBoxWindow::SyncTopIndex() {
    if (FSyncing > 0) return;
    QScrollBar* scroll = List().verticalScrollBar();
    {
        const TSyncGuard syncing(FSyncing);
        scroll->setValue(FListBox.TopIndex());
    }
    if (scroll->value() == FListBox.TopIndex()) return;
    const TSyncGuard syncing(FSyncing);
    TCustomListBox& listBox = FListBox;
    const int top = scroll->value();
    Gate().Guarded([&listBox, top] { listBox.SetTopIndex(top); });
}

void TQtListBoxWindow::UserSelected(int aRow) {
    if (FSyncing > 0) return;
    TCustomListBox& listBox = FListBox;
    // May destroy this window (an OnClick handler that frees the form): nothing after it.
    Gate().Guarded([&listBox, aRow] { listBox.SelectByUser(aRow); });
}

void TQtListBoxWindow::UserScrolled(int aValue) {
    if (FSyncing > 0) return;
    const TSyncGuard syncing(FSyncing);
    TCustomListBox& listBox = FListBox;
    Gate().Guarded([&listBox, aValue] { listBox.SetTopIndex(aValue); });
}
