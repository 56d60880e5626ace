#pragma once

#include <QListView>
#include <string>
#include <vector>

// What a list box's view shows: the text of every row, and the current row (-1 for none).
inline std::vector<std::string> ViewTexts(const QListView& aView) {
    std::vector<std::string> texts;
    const QAbstractItemModel* model = aView.model();
    for (int row = 0; row < model->rowCount(); ++row) texts.push_back(model->index(row, 0).data().toString().toStdString());
    return texts;
}

inline int CurrentRow(const QListView& aView) {
    const QModelIndex current = aView.currentIndex();
    return current.isValid() ? current.row() : -1;
}
