/*
 * Keeps actions and their lists linked in both directions and runs an action when its key is
 * pressed. A key belongs to at most one action of a list: both ways to break that, new shortcuts
 * and joining a list, go through Clash before anything changes. A key press runs from IsShortCut
 * through FindShortCut to Execute, which updates the action before it looks at whether it is
 * enabled.
 */
#include "Ui/Action.h"

#include <algorithm>

#include "Ui/UiErrors.h"

namespace {

void RefuseClash(const TAction* anOther, const std::vector<TShortCut>& aShortCuts) {
    if (anOther == nullptr) return;
    for (const TShortCut& shortCut : aShortCuts)
        if (anOther->HasShortCut(shortCut.Key, shortCut.Shift))
            throw EInvalidOperation("The key " + ShortCutToText(shortCut) + " belongs to the action '" +
                                    anOther->Caption() + "' already");
}

}  // namespace

TAction::TAction(TComponent* anOwner) : TComponent(anOwner) {}

TAction::~TAction() {
    if (FActionList != nullptr) FActionList->Remove(this);
}

void TAction::SetShortCuts(std::vector<TShortCut> aValue) {
    // Empty shortcuts go first, so they are neither compared nor stored.
    std::erase_if(aValue, [](const TShortCut& s) { return s.Empty(); });
    if (FActionList != nullptr) RefuseClash(FActionList->Clash(this, aValue), aValue);
    FShortCuts = std::move(aValue);
}

bool TAction::HasShortCut(uint16_t aKey, TShiftState aShift) const {
    return std::any_of(FShortCuts.begin(), FShortCuts.end(), [&](const TShortCut& s) { return s.Matches(aKey, aShift); });
}

void TAction::SetActionList(TActionList* aList) {
    if (aList == FActionList) return;
    // Checked before the old list is left, so a refusal leaves the action where it was.
    if (aList != nullptr) RefuseClash(aList->Clash(this, FShortCuts), FShortCuts);
    if (FActionList != nullptr) FActionList->Remove(this);
    FActionList = aList;
    if (aList != nullptr) aList->FActions.push_back(this);
}

void TAction::Update() { FireEvent(OnUpdate, this); }

bool TAction::Execute() {
    Update();
    if (!FEnabled) {
        FireEvent(OnRefused, this);
        return false;
    }
    // Enabled but without a handler: false as well, yet OnRefused stays silent.
    if (!OnExecute) return false;
    FireEvent(OnExecute, this);
    return true;
}

TActionList::TActionList(TComponent* anOwner) : TComponent(anOwner) {}

TActionList::~TActionList() {
    // Actions may outlive the list; cleared, their destructors don't call Remove on a list that is
    // gone.
    for (TAction* action : FActions) action->FActionList = nullptr;
}

TAction* TActionList::Actions(int anIndex) const {
    if (anIndex < 0 || anIndex >= ActionCount()) throw EListError("Action index out of bounds (" + std::to_string(anIndex) + ")");
    return FActions[static_cast<size_t>(anIndex)];
}

TAction* TActionList::Add(const std::string& aCaption, std::vector<TShortCut> aShortCuts, const std::string& aHint) {
    TAction* action = Create<TAction>(Owner() != nullptr ? Owner() : this);
    try {
        action->SetCaption(aCaption);
        action->SetHint(aHint);
        action->SetShortCuts(std::move(aShortCuts));
        // Joining comes last, so a clash of keys shows up here; the new action is then deleted and
        // the list is as before.
        action->SetActionList(this);
    } catch (...) {
        delete action;
        throw;
    }
    return action;
}

TAction* TActionList::FindShortCut(uint16_t aKey, TShiftState aShift) const {
    for (TAction* action : FActions)
        if (action->HasShortCut(aKey, aShift)) return action;
    return nullptr;
}

bool TActionList::IsShortCut(uint16_t aKey, TShiftState aShift) {
    TAction* action = FindShortCut(aKey, aShift);
    if (action == nullptr) return false;
    action->Execute();
    return true;
}

void TActionList::UpdateActions() {
    // A copy: an update may add or remove actions.
    const std::vector<TAction*> actions = FActions;
    // Only the pointer is compared until it is found in the list, so an action destroyed by an
    // earlier update is not touched.
    for (TAction* action : actions)
        if (std::find(FActions.begin(), FActions.end(), action) != FActions.end()) action->Update();
}

TAction* TActionList::Clash(const TAction* anAction, const std::vector<TShortCut>& aShortCuts) const {
    for (TAction* other : FActions) {
        if (other == anAction) continue;
        for (const TShortCut& shortCut : aShortCuts)
            if (other->HasShortCut(shortCut.Key, shortCut.Shift)) return other;
    }
    return nullptr;
}

// Leaves the action's own FActionList as it is; SetActionList sets it right after.
void TActionList::Remove(TAction* anAction) { std::erase(FActions, anAction); }
