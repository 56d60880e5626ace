#pragma once

#include <string>
#include <vector>

#include "Ui/Component.h"
#include "Ui/Rect.h"
#include "Ui/ShortCut.h"

class TAction;
class TControl;
class TForm;

// The caption without its accelerator marks ("&Undo" gives "Undo", "&&" a plain '&').
std::string StripAccelerator(const std::string& aCaption);
// The upper-case accelerator letter or digit of a caption (the one after a single '&'); 0 when
// it has none.
char AcceleratorOf(const std::string& aCaption);

// An entry of a menu: a command, a separator (the caption "-"), or a submenu (an item with
// items). An item bound to an action (SetAction) shows the action's caption, hint, first
// shortcut, enabled and checked state, as they are when the menu is shown; a click executes the
// action. An item without one shows its own and fires OnClick.
//
// Items are made with Add, AddAction, AddLine and AddSubmenu and owned by their parent item,
// which destroys them with itself.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* anOwner);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    ~TMenuItem() override;

    std::string Caption() const;
    void SetCaption(const std::string& aValue);
    std::string Hint() const;
    void SetHint(const std::string& aValue) { FHint = aValue; }
    TShortCut ShortCut() const;
    void SetShortCut(TShortCut aValue) { FShortCut = aValue; }
    bool Enabled() const;
    void SetEnabled(bool aValue) { FEnabled = aValue; }
    bool Checked() const;
    void SetChecked(bool aValue) { FChecked = aValue; }
    bool Visible() const;
    void SetVisible(bool aValue) { FVisible = aValue; }
    bool IsLine() const { return FCaption == "-" && FAction == nullptr; }

    TAction* Action() const { return FAction; }
    void SetAction(TAction* anAction);

    // The item it lies in; nullptr for a menu's root.
    TMenuItem* Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Throws EListError for an index outside 0..Count() - 1.
    TMenuItem* Items(int anIndex) const;
    TMenuItem* Add(const std::string& aCaption);
    TMenuItem* AddAction(TAction* anAction);
    TMenuItem* AddLine();
    TMenuItem* AddSubmenu(const std::string& aCaption) { return Add(aCaption); }
    // The item among these (not their submenus) whose caption without accelerators is aCaption;
    // nullptr when none.
    TMenuItem* Find(const std::string& aCaption) const;
    // The menu the item lies in; nullptr while it lies in none.
    class TMenu* Menu() const;

    TNotifyEvent OnClick;

    // A click on an enabled command: the action's Execute, else OnClick. A separator, a
    // submenu or a disabled item does nothing.
    void Click();
    // The actions of these items and of their submenus are updated (TAction::Update), as
    // before the menu shows them.
    void UpdateItems();
    // The visible command among these items and their submenus that has aKey with aShift;
    // nullptr when none.
    TMenuItem* FindShortCut(uint16_t aKey, TShiftState aShift) const;

    void Notification(TComponent* aComponent, TOperation anOperation) override;

private:
    friend class TMenu;

    void Changed();

    std::string FCaption;
    std::string FHint;
    TShortCut FShortCut;
    bool FEnabled = true;
    bool FChecked = false;
    bool FVisible = true;
    TAction* FAction = nullptr;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;
    std::vector<TMenuItem*> FItems;
};

// A tree of menu items under Items (a root without a caption).
class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* anOwner);
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;
    ~TMenu() override;

    TMenuItem& Items() const { return *FItems; }

    // The items changed (one was added, removed or renamed): a shown menu bar shows them anew.
    virtual void ItemsChanged() {}

    // Shows aMenu's items (updated first) through the host at aScreenPoint, and clicks the item
    // the user picks. Whether one was picked.
    static bool Open(TMenuItem& aMenu, TPoint aScreenPoint);

private:
    TMenuItem* FItems = nullptr;
};

// The menu bar of a form (TForm::SetMenu): its items are the menus (File, Edit, ...), opened
// with the mouse or with Alt and the accelerator letter.
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* anOwner);
    // The form that shows it; nullptr when none does.
    TForm* Form() const { return FForm; }
    void ItemsChanged() override;

private:
    friend class TForm;
    TForm* FForm = nullptr;
};

// A menu opened at a point or over a control (a worm's menu, opened with a right click or the
// menu key).
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* anOwner);

    // The control it was last opened over; nullptr when it was opened at a point.
    TControl* PopupComponent() const { return FPopupComponent; }
    // OnPopup, then the items at the screen point (X, Y); the one picked is clicked. Whether
    // one was.
    bool Popup(int X, int Y);
    // The same over aControl: at the middle of its client area.
    bool PopupAt(TControl& aControl);

    // Before the menu shows: a handler may change the items or the actions' state.
    TNotifyEvent OnPopup;

    void Notification(TComponent* aComponent, TOperation anOperation) override;

private:
    TControl* FPopupComponent = nullptr;
};
