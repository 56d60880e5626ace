#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ValueControlView.h"
#include "Ui/qt/QtWindow.h"

class QLineEdit;
class TEdit;
class TQtEventGate;
class TQtInputRouter;

// The window of an edit: a QLineEdit that shows the toolkit's text, selection and MaxLength.
// The toolkit owns the text and handles the keys it edits with (the form hears them first);
// what the line edit does itself (other characters, the clipboard, the mouse) comes back as the
// new text and selection through SetTextAndSelection and SetSelection. Positions are the
// toolkit's characters, converted from and to Qt's UTF-16 positions here.
class TQtEditWindow : public TQtWindow, public TValueControlView {
public:
    TQtEditWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TEdit& anEdit, QWidget* aParent);
    TQtEditWindow(const TQtEditWindow&) = delete;
    TQtEditWindow& operator=(const TQtEditWindow&) = delete;
    ~TQtEditWindow() override;

    void ValueChanged() override;
    void RangeChanged() override;

protected:
    void ApplyStyle() override;

private:
    QLineEdit& Line() const;
    // The work of the notices, also done while the window is being made.
    void ShowStyle();
    void ShowMaxLength();
    void ShowText();
    // The user edited the text or moved the selection in the line edit.
    void UserEdited();
    void UserSelected();

    TEdit& FEdit;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
