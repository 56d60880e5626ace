#pragma once

#include <QDialog>
#include <QWidget>
#include <string>
#include <vector>

#include "Ui/ValuesQuestion.h"

// The dialog of a question for several values: a label and a combo box (a choice) or a spin
// box (a number) per field, in the fields' order, with OK (Return) and Cancel (Escape).
class TQtValuesDialog : public QDialog {
public:
    TQtValuesDialog(QWidget* aParent, const std::string& aCaption, const std::vector<TValueField>& aFields);

    // The fields with the values the dialog shows now.
    std::vector<TValueField> Values() const;

private:
    std::vector<TValueField> FFields;
    std::vector<QWidget*> FEditors;  // owned by the dialog
};
