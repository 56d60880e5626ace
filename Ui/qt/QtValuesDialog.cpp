/*
 * Builds a form of editors from a list of value fields and reads the answers back from them. The
 * constructor stores each field's editor at the field's own index and Values pairs the two lists
 * by that index, so they must keep the same length and order. The stored fields keep the values
 * they came with: Values fills in a copy and does not look at how the dialog was closed.
 */
#include "Ui/qt/QtValuesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "Ui/qt/QtConversions.h"

namespace {

// The room a title bar takes beside its title: the window's icon and its buttons.
constexpr int TitleBarRoom = 160;

}  // namespace

TQtValuesDialog::TQtValuesDialog(QWidget* aParent, const std::string& aCaption, const std::vector<TValueField>& aFields)
    : QDialog(aParent), FFields(aFields) {
    setWindowTitle(ToQString(aCaption));
    auto* form = new QFormLayout;
    for (const TValueField& field : FFields) {
        QWidget* editor = nullptr;
        if (!field.Items.empty()) {
            auto* choice = new QComboBox;
            for (const std::string& item : field.Items) choice->addItem(ToQString(item));
            // The value of a choice is the index of its item, counted from 0, both here and where
            // Values reads it back.
            choice->setCurrentIndex(field.Clamped(field.Value));
            editor = choice;
        } else {
            auto* number = new QSpinBox;
            // A field whose Max lies below its Min is left with the one number Min: Min 5 and Max
            // 2 give the range 5 to 5.
            number->setRange(field.Min, std::max(field.Min, field.Max));
            number->setValue(field.Clamped(field.Value));
            if (!field.Unit.empty()) number->setSuffix(" " + ToQString(field.Unit));
            number->setAccelerated(true);
            editor = number;
        }
        form->addRow(ToQString(field.Label), editor);
        FEditors.push_back(editor);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The title stays whole in the window's title bar, beside the frame's icon and buttons.
    setMinimumWidth(std::max(layout->minimumSize().width(), fontMetrics().horizontalAdvance(windowTitle()) + TitleBarRoom));
}

std::vector<TValueField> TQtValuesDialog::Values() const {
    std::vector<TValueField> fields = FFields;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (const auto* choice = qobject_cast<const QComboBox*>(FEditors[i]))
            fields[i].Value = choice->currentIndex();
        else if (const auto* number = qobject_cast<const QSpinBox*>(FEditors[i]))
            fields[i].Value = number->value();
    }
    return fields;
}
