/*
 * Checks menus, shortcuts and hints against a headless host, which takes picks queued beforehand
 * and records the menus it opens. The fixture builds a form with a menu bar whose items stand for
 * actions; running an action adds its caption to Ran, so a test presses keys or opens a popup and
 * then compares the host's record and the log. A pick is queued before the call that opens the
 * menu, since the menu has closed again when that call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Action.h"
#include "Ui/Form.h"
#include "Ui/Hint.h"
#include "Ui/Keys.h"
#include "Ui/Label.h"
#include "Ui/Menu.h"
#include "Ui/Panel.h"
#include "Ui/UiErrors.h"

namespace {

using Log = std::vector<std::string>;
const TShiftState Ctrl{TShift::ssCtrl};
const TShiftState Alt{TShift::ssAlt};

// A form with a menu bar (File: New, a separator, Export > Pictures; Edit: Undo, Grid lines) on
// actions of one list, and a log of what ran.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        Form->SetBounds(10, 20, 400, 300);
        New = Add("&New", {{'N', Ctrl}}, "A new gene file");
        Pictures = Add("&Pictures", {{'E', Ctrl}}, "Pictures of the grid");
        Undo = Add("&Undo", {{'Z', Ctrl}}, "Takes the last step back");
        Lines = Add("Grid &lines", {{'G'}}, "Lines between the worms");
        // Runs before the menu is shown, so caption and enabled state follow Steps at that moment:
        // with Mate as the last step the item reads Undo Mate, with no steps it reads Undo and is
        // disabled.
        Undo->OnUpdate = [this](TObject*) {
            Undo->SetEnabled(!Steps.empty());
            Undo->SetCaption(Steps.empty() ? "&Undo" : "&Undo " + Steps.back());
        };
        Lines->OnUpdate = [this](TObject*) { Lines->SetChecked(LinesShown); };
        TMenuItem& bar = Menu->Items();
        TMenuItem* file = bar.AddSubmenu("&File");
        file->AddAction(New);
        file->AddLine();
        file->AddSubmenu("&Export")->AddAction(Pictures);
        TMenuItem* edit = bar.AddSubmenu("&Edit");
        edit->AddAction(Undo);
        edit->AddAction(Lines);
        Form->SetMenu(Menu);
    }

    TAction* Add(const std::string& aCaption, std::vector<TShortCut> aKeys, const std::string& aHint) {
        TAction* action = Actions->Add(aCaption, std::move(aKeys), aHint);
        // The lambda keeps its own copy of the caption given here, so the log says Undo even while
        // OnUpdate has changed the item to Undo Mate.
        action->OnExecute = [this, aCaption](TObject*) { Ran.push_back(StripAccelerator(aCaption)); };
        return action;
    }

    // aKey is a copy, so a change KeyDown makes to it is lost here; a test that asks what became
    // of the key calls KeyDown with its own variable.
    void Press(uint16_t aKey, TShiftState aShift) { Form->KeyDown(aKey, aShift); }

    // Declared first because members are built in this order and destroyed in reverse: the host is
    // there before the form is made and outlives it.
    THeadlessHostScope HostScope;
    THeadlessHost& Host = HostScope.Host();
    std::unique_ptr<TForm> Form = CreateUnowned<TForm>();
    TActionList* Actions = Create<TActionList>(Form.get());
    TMainMenu* Menu = Create<TMainMenu>(Form.get());
    TAction* New = nullptr;
    TAction* Pictures = nullptr;
    TAction* Undo = nullptr;
    TAction* Lines = nullptr;
    std::vector<std::string> Steps;
    bool LinesShown = false;
    Log Ran;
};

}  // namespace

// Accelerators come out in upper case, and a null character means none. In &&Not &this the doubled
// ampersand is a literal one, so the accelerator is T; an ampersand at the very end marks nothing
// and is dropped.
TEST(MenuCaption, AcceleratorsAreTheLetterAfterASingleAmpersand) {
    struct Case {
        const char* caption;
        const char* text;
        char accelerator;
    };
    const Case cases[] = {
        {"&File", "File", 'F'}, {"Save &as", "Save as", 'A'}, {"Rock && roll", "Rock & roll", '\0'},
        {"&&Not &this", "&Not this", 'T'}, {"Plain", "Plain", '\0'}, {"Trailing&", "Trailing", '\0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.text, StripAccelerator(c.caption));
        EXPECT_EQ(c.accelerator, AcceleratorOf(c.caption));
    }
}

TEST_F(MenuTest, AltAndTheLetterOpensTheMenuShowingTheActionsStateAndAPickRunsIt) {
    Steps = {"Mate"};
    LinesShown = true;
    Host.QueueMenuPick("Undo Mate");
    Press('E', Alt);
    ASSERT_EQ(1u, Host.Menus().size());
    EXPECT_EQ((std::vector<std::string>{"Undo Mate\tCtrl+Z", "Grid lines\tG [checked]"}), Host.Menus()[0].Items);
    EXPECT_EQ((Log{"Undo"}), Ran);

    // With nothing to undo the item is disabled: picking it does nothing, as on the screen.
    Steps.clear();
    LinesShown = false;
    Host.QueueMenuPick("Undo");
    Press('E', Alt);
    EXPECT_EQ((std::vector<std::string>{"Undo\tCtrl+Z [disabled]", "Grid lines\tG"}), Host.Menus()[1].Items);
    EXPECT_EQ((Log{"Undo"}), Ran);
}

TEST_F(MenuTest, SeparatorsAndSubmenusAreShownAndAPathPicksInASubmenu) {
    Host.QueueMenuPick("Export>Pictures");
    Press('F', Alt);
    ASSERT_EQ(1u, Host.Menus().size());
    EXPECT_EQ((std::vector<std::string>{"New\tCtrl+N", "-", "Export >"}), Host.Menus()[0].Items);
    EXPECT_EQ((Log{"Pictures"}), Ran);
    // A menu opens under the bar, at the form's client area.
    EXPECT_EQ(Form->ClientToScreen({0, THeadlessHost::HeadlessMenuBarHeight}), Host.Menus()[0].At);
    // A caption the menu does not show is a fault of the test, not a silent miss.
    Host.QueueMenuPick("Nothing");
    EXPECT_THROW(Press('F', Alt), EInvalidOperation);
}

TEST_F(MenuTest, AShortCutRunsItsActionOnceWhetherInTheBarOrTheList) {
    Press('E', Ctrl);
    Press('G', {});
    // Both actions sit in the list and in the bar, so a key handled by both would log its action
    // twice.
    EXPECT_EQ((Log{"Pictures", "Grid lines"}), Ran);
    EXPECT_TRUE(Host.Menus().empty());
    // Alt with a letter no menu has is left to the form's handlers.
    uint16_t key = 'X';
    Form->KeyDown(key, Alt);
    EXPECT_EQ('X', key);
}

TEST_F(MenuTest, TheMenuBarKeepsTheTopOfTheClientAreaForItself) {
    auto* panel = Create<TPanel>(Form.get());
    panel->SetParent(Form.get());
    panel->SetAlign(TAlign::alClient);
    EXPECT_EQ((TRect{0, THeadlessHost::HeadlessMenuBarHeight, 400, 300}), panel->BoundsRect());
    EXPECT_EQ(THeadlessHost::HeadlessMenuBarHeight, Form->MenuBarHeight());
    // Without the menu the space goes back to the controls.
    Form->SetMenu(nullptr);
    EXPECT_EQ(0, Form->MenuBarHeight());
    EXPECT_EQ((TRect{0, 0, 400, 300}), panel->BoundsRect());
    // Put back so that the menu is deleted while attached: the form must drop its pointer and give
    // the space back. The Menu member dangles after the delete, so the checks ask the form.
    Form->SetMenu(Menu);
    delete Menu;
    EXPECT_EQ(nullptr, Form->Menu());
    EXPECT_EQ((TRect{0, 0, 400, 300}), panel->BoundsRect());
}

TEST_F(MenuTest, AnItemForgetsItsActionWhenTheActionGoes) {
    TMenuItem* item = Menu->Items().Find("Edit")->Find("Grid lines");
    ASSERT_NE(nullptr, item);
    // The item stays in the menu with a null action; Lines itself must not be used after this.
    delete Lines;
    EXPECT_EQ(nullptr, item->Action());
    item->Click();  // nothing to run, nothing to crash on
    EXPECT_TRUE(Ran.empty());
}

TEST_F(MenuTest, APopupMenuOpensAtAPointOrOverAControl) {
    auto* popup = Create<TPopupMenu>(Form.get());
    popup->Items().AddAction(New);
    TMenuItem* own = popup->Items().Add("&Rename");
    own->OnClick = [this](TObject*) { Ran.push_back("rename"); };
    int popups = 0;
    popup->OnPopup = [&popups](TObject*) { ++popups; };
    auto* panel = Create<TPanel>(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(100, 50, 40, 20);

    Host.QueueMenuPick("Rename");
    EXPECT_TRUE(popup->PopupAt(*panel));
    EXPECT_EQ(panel, popup->PopupComponent());
    // Half of the panel's 40 by 20: the menu opens at the control's centre.
    EXPECT_EQ(panel->ClientToScreen({20, 10}), Host.Menus().back().At);
    EXPECT_FALSE(popup->Popup(5, 6));  // nothing queued: closed without a pick
    EXPECT_EQ(nullptr, popup->PopupComponent());
    EXPECT_EQ((TPoint{5, 6}), Host.Menus().back().At);
    EXPECT_EQ(2, popups);
    EXPECT_EQ((Log{"rename"}), Ran);
}

TEST(Hint, TheHintShownIsTheGraphicChildsOrTheNearestParentsWithOne) {
    THeadlessHostScope host;
    auto form = CreateUnowned<TForm>();
    form->SetBounds(0, 0, 300, 200);
    form->SetHint("The breeder");
    auto* panel = Create<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    auto* label = Create<TLabel>(form.get());
    label->SetParent(panel);
    label->SetBounds(10, 10, 50, 20);
    label->SetHint("How strongly a child differs");
    auto* silent = Create<TLabel>(form.get());
    silent->SetParent(panel);
    silent->SetBounds(100, 10, 50, 20);
    // Points are in the panel's coordinates: (20, 15) lies in the first label, which covers 10 to
    // 60 across, and (120, 15) in the second, which starts at 100. That one has no hint and
    // neither has the panel, so the form's is shown.
    EXPECT_EQ("How strongly a child differs", host.Host().HoverAt(*panel, {20, 15}));
    EXPECT_EQ("The breeder", host.Host().HoverAt(*panel, {120, 15}));  // a child without one: the parents'
    label->SetEnabled(false);
    EXPECT_EQ("How strongly a child differs", HintAt(*panel, {20, 15}));  // disabled controls explain themselves too
    form->SetHint("");
    EXPECT_EQ("", host.Host().HoverAt(*panel, {120, 15}));
    // The empty answer is not recorded, and HintAt was asked without the host, so two entries
    // remain.
    EXPECT_EQ((std::vector<std::string>{"How strongly a child differs", "The breeder"}), host.Host().Hints());
}
