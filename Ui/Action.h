#pragma once

#include <string>
#include <vector>

#include "Ui/Component.h"
#include "Ui/ShortCut.h"

class TActionList;

// A command of a program, made once and shared by its menu items and its keys: a caption (with
// '&' before the accelerator letter), a hint (what it does, for tooltips and help), its
// shortcuts (the first is the one menus show), and whether it is enabled and checked. Menu
// items bound to it show its state as it is when they are shown.
//
// Update fires OnUpdate, in which a program sets Enabled, Checked or the caption from its state;
// menus call it before they show the action (a disabled one greyed, not to be picked), a key
// before it runs it. Execute runs OnExecute when the action is enabled after that update, and
// OnRefused otherwise (a key of a disabled action), in which a program may say why nothing
// happens.
class TAction : public TComponent {
public:
    explicit TAction(TComponent* anOwner);
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;
    ~TAction() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& aValue) { FCaption = aValue; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& aValue) { FHint = aValue; }

    // Every key of the action; empty without one. Throws EInvalidOperation (nothing changes)
    // when another action of the same list has one of them: a key does one thing.
    const std::vector<TShortCut>& ShortCuts() const { return FShortCuts; }
    void SetShortCuts(std::vector<TShortCut> aValue);
    // The first shortcut (empty without one).
    TShortCut ShortCut() const { return FShortCuts.empty() ? TShortCut{} : FShortCuts.front(); }
    void SetShortCut(TShortCut aValue) { SetShortCuts(aValue.Empty() ? std::vector<TShortCut>{} : std::vector<TShortCut>{aValue}); }
    bool HasShortCut(uint16_t aKey, TShiftState aShift) const;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool aValue) { FEnabled = aValue; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool aValue) { FChecked = aValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool aValue) { FVisible = aValue; }

    // The list the action belongs to; nullptr: none. SetActionList throws EInvalidOperation (and
    // the action stays where it was) when an action of that list has one of its keys.
    TActionList* ActionList() const { return FActionList; }
    void SetActionList(TActionList* aList);

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;
    TNotifyEvent OnRefused;

    // Fires OnUpdate.
    void Update();
    // Update, then OnExecute when the action is enabled (whether it ran), else OnRefused.
    bool Execute();

private:
    friend class TActionList;

    std::string FCaption;
    std::string FHint;
    std::vector<TShortCut> FShortCuts;
    bool FEnabled = true;
    bool FChecked = false;
    bool FVisible = true;
    TActionList* FActionList = nullptr;
};

// The actions of a form or a part of it, in the order they joined (an action leaves the list
// when it is destroyed; the list's actions leave it when the list goes). A key pressed in the form
// goes to the action of the list that has it (IsShortCut) before any control hears it.
class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* anOwner);
    TActionList(const TActionList&) = delete;
    TActionList& operator=(const TActionList&) = delete;
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    // Throws EListError for an index outside 0..ActionCount() - 1.
    TAction* Actions(int anIndex) const;
    // A new action in this list, owned by the list's owner (the list itself when it has none).
    TAction* Add(const std::string& aCaption, std::vector<TShortCut> aShortCuts = {}, const std::string& aHint = {});

    // The action that has aKey with aShift; nullptr when none.
    TAction* FindShortCut(uint16_t aKey, TShiftState aShift) const;
    // Runs the action of aKey (Execute) and returns true when an action has the key, whether or
    // not it was enabled: the key is the action's and does nothing else.
    bool IsShortCut(uint16_t aKey, TShiftState aShift);
    // Update of every action, in order.
    void UpdateActions();

private:
    friend class TAction;

    // The action other than anAction that has one of aShortCuts; nullptr when none.
    TAction* Clash(const TAction* anAction, const std::vector<TShortCut>& aShortCuts) const;
    void Remove(TAction* anAction);

    std::vector<TAction*> FActions;
};
