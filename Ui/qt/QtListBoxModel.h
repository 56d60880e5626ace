#pragma once

#include <QAbstractListModel>

class TCustomListBox;

// The rows of a list box as a Qt model: one row per row the list box shows, its text read from
// the list box when the view asks, so that ten thousand items cost no Qt item each. The model
// keeps its own row count, changed only between Qt's begin and end notices, so that Qt sees the
// rows change exactly as it is told.
class TQtListBoxModel : public QAbstractListModel {
public:
    explicit TQtListBoxModel(const TCustomListBox& aListBox);

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& anIndex, int aRole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& anIndex) const override;

    void RowInserted(int aRow);
    void RowDeleted(int aRow);
    void RowChanged(int aRow);
    void RowMoved(int aFrom, int aTo);
    void Reset();
    // Asks the view to paint aRow again (-1: every row).
    void RowsRepaint(int aRow);

private:
    const TCustomListBox& FListBox;
    int FRowCount;
};
