/*
 * Runs a top-level window: its state and place, menu bar, focus, keys and closing. Changes to
 * style, state, position or menu are stored first and then announced through NotifyStyleChanged,
 * while WindowStateChanged takes a report from the window without answering it. Keys enter at
 * KeyDown, which tries IsShortCut, then the form's own handler, then the active control. The form
 * may outlive its menu and active control, so it registers for their removal and clears the
 * pointers in Notification.
 */
#include "Ui/Form.h"

#include "Ui/Action.h"
#include "Ui/Application.h"
#include "Ui/Host.h"
#include "Ui/Menu.h"

TForm::TForm(TComponent* anOwner) : TWinControl(anOwner) {
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 640, 480);
}

TForm::~TForm() { DestroyHandle(); }

void TForm::SetBorderStyle(TFormBorderStyle aValue) {
    if (aValue == FBorderStyle) return;
    FBorderStyle = aValue;
    NotifyStyleChanged();
}

void TForm::SetWindowState(TWindowState aValue) {
    if (aValue == FWindowState) return;
    // Saved only on leaving wsNormal: going from maximized to minimized must not overwrite the
    // normal bounds with the maximized ones.
    if (FWindowState == TWindowState::wsNormal) FRestoredBounds = BoundsRect();
    FWindowState = aValue;
    NotifyStyleChanged();
}

void TForm::WindowStateChanged(TWindowState aState, const TRect& aNormal) {
    // The window showing a state the form gave it tells nothing new.
    if (aState == FWindowState) return;
    if (aState != TWindowState::wsNormal) {
        if (!aNormal.IsEmpty())
            FRestoredBounds = aNormal;
        else if (FWindowState == TWindowState::wsNormal)
            FRestoredBounds = BoundsRect();
    }
    FWindowState = aState;
}

TRect TForm::RestoredBounds() const {
    return FWindowState == TWindowState::wsNormal || FRestoredBounds.IsEmpty() ? BoundsRect() : FRestoredBounds;
}

void TForm::SetPosition(TPosition aValue) {
    if (aValue == FPosition) return;
    FPosition = aValue;
    NotifyStyleChanged();
}

void TForm::SetActiveControl(TWinControl* aControl) {
    if (aControl == FActiveControl) return;
    if (aControl != nullptr) {
        // The walk starts at aControl itself, so the form is accepted too. The check comes before
        // the assignment, so a throw leaves the old active control in place.
        const TControl* p = aControl;
        while (p != nullptr && p != this) p = p->Parent();
        if (p == nullptr) throw EInvalidOperation("Cannot focus a control that does not lie inside the form");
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

void TForm::SetMenu(TMainMenu* aMenu) {
    if (aMenu == FMenu) return;
    if (FMenu != nullptr) {
        FMenu->FForm = nullptr;
        RemoveFreeNotification(FMenu);
    }
    FMenu = aMenu;
    if (aMenu != nullptr) {
        // A menu belongs to one form: its former form lets go first, which sets aMenu's FForm to
        // nullptr, so this must precede the assignment below.
        if (aMenu->FForm != nullptr) aMenu->FForm->SetMenu(nullptr);
        aMenu->FForm = this;
        FreeNotification(aMenu);
    }
    MenuChanged();
}

int TForm::MenuBarHeight() const {
    if (FMenu == nullptr) return 0;
    const TMenuItem& items = FMenu->Items();
    for (int i = 0; i < items.Count(); ++i)
        if (items.Items(i)->Visible()) return Host().MenuBarHeight();
    return 0;
}

void TForm::MenuChanged() {
    if (ComponentState().Contains(TComponentStateFlag::csDestroying)) return;
    NotifyStyleChanged();
    Realign();
}

void TForm::AdjustClientRect(TRect& aRect) const {
    TWinControl::AdjustClientRect(aRect);
    // A form lower than its bar gets an empty rectangle, not a negative one: Top 0, Bottom 15 and
    // a bar of 20 give Top 15.
    aRect.Top = std::min(aRect.Bottom, aRect.Top + MenuBarHeight());
}

bool TForm::OpenMenu(TMenuItem& aMenu) {
    int left = 0;
    if (FMenu != nullptr) {
        const TMenuItem& bar = FMenu->Items();
        // Adds up the visible items before aMenu, each its text width plus 16: widths 30 and 40
        // place the third menu at 46 + 56 = 102.
        for (int i = 0; i < bar.Count() && bar.Items(i) != &aMenu; ++i)
            if (bar.Items(i)->Visible()) left += Host().TextExtent(Font(), StripAccelerator(bar.Items(i)->Caption())).Width + 16;
    }
    return TMenu::Open(aMenu, ClientToScreen({left, MenuBarHeight()}));
}

bool TForm::IsShortCut(uint16_t aKey, TShiftState aShift) {
    if (FMenu != nullptr && aShift == TShiftState{TShift::ssAlt}) {
        const TMenuItem& bar = FMenu->Items();
        for (int i = 0; i < bar.Count(); ++i) {
            TMenuItem* menu = bar.Items(i);
            if (menu->Visible() && menu->Enabled() && menu->Count() > 0 && AcceleratorOf(menu->Caption()) == aKey) {
                OpenMenu(*menu);
                return true;
            }
        }
    }
    if (FMenu != nullptr) {
        if (TMenuItem* item = FMenu->Items().FindShortCut(aKey, aShift)) {
            if (TAction* action = item->Action()) action->Execute();
            else item->Click();
            return true;
        }
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        // FMenu was searched above, so it is passed over here; the first match in component order
        // ends the search.
        if (auto* list = dynamic_cast<TActionList*>(component)) {
            if (list->IsShortCut(aKey, aShift)) return true;
        } else if (auto* menu = dynamic_cast<TMenu*>(component); menu != nullptr && menu != FMenu) {
            if (TMenuItem* item = menu->Items().FindShortCut(aKey, aShift)) {
                if (TAction* action = item->Action()) action->Execute();
                else item->Click();
                return true;
            }
        }
    }
    return false;
}

void TForm::KeyDown(uint16_t& Key, TShiftState Shift) {
    // An active control that is the form itself counts as none; the last line would otherwise call
    // this method again without end.
    TWinControl* target = FActiveControl != this ? FActiveControl : nullptr;
    if (Key != 0 && !(target != nullptr && target->KeepsKey(Key, Shift)) && IsShortCut(Key, Shift)) {
        Key = 0;
        return;
    }
    if (FKeyPreview || target == nullptr) TWinControl::KeyDown(Key, Shift);
    // The form's handler may have used the key, moved the focus or destroyed the target, for which
    // Notification sets FActiveControl to nullptr; the target is touched only if it is still the
    // active control.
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
    // Set before the event, so a call made from within OnCreate does not fire it again.
    FCreated = true;
    FireEvent(OnCreate, this);
}

void TForm::Notification(TComponent* aComponent, TOperation anOperation) {
    if (anOperation == TOperation::opRemove && aComponent == FActiveControl) FActiveControl = nullptr;
    if (anOperation == TOperation::opRemove && aComponent == FMenu) {
        FMenu = nullptr;
        MenuChanged();
    }
    TWinControl::Notification(aComponent, anOperation);
}
