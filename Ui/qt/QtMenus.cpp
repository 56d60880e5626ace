/*
 * Turns the toolkit's menu items into Qt menus and shows a form's main menu as a bar. ShowMenu
 * rebuilds the top-level menus each time the style is applied, but leaves them empty. One is
 * filled when it is about to open: it is cleared, its items are updated, and then they are read.
 * Updates and picks from the bar both run through the event gate.
 */
#include "Ui/qt/QtMenus.h"

#include <QAction>
#include <QVBoxLayout>

#include "Ui/Form.h"
#include "Ui/Menu.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtWindowWidget.h"

namespace {

QString ItemText(const TMenuItem& anItem) {
    QString text = ToQString(anItem.Caption());
    if (const std::string keys = ShortCutToText(anItem.ShortCut()); !keys.empty()) text += '\t' + ToQString(keys);
    return text;
}

}  // namespace

void ClearQtMenu(QMenu& aMenu) {
    // clear() does not delete the submenus and empties the action list they are found through, so
    // they are scheduled for deletion first.
    for (QAction* action : aMenu.actions())
        if (QMenu* submenu = action->menu()) submenu->deleteLater();
    aMenu.clear();
}

void FillQtMenu(QMenu& aMenu, TMenuItem& aItems, const std::function<void(TMenuItem&)>& aPicked) {
    aMenu.setToolTipsVisible(true);
    for (int i = 0; i < aItems.Count(); ++i) {
        TMenuItem& item = *aItems.Items(i);
        if (!item.Visible()) continue;
        if (item.IsLine()) {
            aMenu.addSeparator();
            continue;
        }
        if (item.Count() > 0) {
            QMenu* submenu = aMenu.addMenu(ToQString(item.Caption()));
            submenu->setEnabled(item.Enabled());
            FillQtMenu(*submenu, item, aPicked);
            continue;
        }
        QAction* action = aMenu.addAction(ItemText(item));
        action->setEnabled(item.Enabled());
        // Qt toggles a checkable action when it is triggered, so an unchecked item is not made
        // checkable and gains no mark by itself. setChecked works only after setCheckable.
        action->setCheckable(item.Checked());
        action->setChecked(item.Checked());
        if (const std::string hint = item.Hint(); !hint.empty()) action->setToolTip(ToQString(hint));
        // aPicked is copied because the action outlives this call; item is held by reference and
        // must live as long as the action can be triggered.
        QObject::connect(action, &QAction::triggered, action, [&item, aPicked] { aPicked(item); });
    }
}

TQtFormWindow::TQtFormWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TForm& aForm, QWidget* aParent)
    : TQtWindow(aGate, aForm, std::make_unique<TQtWindowWidget<QWidget>>(aGate, anInput, aParent)), FForm(aForm) {
    // The base constructor cannot reach this class's ApplyStyle, so the first bar is made here.
    ShowMenu();
}

TQtFormWindow::~TQtFormWindow() = default;

void TQtFormWindow::ApplyStyle() {
    ShowMenu();
    TQtWindow::ApplyStyle();
}

void TQtFormWindow::ShowMenu() {
    QWidget* widget = Widget();
    if (widget == nullptr) return;
    TMainMenu* menu = FForm.Menu();
    if (menu == nullptr || FForm.MenuBarHeight() == 0) {
        if (FMenuBar) FMenuBar->hide();
        return;
    }
    if (!FMenuBar) {
        // A layout that holds nothing but the bar: it keeps the bar across the top at the
        // window's width, and leaves the toolkit's child windows and the window's size alone.
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        FMenuBar = new QMenuBar(widget);
        FMenuBar->setNativeMenuBar(false);
        layout->setMenuBar(FMenuBar);
    }
    // The old menus go once whatever runs now (perhaps a pick in one of them) is over.
    for (QAction* action : FMenuBar->actions())
        if (QMenu* old = action->menu()) old->deleteLater();
    FMenuBar->clear();
    TQtEventGate* gate = &Gate();
    const TMenuItem& bar = menu->Items();
    for (int i = 0; i < bar.Count(); ++i) {
        TMenuItem& item = *bar.Items(i);
        if (!item.Visible() || item.IsLine()) continue;
        QMenu* qmenu = FMenuBar->addMenu(ToQString(item.Caption()));
        qmenu->setEnabled(item.Enabled());
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [gate, &item, qmenu] {
            // The old actions refer to items, so they go before UpdateItems can change those;
            // filling comes last to read the updated state.
            ClearQtMenu(*qmenu);
            gate->Guarded([&item] { item.UpdateItems(); });
            FillQtMenu(*qmenu, item, [gate](TMenuItem& aPicked) { gate->Guarded([&aPicked] { aPicked.Click(); }); });
        });
    }
    FMenuBar->setFixedHeight(FForm.MenuBarHeight());
    FMenuBar->show();
    FMenuBar->raise();
}
