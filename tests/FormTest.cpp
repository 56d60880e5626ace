#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/Application.h"
#include "Ui/Form.h"
#include "Ui/GraphicControl.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"

namespace {

using Log = std::vector<std::string>;

// A form whose constructor builds its content (as reading a description would) and binds
// OnCreate, which looks at that content.
class TBuiltForm : public TForm {
public:
    // The handler keeps a reference to aLog, so the log has to outlive the form. "constructed" is
    // pushed as the last step, which makes an OnCreate fired too early, from the base constructor
    // or halfway through this one, show up in the order of the log.
    TBuiltForm(TComponent* anOwner, Log& aLog) : TForm(anOwner) {
        Content = Create<TGraphicControl>(this);
        Content->SetParent(this);
        Content->SetAlign(TAlign::alClient);
        OnCreate = [this, &aLog](TObject* Sender) {
            aLog.push_back(std::string("OnCreate sees content: ") + (Content != nullptr ? "yes" : "no") +
                           (Sender == this ? ", sender is the form" : ""));
        };
        aLog.push_back("constructed");
    }
    TGraphicControl* Content = nullptr;
};

}  // namespace

TEST(Form, OnCreateFiresOnceAfterTheDerivedConstructor) {
    Log log;
    auto owner = CreateUnowned<TComponent>();
    auto* form = Create<TBuiltForm>(owner.get(), log);
    EXPECT_EQ((Log{"constructed", "OnCreate sees content: yes, sender is the form"}), log);
    // A second call by hand must not fire OnCreate again: the log stays at its two entries.
    form->AfterConstruction();
    EXPECT_EQ(2u, log.size());
    EXPECT_FALSE(form->Visible()) << "a form is hidden until shown";
    EXPECT_FALSE(form->HandleAllocated());
}

TEST(Form, AMaximizedFormTakesTheScreenWhenShownAndItsClientChildFollows) {
    THeadlessHostScope host({800, 600});
    Log log;
    auto owner = CreateUnowned<TComponent>();
    auto* form = Create<TBuiltForm>(owner.get(), log);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetWindowState(TWindowState::wsMaximized);
    // The client size differs from the 800 x 600 screen in both directions, so the bounds checked
    // after Show can come only from maximizing. Until then wsMaximized is merely remembered and
    // the set size holds.
    form->SetClientWidth(794);
    form->SetClientHeight(804);
    EXPECT_EQ((TRect{0, 0, 794, 804}), form->Content->BoundsRect());
    int resizes = 0;
    // Hooked up after the sizes are set, so that only the showing is counted. Width and height
    // both change there, from 794 x 804 to 800 x 600, yet they make a single resize.
    form->OnResize = [&](TObject*) { ++resizes; };

    form->Show();
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_EQ((TRect{0, 0, 800, 600}), form->BoundsRect());
    EXPECT_EQ((TRect{0, 0, 800, 600}), form->Content->BoundsRect());
    EXPECT_EQ(1, resizes);
}

// A state the user gives the window (through the window manager) is the form's, and the bounds
// it goes back to are kept; a state the program set and the window echoes changes nothing.
TEST(Form, TheUsersWindowStateIsTheFormsAndItsRestoredBoundsAreKept) {
    THeadlessHostScope host({800, 600});
    Log log;
    auto owner = CreateUnowned<TComponent>();
    auto* form = Create<TBuiltForm>(owner.get(), log);
    form->SetBounds(40, 30, 300, 200);
    form->Show();
    const auto& window = dynamic_cast<const THeadlessWindow&>(*form->Handle());
    const size_t notices = window.Events().size();

    host.Host().ChangeWindowState(*form, TWindowState::wsMaximized);
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());
    EXPECT_EQ((TRect{0, 0, 800, 600}), form->BoundsRect());
    EXPECT_EQ((TRect{0, 0, 800, 600}), form->Content->BoundsRect());
    EXPECT_EQ(TRect::FromBounds(40, 30, 300, 200), form->RestoredBounds());
    for (size_t i = notices; i < window.Events().size(); ++i)
        EXPECT_NE("Style", window.Events()[i]) << "the window is not told what it told";

    host.Host().ChangeWindowState(*form, TWindowState::wsMinimized);
    EXPECT_EQ(TWindowState::wsMinimized, form->WindowState());
    EXPECT_EQ(TRect::FromBounds(40, 30, 300, 200), form->RestoredBounds());
    host.Host().ChangeWindowState(*form, TWindowState::wsNormal);
    EXPECT_EQ(TWindowState::wsNormal, form->WindowState());
    EXPECT_EQ(TRect::FromBounds(40, 30, 300, 200), form->BoundsRect());
    EXPECT_EQ(form->BoundsRect(), form->RestoredBounds());

    // Maximized by the program: the bounds before it are the ones to go back to, whatever the
    // window reports of its own state afterwards.
    form->SetBounds(50, 60, 320, 240);
    form->SetWindowState(TWindowState::wsMaximized);
    form->WindowStateChanged(TWindowState::wsMaximized, {0, 0, 800, 600});
    EXPECT_EQ(TRect::FromBounds(50, 60, 320, 240), form->RestoredBounds());
    // Restored through the window manager: the form takes the normal state.
    form->WindowStateChanged(TWindowState::wsNormal);
    EXPECT_EQ(TWindowState::wsNormal, form->WindowState());
}

