/*
 * Keeps trees of menu items and carries the user's pick to a command. An item bound to an action
 * asks it for its state at each call instead of copying it. A change climbs from the item through
 * its parents to the root, which knows the menu, and TMainMenu passes it on to its form. Opening
 * goes the other way: TPopupMenu settles its control and fires OnPopup, then Open updates the
 * actions, has the host show the items and clicks the one picked. Actions and popup controls are
 * held by plain pointers, which Notification clears when they are destroyed.
 */
#include "Ui/Menu.h"

#include <algorithm>
#include <cctype>

#include "Ui/Action.h"
#include "Ui/Control.h"
#include "Ui/Form.h"
#include "Ui/Host.h"
#include "Ui/UiErrors.h"

std::string StripAccelerator(const std::string& aCaption) {
    std::string text;
    for (size_t i = 0; i < aCaption.size(); ++i) {
        // Skips the mark and lets the next character through unexamined, so "R&&D" gives "R&D"; a
        // '&' at the very end is dropped.
        if (aCaption[i] == '&' && i + 1 < aCaption.size()) ++i;
        else if (aCaption[i] == '&') continue;
        text += aCaption[i];
    }
    return text;
}

char AcceleratorOf(const std::string& aCaption) {
    for (size_t i = 0; i + 1 < aCaption.size(); ++i) {
        if (aCaption[i] != '&') continue;
        // A pair is stepped over whole, so in "R&&D &Now" the accelerator is 'N' and not 'D'.
        if (aCaption[i + 1] == '&') {
            ++i;
            continue;
        }
        // The cast matters for UTF-8 captions: isalnum is undefined for a negative char.
        const auto c = static_cast<unsigned char>(aCaption[i + 1]);
        // The first single mark decides, even when no letter or digit follows it: "&-A &B" gives
        // 0.
        return std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '\0';
    }
    return '\0';
}

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* anOwner) : TComponent(anOwner) {}

TMenuItem::~TMenuItem() {
    // The items go with the owner's destruction of its components; they must not reach back.
    for (TMenuItem* item : FItems) item->FParent = nullptr;
    FItems.clear();
    // An item destroyed on its own leaves its parent's list before the menu is told, so that the
    // menu no longer finds it there.
    if (FParent != nullptr) {
        std::erase(FParent->FItems, this);
        FParent->Changed();
    }
}

std::string TMenuItem::Caption() const { return FAction != nullptr ? FAction->Caption() : FCaption; }

void TMenuItem::SetCaption(const std::string& aValue) {
    if (aValue == FCaption) return;
    FCaption = aValue;
    Changed();
}

std::string TMenuItem::Hint() const { return FAction != nullptr ? FAction->Hint() : FHint; }
TShortCut TMenuItem::ShortCut() const { return FAction != nullptr ? FAction->ShortCut() : FShortCut; }
bool TMenuItem::Enabled() const { return FAction != nullptr ? FAction->Enabled() : FEnabled; }
bool TMenuItem::Checked() const { return FAction != nullptr ? FAction->Checked() : FChecked; }
// Unlike the getters above, the action does not replace the item's own value here: either one can
// hide the item.
bool TMenuItem::Visible() const { return FVisible && (FAction == nullptr || FAction->Visible()); }

void TMenuItem::SetAction(TAction* anAction) {
    if (anAction == FAction) return;
    if (FAction != nullptr) RemoveFreeNotification(FAction);
    FAction = anAction;
    if (anAction != nullptr) FreeNotification(anAction);
    Changed();
}

TMenuItem* TMenuItem::Items(int anIndex) const {
    if (anIndex < 0 || anIndex >= Count()) throw EListError("Menu item index out of bounds (" + std::to_string(anIndex) + ")");
    return FItems[static_cast<size_t>(anIndex)];
}

TMenuItem* TMenuItem::Add(const std::string& aCaption) {
    auto* item = Create<TMenuItem>(this);
    item->FCaption = aCaption;
    // The parent must be set before Changed, which finds the menu by climbing from parent to
    // parent.
    item->FParent = this;
    FItems.push_back(item);
    Changed();
    return item;
}

TMenuItem* TMenuItem::AddAction(TAction* anAction) {
    TMenuItem* item = Add({});
    item->SetAction(anAction);
    return item;
}

TMenuItem* TMenuItem::AddLine() { return Add("-"); }

