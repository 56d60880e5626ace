#pragma once

#include <QMetaObject>
#include <memory>
#include <vector>

#include "Ui/ListBoxView.h"
#include "Ui/qt/QtWindow.h"

class QListView;
class TCustomListBox;
class TQtInputRouter;
class TQtItemPictures;
class TQtListBoxModel;
class TQtRowDelegate;

// The window of a list box: a list view (TQtWindowWidget<QListView>) over a model that reads the
// toolkit's shown rows (TQtListBoxModel). The toolkit owns the items, the filter, the selection
// and the first shown row; the view follows every change it is told of, and what the user does
// in the view (keys, the scroll bar, the wheel) goes back through SelectByUser and SetTopIndex.
// Rows are ItemHeight pixels high and the frame is BorderSize pixels wide, so that the view's
// rows lie where the toolkit's ItemAtPos finds them. Item pictures are painted by the row
// delegate from TQtItemPictures, made only for rows that are painted, and so is the drop mark.
class TQtListBoxWindow : public TQtWindow, public TListBoxView {
public:
    TQtListBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCustomListBox& aListBox, QWidget* aParent);
    TQtListBoxWindow(const TQtListBoxWindow&) = delete;
    TQtListBoxWindow& operator=(const TQtListBoxWindow&) = delete;
    ~TQtListBoxWindow() override;

    void Invalidate(const TRect& aRect) override;

    void RowInserted(int aRow) override;
    void RowDeleted(int aRow) override;
    void RowChanged(int aRow) override;
    void RowMoved(int aFrom, int aTo) override;
    void RowsReset() override;
    void PictureChanged(int aRow) override;
    void SelectionChanged() override;
    void TopIndexChanged() override;
    void DropGapChanged() override;

    // The view's pictures, for tests and measurements.
    const TQtItemPictures& Pictures() const { return *FPictures; }

protected:
    void ApplyStyle() override;
    // The list paints its rows in its viewport.
    void RepaintWidget(const QRegion& aRegion) override;

private:
    // The work of the notices, also done while the window is being made (when no override
    // may be called yet).
    void ShowStyle();
    void ShowSelection();
    void ShowTopIndex();
    QListView& List() const;
    void UserSelected(int aRow);
    void UserScrolled(int aValue);
    // The toolkit's first shown row becomes the view's; where the view cannot scroll that far,
    // the toolkit takes the view's.
    void SyncTopIndex();
    // Takes on the toolkit's row height and picture size; whether either changed.
    bool ApplyRowLayout();
    // Lays the rows out now when they changed since the last layout: Qt does it on a later turn
    // of the loop, and until then its scroll range is that of the old rows.
    void LayOutChangedRows();

    TCustomListBox& FListBox;
    std::unique_ptr<TQtListBoxModel> FModel;
    std::unique_ptr<TQtItemPictures> FPictures;
    std::unique_ptr<TQtRowDelegate> FDelegate;
    int FSyncing = 0;
    bool FRowsChanged = false;
    std::vector<QMetaObject::Connection> FConnections;
};