TEST(Form, KeyPreviewGivesTheFormTheKeyBeforeTheActiveControl) {
    struct Case {
        const char* name;
        bool keyPreview;
        bool activeControl;
        bool formSwallows;  // the form's handler sets Key to 0
        Log expected;
    };
    // 65 is the code of 'A'. The last two rows have no active control: the form then hears the key
    // exactly once, with or without preview.
    const Case cases[] = {
        {"preview, focused control", true, true, false, {"form 65", "control 65"}},
        {"preview, form swallows the key", true, true, true, {"form 65"}},
        {"no preview, focused control", false, true, false, {"control 65"}},
        {"no preview, nothing focused", false, false, false, {"form 65"}},
        {"preview, nothing focused: the form hears it once", true, false, false, {"form 65"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        auto form = CreateUnowned<TForm>();
        auto* edit = Create<TWinControl>(form.get());
        edit->SetParent(form.get());
        form->SetKeyPreview(c.keyPreview);
        if (c.activeControl) form->SetActiveControl(edit);
        // Key is passed by reference, so setting it to 0 here is what the form sees afterwards and
        // what keeps the key from the control.
        form->OnKeyDown = [&, swallow = c.formSwallows](TObject*, uint16_t& Key, TShiftState) {
            log.push_back("form " + std::to_string(Key));
            if (swallow) Key = 0;
        };
        edit->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { log.push_back("control " + std::to_string(Key)); };
        uint16_t key = 'A';
        form->KeyDown(key, {TShift::ssShift});
        EXPECT_EQ(c.expected, log);
    }
}

// All three controls are owned by the form, but stray has no parent. Being inside the form is a
// matter of the parent chain, which may be several levels long, as for nested.
TEST(Form, ActiveControlMustLieInsideTheFormAndIsForgottenWhenDestroyed) {
    auto form = CreateUnowned<TForm>();
    auto* inner = Create<TWinControl>(form.get());
    auto* nested = Create<TWinControl>(form.get());
    auto* stray = Create<TWinControl>(form.get());
    inner->SetParent(form.get());
    nested->SetParent(inner);
    EXPECT_THROW(form->SetActiveControl(stray), EInvalidOperation);
    form->SetActiveControl(nested);
    EXPECT_EQ(nested, form->ActiveControl());
    delete nested;
    EXPECT_EQ(nullptr, form->ActiveControl());
    // The key would go to the active control, so this call fails if the form still holds a pointer
    // to the deleted one.
    uint16_t key = vkEscape;
    form->KeyDown(key, {});  // nothing left to reach
}

TEST(Form, TheActiveControlsWindowIsAskedToTakeTheFocus) {
    THeadlessHostScope hostScope;
    auto form = CreateUnowned<TForm>();
    auto* inner = Create<TWinControl>(form.get());
    inner->SetParent(form.get());
    form->SetActiveControl(inner);  // no windows yet: nothing to ask
    form->Show();
    auto& formWindow = dynamic_cast<THeadlessWindow&>(*form->Handle());
    auto& innerWindow = dynamic_cast<THeadlessWindow&>(*inner->Handle());
    // Showing the form may have logged events of its own; clearing both lists leaves just those
    // caused by the changes below.
    formWindow.ClearEvents();
    innerWindow.ClearEvents();
    form->SetActiveControl(nullptr);
    form->SetActiveControl(nullptr);  // no change: nothing asked
    form->SetActiveControl(inner);
    // With no active control the focus goes to the form's own window. The second
    // SetActiveControl(nullptr) adds no entry, and returning to inner gives its window one.
    EXPECT_EQ((std::vector<std::string>{"Focus"}), formWindow.Events());
    EXPECT_EQ((std::vector<std::string>{"Focus"}), innerWindow.Events());
}

// BringToFront asks a shown form's window to come to the front and take the keys; a hidden form
// has nothing to bring.
TEST(Form, BringToFrontAsksTheShownFormsWindowToBecomeActive) {
    THeadlessHostScope hostScope;
    auto form = CreateUnowned<TForm>();
    // The form has never been shown and has no window yet, so this call must get by without one.
    form->BringToFront();
    form->Show();
    auto& window = dynamic_cast<THeadlessWindow&>(*form->Handle());
    window.ClearEvents();
    form->BringToFront();
    EXPECT_EQ((std::vector<std::string>{"Activate"}), window.Events());
    form->Hide();
    // The same window object is used after Hide, so hiding a form must not destroy its window.
    window.ClearEvents();
    form->BringToFront();
    EXPECT_EQ(std::vector<std::string>{}, window.Events());
}

// An application with its main form and another one, both made by the application.
class FormPair : public testing::Test {
protected:
    // The order matters: the first form an application creates becomes its main form.
    FormPair() {
        application.CreateForm(main);
        application.CreateForm(other);
    }

    // Members are destroyed in reverse order, so the application goes before the host that its
    // forms' windows depend on. The two form pointers own nothing.
    THeadlessHostScope host;
    TApplication application;
    TForm* main = nullptr;
    TForm* other = nullptr;
};

TEST_F(FormPair, CloseEndsTheApplicationForTheMainFormAndHidesAnother) {
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(application.Terminated());
    main->Close();
    EXPECT_TRUE(application.Terminated());
}

// OnHide tells whoever showed a form that it went away: once for each time a shown form is
// closed or hidden, not for showing, hiding a hidden form, a close that OnCloseQuery refused, or
// destroying a shown form.
TEST_F(FormPair, OnHideFiresWhenAShownFormGoesAway) {
    Log log;
    // The handler holds its own copy of the pointer to compare with the sender.
    other->OnHide = [&log, form = other](TObject* Sender) { log.push_back(Sender == form ? "hidden" : "hidden, wrong sender"); };
    bool mayClose = true;
    other->OnCloseQuery = [&mayClose](TObject*, bool& CanClose) { CanClose = mayClose; };

    other->Show();
    other->Hide();
    other->Hide();
    other->Show();
    mayClose = false;
    other->Close();
    // One entry after two Hide calls and a refused Close: neither hiding a hidden form nor the
    // refusal fired the event.
    EXPECT_EQ(Log{"hidden"}, log) << "a refused close leaves it shown";
    mayClose = true;
    other->Close();
    EXPECT_EQ((Log{"hidden", "hidden"}), log);
    EXPECT_FALSE(application.Terminated());

    other->Show();
    // The pointer is not used after this, and the application is left with the main form alone.
    delete other;
    EXPECT_EQ((Log{"hidden", "hidden"}), log) << "destroying a shown form is no hiding";
}

// OnCloseQuery is asked before a form closes, with the form as sender; its No keeps the main
// form open (the application goes on) and another form shown.
TEST_F(FormPair, CloseAsksOnCloseQueryFirst) {
    other->Show();
    bool answer = false;
    std::vector<TObject*> asked;
    // Both forms get a copy of this handler, but the copies refer to the same answer and the same
    // list, so changing answer once changes the reply of both.
    const auto query = [&answer, &asked](TObject* Sender, bool& CanClose) {
        EXPECT_TRUE(CanClose) << "it comes in true";
        asked.push_back(Sender);
        CanClose = answer;
    };
    main->OnCloseQuery = query;
    other->OnCloseQuery = query;

    other->Close();
    main->Close();
    EXPECT_TRUE(other->Visible());
    EXPECT_FALSE(application.Terminated());
    // CloseQuery only asks and returns the answer; it closes nothing, but it does add an entry to
    // the list.
    EXPECT_FALSE(main->CloseQuery());

    answer = true;
    other->Close();
    EXPECT_FALSE(other->Visible());
    main->Close();
    EXPECT_TRUE(application.Terminated());
    // The first two entries are the refused closes, the third is the direct CloseQuery, and the
    // last two are the closes that were allowed. Each attempt asks exactly once.
    EXPECT_EQ((std::vector<TObject*>{other, main, main, other, main}), asked);
}
