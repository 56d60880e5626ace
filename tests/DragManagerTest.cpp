/*
 * Feeds scripted mouse presses, moves and releases to a drag manager and compares what comes out
 * with an expected log. A small window holds four probe controls; the manager finds the one under
 * a screen point through a function the scene gives it, and the probes write their events, in
 * coordinates of their own, to the same log as the manager's notices. That makes the order between
 * controls, notices and cursor changes part of the checks. A table covers the plain sequences; the
 * later tests cover modal windows, controls and listeners destroyed half way, and which manager is
 * active when several are alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Ui/DragManager.h"
#include "Ui/GraphicControl.h"
#include "Ui/WinControl.h"

namespace {

using Log = std::vector<std::string>;

// Starts with a space so that it can be appended straight to a label or verb.
std::string At(int X, int Y) { return " " + std::to_string(X) + "," + std::to_string(Y); }

std::string ButtonName(TMouseButton aButton) {
    switch (aButton) {
        case TMouseButton::mbLeft: return "left";
        case TMouseButton::mbRight: return "right";
        case TMouseButton::mbMiddle: return "middle";
    }
    return "?";
}

// A cursor the tests do not expect becomes "other" and so shows up as a difference in the log.
std::string CursorName(TCursor aCursor) {
    return aCursor == crDrag ? "drag" : aCursor == crNoDrop ? "nodrop" : aCursor == crDefault ? "default" : "other";
}

// A control that logs every mouse and drag event it gets under its label.
class TProbe : public TGraphicControl {
public:
    // A null anImmediateDrag means that a press starts no drag. Otherwise the flag is read at the
    // time of the press, so a test can still set it after the probe is made. The log is held by
    // reference and has to outlive the probe.
    TProbe(TComponent* anOwner, Log& aLog, std::string aLabel, bool anAccepts, bool* anImmediateDrag)
        : TGraphicControl(anOwner), FLabel(std::move(aLabel)) {
        OnMouseDown = [&aLog, this, anImmediateDrag](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
            aLog.push_back(FLabel + " down " + ButtonName(Button) + At(X, Y));
            // Comes after the log entry, so "down" stands before whatever the drag sets off. With
            // true the drag starts inside this call; with false it waits until the mouse has moved
            // far enough.
            if (anImmediateDrag != nullptr && Button == TMouseButton::mbLeft) BeginDrag(*anImmediateDrag);
        };
        OnMouseMove = [&aLog, this](TObject*, TShiftState, int X, int Y) { aLog.push_back(FLabel + " move" + At(X, Y)); };
        OnMouseUp = [&aLog, this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
            aLog.push_back(FLabel + " up " + ButtonName(Button) + At(X, Y));
        };
        OnClick = [&aLog, this](TObject*) { aLog.push_back(FLabel + " click"); };
        OnDragOver = [&aLog, this, anAccepts](TObject*, TObject*, int X, int Y, TDragState State, bool& Accept) {
            Accept = anAccepts;
            // A leave is logged without a verdict, since there is no longer anything to accept.
            if (State == TDragState::dsDragLeave) {
                aLog.push_back(FLabel + " over leave" + At(X, Y));
                return;
            }
            const char* state = State == TDragState::dsDragEnter ? " over enter" : " over move";
            aLog.push_back(FLabel + state + At(X, Y) + (Accept ? " accepted" : " refused"));
        };
        OnDragDrop = [&aLog, this](TObject*, TObject* Source, int X, int Y) {
            // The cast relies on drags in these scenes starting from a probe; a source of another
            // type would need a check here.
            aLog.push_back(FLabel + " drop" + At(X, Y) + " from " + static_cast<TProbe*>(Source)->FLabel);
        };
        // The target is null when nothing took the drop. The point is then relative to the source:
        // a release at 215,25 over C is "A end nil 205,15", as A starts at 10,10. After an
        // accepted drop it is relative to the target: a release at 110,20 over B is "A end B
        // 10,10".
        OnEndDrag = [&aLog, this](TObject*, TObject* Target, int X, int Y) {
            aLog.push_back(FLabel + " end " + (Target ? static_cast<TProbe*>(Target)->FLabel : "nil") + At(X, Y));
        };
    }

private:
    std::string FLabel;
};

// Logs the drag manager's notices: "press X" and "ended X" for the control named X.
class TNoticeLog : public TComponent {
public:
    // Is a component because the manager ties a listener's handlers to a component and drops them
    // when it is removed or destroyed. The prefix tells two such logs apart.
    TNoticeLog(TComponent* anOwner, TDragManager& aManager, Log& aLog, const std::string& aPrefix = {}) : TComponent(anOwner) {
        // Builds one handler per notice. Prefix and text are copied into it, since it is called
        // long after this constructor has returned.
        const auto note = [&aLog, aPrefix](const char* aNotice) {
            return [&aLog, aPrefix, aNotice](TObject* Sender) {
                aLog.push_back(aPrefix + aNotice + " " + static_cast<TComponent*>(Sender)->Name());
            };
        };
        aManager.AddListener(*this, {note("press"), note("ended")});
    }
};

// Screen: a 300 x 100 window at the origin holding A (starts a drag on a left press, refuses
// every drop), B (accepts), C (refuses) and D (drag mode automatic, refuses). The manager's
// notices go to the same log.
class DragScene {
public:
    // The function given to the manager reaches the window through the scene, so a scene must stay
    // where it was built. It is first called when a mouse event comes in, by which time the
    // controls are placed.
    DragScene() : Root(CreateUnowned<TWinControl>()), Manager([this](TPoint p) { return Root->ControlAtScreenPos(p); }) {
        // Added before anything else listens, so this log hears a notice ahead of listeners that a
        // test adds later.
        Create<TNoticeLog>(Root.get(), Manager, Events);
        Root->SetBounds(0, 0, 300, 100);
        A = Place("A", {10, 10, 50, 50}, false, &ImmediateDrag);
        B = Place("B", {100, 10, 140, 50}, true, nullptr);
        C = Place("C", {200, 10, 240, 50}, false, nullptr);
        D = Place("D", {10, 60, 50, 90}, false, nullptr);
        // D has no handler that calls BeginDrag; its drag mode alone makes a left press start one.
        D->SetDragMode(TDragMode::dmAutomatic);
    }

    // Bounds are given as corners, so B's {100, 10, 140, 50} is 40 wide and 40 high. They are
    // relative to the window, and as that sits at the origin they are screen coordinates too. The
    // window owns the probe; a test may delete it earlier.
    TProbe* Place(const std::string& aLabel, TRect aBounds, bool anAccepts, bool* anImmediateDrag) {
        auto* probe = Create<TProbe>(Root.get(), Events, aLabel, anAccepts, anImmediateDrag);
        // The same text serves as label and name: the probe logs its label, while the notice log
        // prints the component's name.
        probe->SetName(aLabel);
        probe->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width(), aBounds.Height());
        probe->SetParent(Root.get());
        return probe;
    }

    // Declared first and so destroyed last: the controls under Root hold references to this log.
    Log Events;
    // Probe A holds a pointer to this flag and passes its value to BeginDrag.
    bool ImmediateDrag = false;
    std::unique_ptr<TWinControl> Root;
    TDragManager Manager;
    TProbe* A = nullptr;
    TProbe* B = nullptr;
    TProbe* C = nullptr;
    TProbe* D = nullptr;
};

struct Step {
    enum class Kind { Down, Move, Up } kind;
    TMouseButton button;
    TPoint point;
};
Step Down(int X, int Y, TMouseButton aButton = TMouseButton::mbLeft) { return {Step::Kind::Down, aButton, {X, Y}}; }
// The button is a filler; the loop that plays the steps does not pass it on for a move.
Step Move(int X, int Y) { return {Step::Kind::Move, TMouseButton::mbLeft, {X, Y}}; }
Step Up(int X, int Y, TMouseButton aButton = TMouseButton::mbLeft) { return {Step::Kind::Up, aButton, {X, Y}}; }

struct DragCase {
    const char* name;
    bool immediate;
    std::vector<Step> steps;
    Log expected;  // control events, the manager's notices, and "cursor ..." whenever the cursor changes
};

// A starts at 10,10, so a press at 20,20 is logged as 10,10. Moving to 24,16, four pixels each
// way, is still a click, while 25,20 or 20,15, five pixels one way, starts the drag. Moves made
// while the drag is waiting are not passed to A. On release the target first gets a leave, then
// the drop if it accepted, then the source gets its end, and the "ended" notice closes the drag.
const DragCase DragCases[] = {
    {"click without move", false, {Down(20, 20), Up(20, 20)}, {"press A", "A down left 10,10", "A up left 10,10", "A click"}},
    {"move below threshold is still a click",
     false,
     {Down(20, 20), Move(24, 16), Up(24, 16)},
     {"press A", "A down left 10,10", "A up left 14,6", "A click"}},
    {"drag past threshold onto accepting target",
     false,
     {Down(20, 20), Move(25, 20), Move(110, 20), Up(110, 20)},
     {"press A", "A down left 10,10", "A over enter 15,10 refused", "cursor nodrop", "A over leave 100,10",
      "B over enter 10,10 accepted", "cursor drag", "B over leave 10,10", "B drop 10,10 from A", "A end B 10,10",
      "ended A", "cursor default"}},
    {"drag onto refusing target",
     false,
     {Down(20, 20), Move(20, 15), Move(210, 20), Up(215, 25)},
     {"press A", "A down left 10,10", "A over enter 10,5 refused", "cursor nodrop", "A over leave 200,10",
      "C over enter 10,10 refused", "C over move 15,15 refused", "C over leave 15,15", "A end nil 205,15", "ended A",
      "cursor default"}},
    {"drag onto itself",
     false,
     {Down(20, 20), Move(20, 30), Move(21, 31), Up(21, 31)},
     {"press A", "A down left 10,10", "A over enter 10,20 refused", "cursor nodrop", "A over move 11,21 refused",
      "A over leave 11,21", "A end nil 11,21", "ended A", "cursor default"}},
    {"drag onto nothing",
     false,
     {Down(20, 20), Move(20, 26), Move(400, 20), Up(400, 20)},
     {"press A", "A down left 10,10", "A over enter 10,16 refused", "cursor nodrop", "A over leave 390,10",
      "A end nil 390,10", "ended A", "cursor default"}},
    {"right button starts no drag; the pressed control keeps the mouse",
     false,
     {Down(20, 20, TMouseButton::mbRight), Move(120, 20), Up(120, 20, TMouseButton::mbRight)},
     {"press A", "A down right 10,10", "A move 110,10", "A up right 110,10"}},
    {"a second button while the first is held is a press of the same control",
     false,
     {Down(20, 20, TMouseButton::mbRight), Down(120, 20), Up(120, 20), Up(120, 20, TMouseButton::mbRight)},
     {"press A", "A down right 10,10", "press A", "A down left 110,10", "A up left 110,10", "A up right 110,10"}},
    {"a press on nothing is no press of a control", false, {Down(400, 20), Up(400, 20)}, {}},
    {"immediate drag starts at the press",
     true,
     {Down(20, 20), Up(20, 20)},
     {"press A", "A down left 10,10", "A over enter 10,10 refused", "cursor nodrop", "A over leave 10,10",
      "A end nil 10,10", "ended A", "cursor default"}},
    {"automatic drag mode drags on a left press",
     false,
     {Down(20, 70), Move(120, 30), Up(120, 30)},
     {"press D", "D down left 10,10", "B over enter 20,20 accepted", "cursor drag", "B over leave 20,20",
      "B drop 20,20 from D", "D end B 20,20", "ended D", "cursor default"}},
};

}  // namespace

TEST(DragManager, MouseSequencesAndTheirOutcomes) {
    for (const DragCase& c : DragCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that a capture or drag left by one script cannot colour the
        // next.
        DragScene scene;
        scene.ImmediateDrag = c.immediate;
        TCursor cursor = scene.Manager.Cursor();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Kind::Down: scene.Manager.MouseDown(step.button, {}, step.point); break;
                case Step::Kind::Move: scene.Manager.MouseMove({}, step.point); break;
                case Step::Kind::Up: scene.Manager.MouseUp(step.button, {}, step.point); break;
            }
            // Looked at after each step, so a cursor line follows all events of the step that
            // caused it. In the drag onto B, "cursor default" stands behind "ended A".
            if (scene.Manager.Cursor() != cursor) {
                cursor = scene.Manager.Cursor();
                scene.Events.push_back("cursor " + CursorName(cursor));
            }
        }
        EXPECT_EQ(c.expected, scene.Events);
        // Holds for every script, the press on nothing included: once the last button is up, no
        // drag, waiting drag or capture remains.
        EXPECT_FALSE(scene.Manager.Dragging());
        EXPECT_FALSE(scene.Manager.DragPending());
        EXPECT_EQ(nullptr, scene.Manager.CaptureControl());
    }
}

// A modal window opened by a double click has the second press's release: that press is not
// delivered and nothing waits for its release. Without a modal window the press is delivered.
// A modal window opened during a press ends it: a drag waiting for the threshold never begins.
TEST(DragManager, AModalWindowTakesThePressUnderWay) {
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "a modal window" : "no modal window");
        DragScene scene;
        // The double click handler runs before the press is delivered, which lets a modal window
        // opened in it take that press away.
        scene.A->OnDblClick = [&scene, modal](TObject*) {
            scene.Events.push_back("A double click");
            if (modal) scene.Manager.ModalStarted();
        };
        // The first click of the pair. Its events are cleared, so the log holds what the second
        // press brings.
        scene.Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
        scene.Manager.MouseUp(TMouseButton::mbLeft, {}, {20, 20});
        scene.Events.clear();
        scene.Manager.DoublePress(TMouseButton::mbLeft, {TShift::ssDouble}, {20, 20});
        if (modal) {
            EXPECT_EQ((Log{"A double click"}), scene.Events);
            EXPECT_FALSE(scene.Manager.DragPending());
            EXPECT_EQ(nullptr, scene.Manager.CaptureControl());
        } else {
            // No release has been sent, so the press is still under way: A holds the mouse, and
            // its BeginDrag(false) is waiting for movement.
            EXPECT_EQ((Log{"A double click", "press A", "A down left 10,10"}), scene.Events);
            EXPECT_TRUE(scene.Manager.DragPending());
            EXPECT_EQ(scene.A, scene.Manager.CaptureControl());
        }
    }

    DragScene scene;
    scene.Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
    ASSERT_TRUE(scene.Manager.DragPending());
    scene.Manager.ModalStarted();
    scene.Events.clear();
    // At 90 pixels from the press this is well past the threshold and would start the drag if it
    // were still waiting. Instead B gets an ordinary move at 110 - 100, 20 - 10.
    scene.Manager.MouseMove({}, {110, 20});
    EXPECT_FALSE(scene.Manager.Dragging());
    EXPECT_EQ(nullptr, scene.Manager.CaptureControl());
    EXPECT_EQ((Log{"B move 10,10"}), scene.Events) << "the mouse goes to the control under it again";
}

TEST(DragManager, ControlsDestroyedDuringADragAreForgotten) {
    DragScene scene;
    scene.Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
    // A single move both passes the threshold and lands on B, so B is the first target.
    scene.Manager.MouseMove({}, {110, 20});
    ASSERT_TRUE(scene.A->Dragging());
    ASSERT_EQ(scene.B, scene.Manager.DragTarget());

    // Losing the target does not end the drag. A is still being dragged, now over nothing, hence
    // the no-drop cursor.
    delete scene.B;
    EXPECT_EQ(nullptr, scene.Manager.DragTarget());
    EXPECT_EQ(crNoDrop, scene.Manager.Cursor());

    delete scene.A;
    EXPECT_FALSE(scene.Manager.Dragging()) << "the drag ends with its source";
    scene.Events.clear();
    // B is gone as well, so there is no control at this point and the release reaches nobody.
    scene.Manager.MouseUp(TMouseButton::mbLeft, {}, {110, 20});
    EXPECT_EQ(Log{}, scene.Events);
}

// Listeners hear the notices in the order they were added, until they are removed or destroyed;
// a control destroyed by a press listener is heard of no further, and a drag whose source goes
// ends without a notice.
TEST(DragManager, ListenersHearUntilTheyOrTheirControlGo) {
    DragScene scene;
    auto* second = Create<TNoticeLog>(scene.Root.get(), scene.Manager, scene.Events, "second ");
    const auto click = [&scene](int X, int Y) {
        scene.Manager.MouseDown(TMouseButton::mbLeft, {}, {X, Y});
        scene.Manager.MouseUp(TMouseButton::mbLeft, {}, {X, Y});
    };
    click(120, 20);
    EXPECT_EQ((Log{"press B", "second press B", "B down left 20,10", "B up left 20,10", "B click"}), scene.Events);

    scene.Events.clear();
    // Stops the notices while the component itself lives on; the second log simply hears nothing
    // more.
    scene.Manager.RemoveListener(*second);
    click(120, 20);
    EXPECT_EQ((Log{"press B", "B down left 20,10", "B up left 20,10", "B click"}), scene.Events);

    // A listener added before the others that destroys C on its press.
    scene.Events.clear();
    auto* third = Create<TNoticeLog>(scene.Root.get(), scene.Manager, scene.Events, "third ");
    // Notices can be filled in part: the handler for the end of a drag stays empty here.
    TDragManager::TNotices destroyC;
    destroyC.OnPress = [&scene](TObject* Sender) {
        if (Sender == scene.C) delete scene.C;
    };
    TComponent* destroyer = Create<TComponent>(scene.Root.get());
    // Taken out and added again below to change the order: destroyer now comes before third.
    scene.Manager.RemoveListener(*third);
    scene.Manager.AddListener(*destroyer, destroyC);
    scene.Manager.AddListener(*third, {});  // added again, with no handlers
    // The scene's own log hears of the press first, then destroyer deletes C. The manager has to
    // notice that before going on, so there is no "C down", "C up" or click.
    click(220, 20);
    EXPECT_EQ((Log{"press C"}), scene.Events) << "the log heard first; nothing after C went";

    scene.Events.clear();
    // Destroying a listener is enough to remove it; the next press is heard by the scene's log
    // alone.
    delete destroyer;
    delete third;
    scene.Manager.MouseDown(TMouseButton::mbLeft, {}, {20, 20});
    scene.Manager.MouseMove({}, {110, 20});
    // Deleted in mid-drag, with B as the target. B gets no leave or drop, and the release that
    // follows is an ordinary one: it goes to the control under the mouse, so B logs an "up" and a
    // click.
    delete scene.A;
    scene.Manager.MouseUp(TMouseButton::mbLeft, {}, {110, 20});
    EXPECT_EQ((Log{"press A", "A down left 10,10", "B over enter 10,10 accepted", "B up left 10,10", "B click"}), scene.Events)
        << "no notice for a drag whose source went";
}

TEST(DragManager, TheLastLivingManagerIsActiveAndWithoutOneBeginDragDoesNothing) {
    auto control = CreateUnowned<TGraphicControl>();
    // Needs the scenes of earlier tests to have taken their managers with them; one left alive
    // would be active here.
    EXPECT_EQ(nullptr, TDragManager::Active());
    control->BeginDrag(true);
    EXPECT_FALSE(control->Dragging());
    {
        // Built with no function to look up controls, which will do because no mouse event is sent
        // to it.
        TDragManager outer(nullptr);
        {
            TDragManager inner(nullptr);
            EXPECT_EQ(&inner, TDragManager::Active());
        }
        EXPECT_EQ(&outer, TDragManager::Active());
        control->BeginDrag(true);
        EXPECT_TRUE(control->Dragging());
        // The flag on the control follows the manager: cancelling there is what makes Dragging()
        // false again.
        outer.CancelDrag();
        EXPECT_FALSE(control->Dragging());
    }
    EXPECT_EQ(nullptr, TDragManager::Active());
}
