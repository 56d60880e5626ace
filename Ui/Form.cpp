/*
 * Holds a form's window settings and routes its focus, keys and closing. A changed setting is
 * stored before NotifyStyleChanged runs, so whoever is notified reads the new value.
 * FActiveControl ties the rest together: SetActiveControl checks and sets it, KeyDown passes keys
 * to it, and Notification clears it when the control goes away.
 */
#include "Ui/Form.h"

#include "Ui/Application.h"

TForm::TForm(TComponent* anOwner) : TWinControl(anOwner) {
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 640, 480);
}

// The window goes while this is still a TForm: in the base destructor virtual calls would no
// longer reach TForm's overrides.
TForm::~TForm() { DestroyHandle(); }

void TForm::SetBorderStyle(TFormBorderStyle aValue) {
    if (aValue == FBorderStyle) return;
    FBorderStyle = aValue;
    NotifyStyleChanged();
}

void TForm::SetWindowState(TWindowState aValue) {
    if (aValue == FWindowState) return;
    FWindowState = aValue;
    NotifyStyleChanged();
}

void TForm::SetPosition(TPosition aValue) {
    if (aValue == FPosition) return;
    FPosition = aValue;
    NotifyStyleChanged();
}

void TForm::SetActiveControl(TWinControl* aControl) {
    if (aControl == FActiveControl) return;
    if (aControl != nullptr) {
        // Climbs the parents until it meets the form; nullptr means the top was reached without
        // it. The form itself passes too, and KeyDown then treats it as no active control.
        const TControl* p = aControl;
        while (p != nullptr && p != this) p = p->Parent();
        if (p == nullptr) throw EInvalidOperation("Cannot focus a control that does not lie inside the form");
        // Asks for the opRemove notice with which Notification clears the pointer.
        FreeNotification(aControl);
    }
    FActiveControl = aControl;
    TWinControl* focused = aControl != nullptr ? aControl : this;
    if (focused->HandleAllocated()) focused->Handle()->FocusRequested();
}

void TForm::BringToFront() {
    if (Visible() && HandleAllocated()) Handle()->ActivateRequested();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    FireEvent(OnCloseQuery, this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::KeyDown(uint16_t& Key, TShiftState Shift) {
    TWinControl* target = FActiveControl != this ? FActiveControl : nullptr;
    if (FKeyPreview || target == nullptr) TWinControl::KeyDown(Key, Shift);
    // The form's handler may have moved the focus or destroyed the target. Either changes
    // FActiveControl, so the comparison keeps a stale target from being called.
    if (Key == 0 || target == nullptr || FActiveControl != target) return;
    target->KeyDown(Key, Shift);
}

void TForm::VisibleChanged() {
    TWinControl::VisibleChanged();
    if (!Visible() && !ComponentState().Contains(TComponentStateFlag::csDestroying)) FireEvent(OnHide, this);
}

void TForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    if (FCreated) return;
    // Set before the event, so that a handler that leads back here does not fire OnCreate twice.
    FCreated = true;
    FireEvent(OnCreate, this);
}

void TForm::Notification(TComponent* aComponent, TOperation anOperation) {
    if (anOperation == TOperation::opRemove && aComponent == FActiveControl) FActiveControl = nullptr;
    TWinControl::Notification(aComponent, anOperation);
}
