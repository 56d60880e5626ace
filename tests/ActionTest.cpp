/*
 * Checks shortcuts, actions and action lists from the smallest part up: first a shortcut's text
 * and matching, then one action's update, execute and refusal, then the keys and lifetimes that
 * lists share with their actions, and last the path of a key through a form. Handlers append words
 * to a Log, so a test compares the order of calls as well as their number. The tests that execute
 * actions or send keys to a form set up a headless host first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Action.h"
#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Keys.h"
#include "Ui/UiErrors.h"

namespace {

using Log = std::vector<std::string>;

const TShiftState Ctrl{TShift::ssCtrl};
const TShiftState CtrlShift{TShift::ssCtrl, TShift::ssShift};

}  // namespace

TEST(ShortCut, TextNamesTheModifiersAndTheKey) {
    struct Case {
        TShortCut shortCut;
        const char* text = nullptr;
    };
    // Virtual key codes run on from vkF1, so vkF1 + 1 is F2. Ctrl++ is the separator followed by
    // the plus key's own name, and an empty shortcut gives empty text.
    const Case cases[] = {
        {{'S', CtrlShift}, "Ctrl+Shift+S"},
        {{'F', {TShift::ssAlt}}, "Alt+F"},
        {{vkReturn}, "Enter"},
        {{vkF1 + 1}, "F2"},
        {{vkNext}, "Page Down"},
        {{vkOemPlus, Ctrl}, "Ctrl++"},
        {{vkSubtract}, "-"},
        {{vkDelete}, "Delete"},
        {{vkApps, {TShift::ssShift}}, "Shift+Menu"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, ShortCutToText(c.shortCut));
}

TEST(ShortCut, MatchesOnlyItsModifiersAndIgnoresTheMouseButtons) {
    const TShortCut save{'S', Ctrl};
    // The held left button is left out of the comparison, but an extra Shift or a missing Ctrl in
    // the next two lines defeats the match.
    EXPECT_TRUE(save.Matches('S', {TShift::ssCtrl, TShift::ssLeft}));
    EXPECT_FALSE(save.Matches('S', CtrlShift));
    EXPECT_FALSE(save.Matches('S', {}));
    // An empty shortcut must not match key 0, the value that a consumed key is set to.
    EXPECT_FALSE(TShortCut{}.Matches(0, {}));
}

TEST(Action, ExecuteUpdatesFirstAndRunsOnlyWhenEnabledElseTellsOfTheRefusal) {
    THeadlessHostScope host;
    auto list = CreateUnowned<TActionList>();
    TAction* mate = list->Add("&Mate", {{vkReturn}}, "Breeds a new generation");
    Log log;
    bool enabled = true;
    // Execute calls this before it looks at the enabled state, so flipping the local variable is
    // enough to change the outcome of the next call.
    mate->OnUpdate = [&](TObject*) {
        log.push_back("update");
        mate->SetEnabled(enabled);
    };
    mate->OnExecute = [&](TObject* Sender) {
        EXPECT_EQ(mate, Sender);
        log.push_back("execute");
    };
    EXPECT_TRUE(mate->Execute());
    enabled = false;
    EXPECT_FALSE(mate->Execute());
    // Refused, the program hears of it (to say why), and the key still runs nothing else.
    mate->OnRefused = [&](TObject* Sender) {
        EXPECT_EQ(mate, Sender);
        log.push_back("refused");
    };
    EXPECT_FALSE(mate->Execute());
    // The key is reported as taken although the action refuses to run, which stops it from
    // reaching other handlers.
    EXPECT_TRUE(list->IsShortCut(vkReturn, {}));
    enabled = true;
    EXPECT_TRUE(mate->Execute());
    // In turn: a run, a lone update while OnRefused is unset, update and refused from Execute, the
    // same pair from IsShortCut, and a run again once enabled is true.
    EXPECT_EQ((Log{"update", "execute", "update", "update", "refused", "update", "refused", "update", "execute"}), log);
}

TEST(ActionList, AKeyBelongsToOneActionOnly) {
    auto list = CreateUnowned<TActionList>();
    TAction* save = list->Add("&Save", {{'S', Ctrl}});
    EXPECT_THROW(list->Add("Save &as", {{'S', Ctrl}}), EInvalidOperation);
    // The refused action must not stay behind in the list.
    EXPECT_EQ(1, list->ActionCount());
    TAction* saveAs = list->Add("Save &as", {{'S', CtrlShift}});
    // A key given later is refused as well, and the action keeps its keys.
    EXPECT_THROW(saveAs->SetShortCuts({{'S', Ctrl}, {vkF1 + 11}}), EInvalidOperation);
    EXPECT_EQ(saveAs->ShortCut(), (TShortCut{'S', CtrlShift}));
    // So is joining a list that has the key.
    auto other = CreateUnowned<TActionList>();
    TAction* clash = other->Add("Store", {{'S', Ctrl}});
    // The clash is found on joining, and the next line checks that the action stays in its former
    // list rather than ending up in none.
    EXPECT_THROW(clash->SetActionList(list.get()), EInvalidOperation);
    EXPECT_EQ(other.get(), clash->ActionList());
    EXPECT_EQ(save, list->FindShortCut('S', Ctrl));
}

TEST(ActionList, ActionsAndListsForgetEachOtherWhenOneGoes) {
    auto list = CreateUnowned<TActionList>();
    auto owner = CreateUnowned<TComponent>();
    auto* undo = Create<TAction>(owner.get());
    undo->SetShortCut({'Z', Ctrl});
    undo->SetActionList(list.get());
    EXPECT_EQ(1, list->ActionCount());
    // Destroys undo along with its owner while the list lives on; a list that kept the pointer
    // would hand out a dead action for Ctrl+Z.
    owner.reset();
    EXPECT_EQ(0, list->ActionCount());
    EXPECT_EQ(nullptr, list->FindShortCut('Z', Ctrl));

    auto action = CreateUnowned<TAction>();
    action->SetActionList(list.get());
    // The opposite order: the list goes first, and the surviving action must have its pointer
    // cleared.
    list.reset();
    EXPECT_EQ(nullptr, action->ActionList());
}

// A form's keys: an action's key runs the action and nothing else; a control that types keeps
// its typing keys; the form's own handler hears the keys no action has.
TEST(ActionList, TheFormsShortCutsComeBeforeItsKeyHandlersUnlessTheControlKeepsTheKey) {
    THeadlessHostScope host;
    auto form = CreateUnowned<TForm>();
    // With key preview the form's OnKeyDown hears keys even while the edit is active, which the
    // edit cases below rely on.
    form->SetKeyPreview(true);
    auto* list = Create<TActionList>(form.get());
    Log log;
    TAction* mutate = list->Add("&Mutate", {{'M'}});
    mutate->OnExecute = [&](TObject*) { log.push_back("mutate"); };
    TAction* paste = list->Add("&Paste", {{'V', Ctrl}, {vkInsert, {TShift::ssShift}}});
    paste->OnExecute = [&](TObject*) { log.push_back("paste"); };
    TAction* undo = list->Add("&Undo", {{'Z', Ctrl}});
    undo->OnExecute = [&](TObject*) { log.push_back("undo"); };
    // Disables the action on every update, so Ctrl+Z is refused each time; with no OnRefused set,
    // the log stays empty.
    undo->OnUpdate = [&](TObject*) { undo->SetEnabled(false); };
    form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { log.push_back("form " + std::to_string(Key)); };
    auto* edit = Create<TEdit>(form.get());
    edit->SetParent(form.get());
    struct Case {
        const char* name;
        bool inEdit;
        uint16_t key;
        TShiftState shift;
        Log heard;
        bool consumed;
    };
    // The form logs the key's number: Q is 81, M is 77, V is 86 and Insert is 45. Paste has two
    // keys so that both of the edit's own paste keys are tried against it.
    const Case cases[] = {
        {"an action's key", false, 'M', {}, {"mutate"}, true},
        {"a disabled action's key does nothing else", false, 'Z', Ctrl, {}, true},
        {"a key without an action goes to the form", false, 'Q', {}, {"form 81"}, false},
        {"typing in the edit keeps the letter", true, 'M', {}, {"form 77"}, false},
        {"Ctrl keys are the form's in the edit too", true, 'Z', Ctrl, {}, true},
        {"the program's paste outside the edit", false, 'V', Ctrl, {"paste"}, true},
        {"the edit keeps its own paste", true, 'V', Ctrl, {"form 86"}, false},
        {"and its Shift+Insert", true, vkInsert, {TShift::ssShift}, {"form 45"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        form->SetActiveControl(c.inEdit ? edit : nullptr);
        const std::string before = edit->Text();
        // KeyDown takes the key by reference and sets it to 0 when it is consumed, so each case
        // passes a copy.
        uint16_t key = c.key;
        form->KeyDown(key, c.shift);
        EXPECT_EQ(c.heard, log);
        EXPECT_EQ(c.consumed, key == 0);
    }
    EXPECT_EQ("", edit->Text());  // KeyDown alone types nothing; the edit kept the key for KeyPress
}
