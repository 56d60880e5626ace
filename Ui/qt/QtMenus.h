#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

#include "Ui/qt/QtWindow.h"

class TForm;
class TMenuItem;
class TQtInputRouter;

// Fills aMenu with aItems' visible items as they are now: a QAction for each command with its
// caption (Qt reads the same '&' accelerators), its shortcut's text after a tab (shown, not
// bound: the toolkit's own key handling runs shortcuts, so that a key does one thing), its hint
// as the tooltip, enabled and checked; a separator; a submenu filled the same way. aPicked hears
// the item whose QAction was triggered.
void FillQtMenu(QMenu& aMenu, TMenuItem& aItems, const std::function<void(TMenuItem&)>& aPicked);

// Takes aMenu's items and submenus away (the submenus go once the event that runs now is over).
void ClearQtMenu(QMenu& aMenu);

// The window of a form: a TQtWindow that shows the form's main menu as a QMenuBar across the
// top of the client area (which the form keeps free for it, TForm::MenuBarHeight). Each menu
// is updated (its actions' OnUpdate) and filled anew when it opens; a pick clicks the item.
// Alt and an accelerator letter open a menu through the bar, as Qt does.
class TQtFormWindow : public TQtWindow {
public:
    TQtFormWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TForm& aForm, QWidget* aParent);
    TQtFormWindow(const TQtFormWindow&) = delete;
    TQtFormWindow& operator=(const TQtFormWindow&) = delete;
    ~TQtFormWindow() override;

    // The bar; nullptr while the form has no menu.
    QMenuBar* MenuBar() const { return FMenuBar.data(); }

protected:
    void ApplyStyle() override;

private:
    // Makes the bar's menus from the form's menu (or takes the bar away without one).
    void ShowMenu();

    TForm& FForm;
    QPointer<QMenuBar> FMenuBar;
};
