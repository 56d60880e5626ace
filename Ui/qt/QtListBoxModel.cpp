/*
 * Answers the view from the list box itself and turns each change notice into the matching Qt
 * signals. Text is read live, but the row count is a copy: RowInserted and RowDeleted move it by
 * one and Reset takes it afresh, so an insertion or deletion needs its notice.
 */
#include "Ui/qt/QtListBoxModel.h"

#include "Ui/CustomListBox.h"
#include "Ui/qt/QtConversions.h"

TQtListBoxModel::TQtListBoxModel(const TCustomListBox& aListBox) : FListBox(aListBox), FRowCount(aListBox.RowCount()) {}

int TQtListBoxModel::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : FRowCount; }

QVariant TQtListBoxModel::data(const QModelIndex& anIndex, int aRole) const {
    const int row = anIndex.row();
    // Tested against the list box's own count, because the text comes from there and FRowCount can
    // differ from it until the notice arrives.
    if (!anIndex.isValid() || row >= FListBox.RowCount()) return {};
    if (aRole == Qt::DisplayRole || aRole == Qt::AccessibleTextRole)
        return ToQString(FListBox.Items().Strings(FListBox.ItemOfRow(row)));
    return {};
}

Qt::ItemFlags TQtListBoxModel::flags(const QModelIndex& anIndex) const {
    if (!anIndex.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TQtListBoxModel::RowInserted(int aRow) {
    beginInsertRows({}, aRow, aRow);
    ++FRowCount;
    endInsertRows();
}

void TQtListBoxModel::RowDeleted(int aRow) {
    beginRemoveRows({}, aRow, aRow);
    --FRowCount;
    endRemoveRows();
}

void TQtListBoxModel::RowChanged(int aRow) {
    const QModelIndex changed = index(aRow);
    emit dataChanged(changed, changed);
}

// A move from 2 to 5 gives Qt 6 as the destination; from 5 to 2 it gives 2.
void TQtListBoxModel::RowMoved(int aFrom, int aTo) {
    // Qt names the row before which the moved row lands, counted before the move.
    beginMoveRows({}, aFrom, aFrom, {}, aTo > aFrom ? aTo + 1 : aTo);
    endMoveRows();
}

void TQtListBoxModel::Reset() {
    beginResetModel();
    FRowCount = FListBox.RowCount();
    endResetModel();
}

void TQtListBoxModel::RowsRepaint(int aRow) {
    // An empty model has no first or last row to name.
    if (FRowCount == 0) return;
    if (aRow < 0)
        emit dataChanged(index(0), index(FRowCount - 1), {Qt::DecorationRole});
    else
        emit dataChanged(index(aRow), index(aRow), {Qt::DecorationRole});
}
