#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ListBoxView.h"
#include "Ui/qt/QtWindow.h"

class QListWidget;
class TCustomListBox;
class TQtInputRouter;
class TQtRowDelegate;

// The window of a list box: a list widget (TQtWindowWidget<QListWidget>) that mirrors the toolkit's items. The toolkit owns
// the items, the selection and the first shown row; the view follows every change it is told
// of, and what the user does in the view (keys, the scroll bar, the wheel) goes back through
// SelectByUser and SetTopIndex. Rows are ItemHeight pixels high and the frame is BorderSize
// pixels wide, so that the view's rows lie where the toolkit's ItemAtPos finds them.
class TQtListBoxWindow : public TQtWindow, public TListBoxView {
public:
    TQtListBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCustomListBox& aListBox, QWidget* aParent);
    TQtListBoxWindow(const TQtListBoxWindow&) = delete;
    TQtListBoxWindow& operator=(const TQtListBoxWindow&) = delete;
    ~TQtListBoxWindow() override;

    void Invalidate(const TRect& aRect) override;

    void ItemInserted(int anIndex) override;
    void ItemDeleted(int anIndex) override;
    void ItemChanged(int anIndex) override;
    void ItemsReset() override;
    void SelectionChanged() override;
    void TopIndexChanged() override;

protected:
    void ApplyStyle() override;

private:
    // The work of the notices, also done while the window is being made (when no override
    // may be called yet).
    void ShowStyle();
    void ReloadItems();
    void ShowSelection();
    void ShowTopIndex();
    QListWidget& List() const;
    void UserSelected(int aRow);
    void UserScrolled(int aValue);
    // The toolkit's first shown row becomes the view's; where the view cannot scroll that far,
    // the toolkit takes the view's.
    void SyncTopIndex();
    void ApplyItemHeight();

    TCustomListBox& FListBox;
    TQtRowDelegate* FDelegate;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