TMenuItem* TMenuItem::Find(const std::string& aCaption) const {
    for (TMenuItem* item : FItems)
        if (!item->IsLine() && StripAccelerator(item->Caption()) == aCaption) return item;
    return nullptr;
}

TMenu* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->FParent != nullptr) root = root->FParent;
    return root->FMenu;
}

void TMenuItem::Changed() {
    if (TMenu* menu = Menu()) menu->ItemsChanged();
}

void TMenuItem::Click() {
    // Enabled() asks the action when there is one, so its state at the moment of the click counts.
    if (IsLine() || !FItems.empty() || !Enabled()) return;
    if (FAction != nullptr)
        FAction->Execute();
    else
        FireEvent(OnClick, this);
}

void TMenuItem::UpdateItems() {
    for (TMenuItem* item : FItems) {
        if (item->FAction != nullptr) item->FAction->Update();
        item->UpdateItems();
    }
}

TMenuItem* TMenuItem::FindShortCut(uint16_t aKey, TShiftState aShift) const {
    for (TMenuItem* item : FItems) {
        // A hidden submenu is skipped with all that lies in it, so its commands cannot be reached
        // by shortcut.
        if (!item->Visible() || item->IsLine()) continue;
        if (item->FItems.empty()) {
            // A bound action's shortcuts replace the item's own. Enabled is not asked, so a
            // disabled command can be returned; Click then does nothing.
            const bool matches = item->FAction != nullptr ? item->FAction->HasShortCut(aKey, aShift)
                                                          : item->FShortCut.Matches(aKey, aShift);
            if (matches) return item;
        } else if (TMenuItem* found = item->FindShortCut(aKey, aShift)) {
            return found;
        }
    }
    return nullptr;
}

void TMenuItem::Notification(TComponent* aComponent, TOperation anOperation) {
    // With the action gone, the getters fall back to the item's own stored values.
    if (anOperation == TOperation::opRemove && aComponent == FAction) FAction = nullptr;
    TComponent::Notification(aComponent, anOperation);
}

// ---- TMenu

TMenu::TMenu(TComponent* anOwner) : TComponent(anOwner) {
    FItems = Create<TMenuItem>(this);
    FItems->FMenu = this;
}

// From here on Menu() gives nullptr for the items, so changes to them no longer reach a menu being
// destroyed.
TMenu::~TMenu() { FItems->FMenu = nullptr; }

bool TMenu::Open(TMenuItem& aMenu, TPoint aScreenPoint) {
    aMenu.UpdateItems();
    TMenuItem* picked = Host().PopupMenu(aMenu, aScreenPoint);
    if (picked == nullptr) return false;
    picked->Click();
    // True means that an item was picked, even if Click found nothing to do.
    return true;
}

TMainMenu::TMainMenu(TComponent* anOwner) : TMenu(anOwner) {}

void TMainMenu::ItemsChanged() {
    if (FForm != nullptr) FForm->MenuChanged();
}

// ---- TPopupMenu

TPopupMenu::TPopupMenu(TComponent* anOwner) : TMenu(anOwner) {}

bool TPopupMenu::Popup(int X, int Y) {
    if (FPopupComponent != nullptr) RemoveFreeNotification(FPopupComponent);
    // Cleared before OnPopup, so that a handler does not see the control of an earlier PopupAt.
    FPopupComponent = nullptr;
    FireEvent(OnPopup, this);
    return Open(Items(), {X, Y});
}

bool TPopupMenu::PopupAt(TControl& aControl) {
    if (FPopupComponent != nullptr && FPopupComponent != &aControl) RemoveFreeNotification(FPopupComponent);
    FPopupComponent = &aControl;
    FreeNotification(&aControl);
    // Taken before OnPopup runs, so a handler that moves the control does not shift the menu. A
    // client area of 200 by 100 gives the client point (100, 50).
    const TPoint middle = aControl.ClientToScreen({aControl.ClientWidth() / 2, aControl.ClientHeight() / 2});
    FireEvent(OnPopup, this);
    return Open(Items(), middle);
}

void TPopupMenu::Notification(TComponent* aComponent, TOperation anOperation) {
    if (anOperation == TOperation::opRemove && aComponent == FPopupComponent) FPopupComponent = nullptr;
    TMenu::Notification(aComponent, anOperation);
}
