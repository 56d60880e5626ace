/*
 * Exercises the control tree without a real display: ownership and parenting, alignment, size
 * constraints, window handles, invalidation, hit-testing, painting, inherited colour and mouse
 * wheel routing. Two small control classes, one graphic and one windowed, stand in for real
 * controls, and a helper gives them bounds and a parent. What happens is observed from outside,
 * through a log of destructions, the event list of a headless window or the calls stored by a
 * recording canvas. Tests that need a window handle first open a THeadlessHostScope; the others
 * work on plain controls. Owners and roots are held by smart pointers, while the raw pointers
 * taken from Create belong to their owner.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/CustomPanel.h"
#include "Ui/GraphicControl.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/WinControl.h"

namespace {

using Log = std::vector<std::string>;

// A graphic control that paints a rectangle over its area and logs its destruction.
class TBox : public TGraphicControl {
public:
    TBox(TComponent* anOwner, Log* aLog = nullptr, std::string aLabel = {})
        : TGraphicControl(anOwner), FLog(aLog), FLabel(std::move(aLabel)) {}
    TBox(const TBox&) = delete;
    TBox& operator=(const TBox&) = delete;
    ~TBox() override {
        // The log is written through a plain pointer, so it must outlive the control; a null log,
        // the default, means the destruction goes unrecorded.
        if (FLog) FLog->push_back(FLabel);
    }
    bool ThrowOnPaint = false;

protected:
    void Paint() override {
        Canvas().Brush().Color = Color();
        Canvas().Rectangle(0, 0, Width(), Height());
        // Thrown after the rectangle is drawn, so a recording canvas already holds that call when
        // the exception leaves Paint and a test can still inspect the pen used for it.
        if (ThrowOnPaint) throw Exception("paint failed");
    }

private:
    Log* FLog;
    std::string FLabel;
};

// A windowed control that adds nothing but the destruction log. It leaves painting to TWinControl,
// so its own background shows up in the recordings as a FillRect, distinct from the Rectangle of a
// TBox.
class TWindow : public TWinControl {
public:
    TWindow(TComponent* anOwner, Log* aLog = nullptr, std::string aLabel = {})
        : TWinControl(anOwner), FLog(aLog), FLabel(std::move(aLabel)) {}
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    ~TWindow() override {
        if (FLog) FLog->push_back(FLabel);
    }

private:
    Log* FLog;
    std::string FLabel;
};

// Creates a control with its bounds already in place when it joins aParent. aBounds holds edges,
// not a size: {10, 20, 40, 50} becomes a 30 x 30 control at (10, 20). The log arguments keep their
// defaults here, so controls made this way are not logged. anOwner keeps ownership; the returned
// pointer is only for use while the owner or parent has not destroyed the control.
template <class T>
T* MakeChild(TComponent* anOwner, TWinControl* aParent, TRect aBounds) {
    T* control = Create<T>(anOwner);
    control->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width(), aBounds.Height());
    control->SetParent(aParent);
    return control;
}

// The control must already have its window, because the handle is dereferenced at once. The cast
// is to a reference, so a window of another kind ends in std::bad_cast instead of a null pointer.
const THeadlessWindow& WindowOf(const TWinControl& aControl) {
    return dynamic_cast<const THeadlessWindow&>(*aControl.Handle());
}

}  // namespace

TEST(ControlTree, ParentDestroysItsChildrenLastFirstAndTheyLeaveTheirOwner) {
    // Declared before the owner and the root so that it is destroyed after them; their controls
    // write to it from their destructors.
    Log log;
    auto owner = CreateUnowned<TComponent>();
    auto root = CreateUnowned<TWindow>(&log, "root");
    auto* a = Create<TBox>(owner.get(), &log, "a");
    auto* w = Create<TWindow>(owner.get(), &log, "w");
    auto* w1 = Create<TBox>(owner.get(), &log, "w1");
    auto* b = Create<TBox>(owner.get(), &log, "b");
    a->SetParent(root.get());
    // The root's children are now a, w and b in that order once b joins below, while w1 hangs
    // under w. All four belong to the separate owner, which is why its count is 4 whatever their
    // parents are.
    w->SetParent(root.get());
    w1->SetParent(w);
    b->SetParent(root.get());
    ASSERT_EQ(4, owner->ComponentCount());

    root.reset();

    // A window logs itself in its own destructor body, before the base class destructor takes down
    // its children. Hence root comes first, then its children from the last: b, then w followed at
    // once by its child w1, then a.
    EXPECT_EQ((Log{"root", "b", "w", "w1", "a"}), log);
    EXPECT_EQ(0, owner->ComponentCount()) << "destroyed children left their owner's list";
    owner.reset();  // nothing left to destroy twice
    EXPECT_EQ(5u, log.size());
}

TEST(ControlTree, OwnerDestroyedFirstTakesItsControlsOutOfTheirParent) {
    auto root = CreateUnowned<TWindow>();
    auto owner = CreateUnowned<TComponent>();
    MakeChild<TBox>(owner.get(), root.get(), {0, 0, 5, 5});
    MakeChild<TWindow>(owner.get(), root.get(), {0, 0, 5, 5});
    ASSERT_EQ(2, root->ControlCount());
    // The reverse of the previous test: here the owner goes while the parent lives on. Each
    // destroyed control has to remove itself from the root's list, or the root would later reach
    // for controls that no longer exist.
    owner.reset();
    EXPECT_EQ(0, root->ControlCount());
}

TEST(ControlTree, SetParentMovesTheControlAndRefusesCycles) {
    auto owner = CreateUnowned<TComponent>();
    auto* outer = Create<TWindow>(owner.get());
    auto* inner = MakeChild<TWindow>(owner.get(), outer, {0, 0, 10, 10});
    auto* box = MakeChild<TBox>(owner.get(), outer, {0, 0, 10, 10});

    // Setting a new parent is a move: the control leaves the old parent's list, where its index
    // becomes -1, and enters the new one at index 0. Its owner plays no part in this.
    box->SetParent(inner);
    EXPECT_EQ(inner, box->Parent());
    EXPECT_EQ(-1, outer->IndexOfControl(box));
    EXPECT_EQ(0, inner->IndexOfControl(box));

    // inner already sits inside outer, so this would close a loop; the next line tries the
    // shortest loop, a control as its own parent. Both must be refused before anything changes,
    // which the null parent afterwards confirms.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_EQ(nullptr, outer->Parent());

    box->SetParent(nullptr);
    EXPECT_EQ(0, inner->ControlCount());
    EXPECT_THROW(inner->Controls(0), EListError);
}

TEST(Align, ChildrenShareTheClientAreaSideBySideAndFollowIt) {
    auto owner = CreateUnowned<TComponent>();
    auto* parent = Create<TWindow>(owner.get());
    parent->SetBounds(0, 0, 100, 80);
    struct Case {
        TAlign align = TAlign::alNone;
        TRect start;
        TRect expected;  // in a 100 x 80 parent
        TRect afterResize;  // in a 120 x 90 parent
    };
    // Top and bottom go first and span the full width, keeping only their heights of 10 and 20,
    // which leaves rows 10 to 60. Left and right then take 5 and 7 columns of those rows, and the
    // client child gets the rest, 5 to 93. It is listed first here to show that the kind of
    // alignment decides, not the order of the children. At 120 x 90 the same steps leave 5 to 113
    // by 10 to 70.
    const Case cases[] = {
        {TAlign::alClient, {1, 1, 2, 2}, {5, 10, 93, 60}, {5, 10, 113, 70}},
        {TAlign::alTop, {0, 0, 9, 10}, {0, 0, 100, 10}, {0, 0, 120, 10}},
        {TAlign::alBottom, {0, 0, 9, 20}, {0, 60, 100, 80}, {0, 70, 120, 90}},
        {TAlign::alLeft, {0, 0, 5, 9}, {0, 10, 5, 60}, {0, 10, 5, 70}},
        {TAlign::alRight, {0, 0, 7, 9}, {93, 10, 100, 60}, {113, 10, 120, 70}},
        {TAlign::alNone, {3, 4, 8, 9}, {3, 4, 8, 9}, {3, 4, 8, 9}},
    };
    std::vector<TControl*> children;
    for (const Case& c : cases) {
        TControl* child = MakeChild<TBox>(owner.get(), parent, c.start);
        child->SetAlign(c.align);
        children.push_back(child);
    }
    // Checked in a separate loop because each child that joins changes the room left for the
    // others; only the complete set has the expected bounds.
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(cases[i].expected, children[i]->BoundsRect()) << "child " << i;

    parent->SetBounds(0, 0, 120, 90);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(cases[i].afterResize, children[i]->BoundsRect()) << "child " << i;

    children[0]->SetWidth(3);  // an aligned control goes back to where its alignment puts it
    EXPECT_EQ(cases[0].afterResize, children[0]->BoundsRect());

    children[1]->Hide();  // a hidden control takes no room
    // Only the top edge of the client child moves, from 10 to 0, as the ten rows of the hidden top
    // child become free.
    EXPECT_EQ((TRect{5, 0, 113, 70}), children[0]->BoundsRect());
}

TEST(Constraints, EverySizeIsKeptWithinTheLimitsAndTheWindowHearsOfThem) {
    THeadlessHostScope hostScope;
    auto owner = CreateUnowned<TComponent>();
    auto* parent = Create<TWindow>(owner.get());
    parent->SetBounds(0, 0, 100, 80);
    auto* child = Create<TWindow>(owner.get());
    child->SetParent(parent);
    child->SetBounds(0, 0, 50, 50);
    child->HandleNeeded();
    auto& window = dynamic_cast<THeadlessWindow&>(*child->Handle());
    // Drops the events from creating and placing the window, so that the list below shows only
    // what SetConstraints itself causes.
    window.ClearEvents();
    // The order is minimum width, minimum height, maximum width, maximum height, and a zero means
    // no limit. The 50 x 50 child already satisfies these, so the window gets a Style event and no
    // change of bounds.
    child->SetConstraints({20, 30, 60, 0});
    EXPECT_EQ((std::vector<std::string>{"Style"}), window.Events()) << "the present size already fits";
    struct Case {
        TRect asked;
        TRect taken;
    };
    // Position is kept and only the size is limited. The request {5, 5, 500, 500} is 495 x 495:
    // the width drops to 60, giving a right edge of 65, while the height has no maximum and stays.
    // A negative size is raised to the minimum, 20 x 30.
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 20, 30}},     {{5, 5, 500, 500}, {5, 5, 65, 500}},
        {{0, 0, 40, 40}, {0, 0, 40, 40}},     {{0, 0, -5, -5}, {0, 0, 20, 30}},
    };
    for (const Case& c : cases) {
        child->SetBounds(c.asked.Left, c.asked.Top, c.asked.Width(), c.asked.Height());
        EXPECT_EQ(c.taken, child->BoundsRect()) << c.asked.Width() << " x " << c.asked.Height();
    }
    child->SetAlign(TAlign::alClient);
    EXPECT_EQ((TRect{0, 0, 60, 80}), child->BoundsRect()) << "alignment is limited too";
    // Lifting the limits aligns the child again without another call, so it now fills the whole
    // 100 x 80 parent.
    child->SetConstraints({});
    EXPECT_EQ((TRect{0, 0, 100, 80}), child->BoundsRect());
    // Alignment is switched off first so that the child keeps its 100 x 80 as an ordinary size;
    // the shrinking that follows is then due to the new maximum alone.
    child->SetAlign(TAlign::alNone);
    child->SetConstraints({0, 0, 30, 20});
    EXPECT_EQ((TRect{0, 0, 30, 20}), child->BoundsRect()) << "new limits bring the present size within them";
}

TEST(Align, APanelAlignsInsideItsBevelsAndBorder) {
    auto owner = CreateUnowned<TComponent>();
    auto* panel = Create<TCustomPanel>(owner.get());
    panel->SetBounds(0, 0, 100, 50);
    panel->SetBevelOuter(TBevelCut::bvRaised);
    panel->SetBevelInner(TBevelCut::bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(1);
    auto* child = MakeChild<TBox>(owner.get(), panel, {0, 0, 1, 1});
    child->SetAlign(TAlign::alClient);
    // The inset on each side is outer bevel 2 plus inner bevel 2 plus border 1, which is 5.
    // Without the inner bevel it is 3, and changing the bevel is enough to realign the child.
    EXPECT_EQ((TRect{5, 5, 95, 45}), child->BoundsRect());
    panel->SetBevelInner(TBevelCut::bvNone);
    EXPECT_EQ((TRect{3, 3, 97, 47}), child->BoundsRect());
}

TEST(Align, DisabledAlignRunsOnceAtTheEnd) {
    auto owner = CreateUnowned<TComponent>();
    auto* parent = Create<TWindow>(owner.get());
    parent->SetBounds(0, 0, 50, 50);
    auto* child = MakeChild<TBox>(owner.get(), parent, {0, 0, 1, 1});
    // While alignment is disabled, both the child's new alignment and the parent's new size are
    // taken without moving the child. EnableAlign then lays out from the state at that moment, so
    // the child gets 60 x 70 and not the 50 x 50 the parent had when alignment was set.
    parent->DisableAlign();
    child->SetAlign(TAlign::alClient);
    parent->SetBounds(0, 0, 60, 70);
    EXPECT_EQ((TRect{0, 0, 1, 1}), child->BoundsRect());
    parent->EnableAlign();
    EXPECT_EQ((TRect{0, 0, 60, 70}), child->BoundsRect());
}

TEST(WinControl, OnResizeFiresAfterASizeChangeOnlyWhileItHasAWindow) {
    THeadlessHostScope host;
    auto control = CreateUnowned<TWindow>();
    std::vector<TSize> resizes;
    // Reads the size from the sender during the event, which also shows that the new size is
    // already in place when the handler runs.
    control->OnResize = [&](TObject* Sender) {
        auto* self = static_cast<TWinControl*>(Sender);
        resizes.push_back({self->Width(), self->Height()});
    };
    control->SetBounds(0, 0, 30, 40);
    EXPECT_TRUE(resizes.empty()) << "no window yet";

    control->HandleNeeded();
    ASSERT_TRUE(control->HandleAllocated());
    control->SetBounds(5, 5, 30, 40);  // moved, not resized
    control->SetWidth(31);
    control->SetWidth(31);
    control->SetHeight(41);
    // Two entries for four calls: the move keeps the size and the second SetWidth(31) changes
    // nothing, so neither fires. Width and height set separately give one event each.
    EXPECT_EQ((std::vector<TSize>{{31, 40}, {31, 41}}), resizes);

    control->DestroyHandle();
    // The width does change here, but with the window gone the handler stays silent and the count
    // remains 2.
    control->SetWidth(50);
    EXPECT_EQ(2u, resizes.size());
}

TEST(WinControl, ChildWindowsAreMadeWithTheParentsAndReportedBoundsComeFromTheHost) {
    THeadlessHostScope host;
    auto owner = CreateUnowned<TComponent>();
    auto* parent = Create<TWindow>(owner.get());
    auto* child = MakeChild<TWindow>(owner.get(), parent, {0, 0, 10, 10});
    // Asking for the child's window forces the parent's to be made as well, since a child window
    // needs its parent's window to live in.
    child->HandleNeeded();
    EXPECT_TRUE(parent->HandleAllocated());
    auto* late = MakeChild<TWindow>(owner.get(), parent, {0, 0, 10, 10});
    EXPECT_TRUE(late->HandleAllocated()) << "a child joining a parent with a window gets one";

    // Leaving the parent also gives up the window that came from joining it; the control itself
    // lives on with its owner.
    late->SetParent(nullptr);
    EXPECT_FALSE(late->HandleAllocated());

    // A size the window reports is not sent back to the window.
    const_cast<THeadlessWindow&>(WindowOf(*child)).ClearEvents();
    child->WindowBoundsChanged({1, 2, 30, 40});
    EXPECT_EQ((TRect{1, 2, 30, 40}), child->BoundsRect());
    for (const std::string& event : WindowOf(*child).Events()) EXPECT_NE("Bounds", event);
}

TEST(Invalidate, EveryRequestIsCountedAndReachesTheWindowThatShowsTheControl) {
    THeadlessHostScope host;
    auto owner = CreateUnowned<TComponent>();
    auto* panel = Create<TCustomPanel>(owner.get());
    panel->SetBorderStyle(TBorderStyle::bsSingle);  // the client area starts at (1, 1)
    panel->SetBounds(0, 0, 100, 100);
    auto* box = MakeChild<TBox>(owner.get(), panel, {10, 20, 40, 50});

    // Setting up the box may already have made requests, so the test counts from here and not from
    // zero.
    const int before = box->RepaintRequests();
    box->Invalidate();
    EXPECT_EQ(before + 1, box->RepaintRequests()) << "counted also without a window";

    panel->HandleNeeded();
    auto& window = const_cast<THeadlessWindow&>(WindowOf(*panel));
    window.ClearEvents();
    box->Invalidate();
    // The box's own area is moved by the one-pixel border into the panel's window coordinates:
    // (10, 20) to (40, 50) becomes (11, 21) to (41, 51).
    EXPECT_EQ((std::vector<std::string>{"Invalidate 11 21 41 51"}), window.Events());

    window.ClearEvents();
    box->Hide();
    box->Invalidate();  // an invisible control is not drawn
    EXPECT_EQ((std::vector<std::string>{"Invalidate 11 21 41 51"}), window.Events()) << "only the hide repaints";
    // The total matches the three explicit Invalidate calls, one without a window, one while
    // visible and one while hidden, although only one of them reached the window.
    EXPECT_EQ(before + 3, box->RepaintRequests());
}

TEST(HitTest, TopmostVisibleEnabledChildWindowedAboveGraphic) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    // SetBounds takes a width and a height, so the root covers 100 to 399 by 200 to 499 on the
    // screen, whereas the rectangles given to MakeChild below are edges relative to the root.
    root->SetBounds(100, 200, 300, 300);
    auto* graphicBelow = MakeChild<TBox>(owner.get(), root, {0, 0, 50, 50});
    auto* graphicAbove = MakeChild<TBox>(owner.get(), root, {25, 25, 50, 50});
    auto* windowed = MakeChild<TWindow>(owner.get(), root, {40, 40, 100, 100});
    auto* hidden = MakeChild<TBox>(owner.get(), root, {200, 0, 250, 50});
    auto* disabled = MakeChild<TBox>(owner.get(), root, {200, 100, 250, 150});
    auto* nested = MakeChild<TBox>(owner.get(), windowed, {5, 5, 10, 10});
    hidden->Hide();
    disabled->SetEnabled(false);

    struct Case {
        TPoint point;
        bool allowDisabled = false;
        bool allowWindows = false;
        TControl* expected = nullptr;
    };
    // Three children cover (45, 45): the windowed one wins when windows are allowed, otherwise the
    // graphic control added last. Right and bottom edges are exclusive, so (50, 50) misses both
    // boxes that end at 50, and with windows not allowed nothing is found. A hidden control is not
    // found even when disabled ones are allowed. A point with no child under it gives null, not
    // the root.
    const Case cases[] = {
        {{10, 10}, false, false, graphicBelow}, {{30, 30}, false, false, graphicAbove},
        {{45, 45}, false, false, graphicAbove}, {{45, 45}, false, true, windowed},
        {{49, 49}, false, true, windowed},      {{50, 50}, false, false, nullptr},
        {{210, 10}, true, true, nullptr},       {{210, 110}, false, false, nullptr},
        {{210, 110}, true, false, disabled},    {{-1, 0}, false, true, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, root->ControlAtPos(c.point, c.allowDisabled, c.allowWindows))
            << c.point.X << ',' << c.point.Y;

    // Deep hit-testing from screen coordinates.
    EXPECT_EQ(nested, root->ControlAtScreenPos({100 + 46, 200 + 46}));
    // Relative to the root this is (60, 60), and relative to the windowed child (20, 20), past the
    // nested box that ends at 10; the search stops at the deepest control that contains the point.
    EXPECT_EQ(windowed, root->ControlAtScreenPos({100 + 60, 200 + 60}));
    // Unlike ControlAtPos, the screen search answers with the root itself where no child is hit.
    // 299 is its last column and 300 the first one outside.
    EXPECT_EQ(root, root->ControlAtScreenPos({100 + 299, 200 + 299}));
    EXPECT_EQ(nullptr, root->ControlAtScreenPos({100 + 300, 200}));
    // Every level's position is subtracted: 150 - 100 - 40 - 5 = 5 across and 250 - 200 - 40 - 5 =
    // 5 down.
    EXPECT_EQ((TPoint{5, 5}), nested->ScreenToClient({100 + 40 + 5 + 5, 200 + 40 + 5 + 5}));
}

TEST(Paint, AWindowPaintsItselfThenItsGraphicChildrenInOrderTranslatedAndClipped) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetBounds(0, 0, 100, 60);
    root->SetColor(clSilver);
    auto* first = MakeChild<TBox>(owner.get(), root, {10, 20, 40, 50});
    auto* windowed = MakeChild<TWindow>(owner.get(), root, {50, 0, 70, 20});
    auto* hidden = MakeChild<TBox>(owner.get(), root, {0, 0, 5, 5});
    auto* second = MakeChild<TBox>(owner.get(), root, {60, 10, 90, 40});
    auto* inner = MakeChild<TBox>(owner.get(), windowed, {1, 2, 4, 6});
    first->SetColor(clRed);
    second->SetColor(clLime);
    windowed->SetColor(clBlue);
    inner->SetColor(clYellow);
    hidden->Hide();

    TRecordingCanvas canvas;
    root->PaintWindow(canvas);
    // Neither the hidden box nor the windowed child appears, as PaintWindow covers the window and
    // its graphic children only. Each box draws from (0, 0) and its place shows in the origin.
    // Colours print with blue first, so clRed reads $0000FF.
    EXPECT_EQ("FillRect(0, 0, 100, 60) brush=$C0C0C0 pen=$000000/1\n"
              "Rectangle(0, 0, 30, 30) brush=$0000FF pen=$000000/1 origin=10,20\n"
              "Rectangle(0, 0, 30, 30) brush=$00FF00 pen=$000000/1 origin=60,10\n",
              canvas.Dump());
    // The origin and clip set for each child must be gone again, or the next drawing on this
    // canvas would be shifted or cut off.
    EXPECT_EQ(TPoint{}, canvas.Origin());
    EXPECT_FALSE(canvas.DeviceClip().has_value());

    canvas.ClearCalls();
    // PaintTo also paints the windowed children, after all the graphic ones: windowed joined
    // before second, yet its fill is call 3, behind second's rectangle at call 2. Origins add up,
    // so inner at (1, 2) within the window at (50, 0) is drawn at (51, 2).
    root->PaintTo(canvas);
    ASSERT_EQ(5u, canvas.Calls().size()) << canvas.Dump();
    EXPECT_EQ("FillRect(0, 0, 20, 20) brush=$FF0000 pen=$000000/1 origin=50,0", canvas.Calls()[3].ToString());
    EXPECT_EQ("Rectangle(0, 0, 3, 4) brush=$00FFFF pen=$000000/1 origin=51,2", canvas.Calls()[4].ToString());
}

// OnPaintChild paints a graphic child in its place, at the child's origin and within its clip,
// or leaves it to paint itself; windowed children are not asked about.
TEST(Paint, OnPaintChildPaintsAGraphicChildInItsPlaceOrLeavesItToItself) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetBounds(0, 0, 100, 60);
    root->SetColor(clSilver);
    auto* first = MakeChild<TBox>(owner.get(), root, {10, 20, 40, 50});
    auto* second = MakeChild<TBox>(owner.get(), root, {60, 10, 90, 40});
    MakeChild<TWindow>(owner.get(), root, {50, 0, 70, 20})->SetColor(clBlue);
    first->SetColor(clRed);
    second->SetColor(clLime);
    std::vector<const TControl*> asked;
    root->OnPaintChild = [&](TCanvas& aCanvas, TControl& aChild) {
        asked.push_back(&aChild);
        // False hands the child back to its own Paint. That is how second still gets its rectangle
        // while first shows only the handler's line.
        if (&aChild != first) return false;
        EXPECT_EQ((TRect{10, 20, 40, 50}), aCanvas.DeviceClip());
        aCanvas.Pen().Color = clNavy;
        aCanvas.MoveTo(0, 0);
        aCanvas.LineTo(5, 5);
        return true;
    };
    TRecordingCanvas canvas;
    root->PaintTo(canvas);
    EXPECT_EQ((std::vector<const TControl*>{first, second}), asked);
    ASSERT_EQ(5u, canvas.Calls().size()) << canvas.Dump();
    // The calls run: the root's fill, the handler's MoveTo and LineTo, second's rectangle, the
    // windowed child's fill. The white brush shows that the handler starts from fresh drawing
    // settings and not from the root's silver.
    EXPECT_EQ("LineTo(5, 5) brush=$FFFFFF pen=$800000/1 origin=10,20", canvas.Calls()[2].ToString());
    EXPECT_EQ("Rectangle(0, 0, 30, 30) brush=$00FF00 pen=$000000/1 origin=60,10", canvas.Calls()[3].ToString());
    EXPECT_EQ(clBlack, canvas.Pen().Color) << "the handler's pen is the child's alone";

    root->OnPaintChild = nullptr;
    canvas.ClearCalls();
    root->PaintWindow(canvas);
    EXPECT_EQ("Rectangle(0, 0, 30, 30) brush=$0000FF pen=$000000/1 origin=10,20", canvas.Calls()[1].ToString());
}

// A window paints with its own canvas options, or else its parent's; none anywhere leaves the
// canvas as it was, and the canvas has its own options again afterwards.
TEST(Paint, AWindowPaintsWithItsOwnOrItsParentsCanvasOptions) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetBounds(0, 0, 100, 60);
    auto* windowed = MakeChild<TWindow>(owner.get(), root, {50, 0, 70, 20});
    MakeChild<TBox>(owner.get(), windowed, {1, 2, 4, 6});
    // The three sets differ from one another, so the options found on a recorded call tell which
    // source they came from.
    const TCanvasOptions smooth{true, 2.0};
    const TCanvasOptions own{false, 0.5};
    const TCanvasOptions canvasOwn{false, 3.0};
    const struct {
        const char* Name = nullptr;
        std::optional<TCanvasOptions> Root;
        std::optional<TCanvasOptions> Child;
        TCanvasOptions Expected;
    } cases[] = {
        {"none set", std::nullopt, std::nullopt, canvasOwn},
        {"the parent's", smooth, std::nullopt, smooth},
        {"its own over the parent's", smooth, own, own},
        {"its own alone", std::nullopt, own, own},
    };
    for (const auto& c : cases) {
        root->SetCanvasOptions(c.Root);
        windowed->SetCanvasOptions(c.Child);
        TRecordingCanvas canvas;
        canvas.SetOptions(canvasOwn);
        // The child is painted directly, not through the root, so options set on the root can
        // reach it only by being looked up through its parent.
        windowed->PaintWindow(canvas);
        ASSERT_EQ(2u, canvas.Calls().size()) << c.Name;
        EXPECT_EQ(c.Expected, canvas.Calls()[0].Options) << c.Name << ": the window's fill";
        EXPECT_EQ(c.Expected, canvas.Calls()[1].Options) << c.Name << ": its graphic child";
        EXPECT_EQ(canvasOwn, canvas.Options()) << c.Name;
    }
    EXPECT_THROW(root->SetCanvasOptions(TCanvasOptions{true, 0.0}), ERangeError);
    // Still the child's options from the last case; the refused call on the root has not touched
    // them.
    EXPECT_EQ(own, windowed->CanvasOptions());
}

TEST(Paint, NewCanvasOptionsRepaintTheWindowsThatUseThem) {
    THeadlessHostScope scope;
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetBounds(0, 0, 100, 60);
    auto* windowed = MakeChild<TWindow>(owner.get(), root, {50, 0, 70, 20});
    root->HandleNeeded();
    auto& rootWindow = dynamic_cast<THeadlessWindow&>(*root->Handle());
    auto& childWindow = dynamic_cast<THeadlessWindow&>(*windowed->Handle());
    rootWindow.ClearEvents();
    childWindow.ClearEvents();
    // The child has no options of its own and so uses the root's, which is why its window must
    // repaint too. Each window reports its area in its own coordinates, hence 0 0 20 20 for a
    // child placed at (50, 0).
    root->SetCanvasOptions(TCanvasOptions{true, 1.0});
    EXPECT_EQ(Log{"Invalidate 0 0 100 60"}, rootWindow.Events());
    EXPECT_EQ(Log{"Invalidate 0 0 20 20"}, childWindow.Events());
    rootWindow.ClearEvents();
    childWindow.ClearEvents();
    root->SetCanvasOptions(TCanvasOptions{true, 1.0});
    EXPECT_TRUE(rootWindow.Events().empty()) << "the same options again change nothing";
    EXPECT_TRUE(childWindow.Events().empty());
}

TEST(Paint, CanvasExistsOnlyDuringPaintAlsoWhenPaintThrows) {
    auto box = CreateUnowned<TBox>();
    box->SetBounds(0, 0, 10, 10);
    EXPECT_THROW(box->Canvas(), EInvalidOperation);
    TRecordingCanvas canvas;
    canvas.Pen().Width = 9;
    box->ThrowOnPaint = true;
    // The exception has to reach the caller, yet PaintTo must first undo its preparations: the
    // checks below find the control no longer painting and the caller's pen width back at 9.
    EXPECT_THROW(box->PaintTo(canvas), Exception);
    EXPECT_FALSE(box->Painting());
    EXPECT_EQ(9, canvas.Pen().Width) << "the caller's pen is restored";
    EXPECT_EQ(1, canvas.Calls()[0].PenWidth) << "a control paints from a fresh pen";
}

TEST(ParentColor, ChildFollowsItsParentUntilGivenItsOwnColour) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetColor(clGray);
    auto* box = MakeChild<TBox>(owner.get(), root, {0, 0, 5, 5});
    // Takes over the parent's present colour at once, without waiting for the parent's next
    // change.
    box->SetParentColor(true);
    EXPECT_EQ(clGray, box->Color());
    root->SetColor(clTeal);
    EXPECT_EQ(clTeal, box->Color());
    // Setting a colour directly also switches ParentColor off; otherwise the root's change to navy
    // below would overwrite the red.
    box->SetColor(clRed);
    EXPECT_FALSE(box->ParentColor());
    root->SetColor(clNavy);
    EXPECT_EQ(clRed, box->Color());
}

TEST(MouseWheel, TheControlUnderTheMouseHearsItFirstThenItsParentsUntilOneUsesIt) {
    auto owner = CreateUnowned<TComponent>();
    auto* root = Create<TWindow>(owner.get());
    root->SetBounds(100, 200, 300, 300);
    auto* middle = MakeChild<TWindow>(owner.get(), root, {10, 20, 200, 200});
    auto* box = MakeChild<TBox>(owner.get(), middle, {5, 5, 50, 50});
    Log heard;
    bool middleUses = false;
    const auto listen = [&](TControl* aControl, const std::string& aName, const bool* aUses) {
        // The control, name and pointer are captured by value, since listen's parameters are gone
        // by the time a handler runs. aUses stays a pointer so that a later change to middleUses
        // takes effect without a new handler; null means the control never uses the wheel.
        aControl->OnMouseWheel = [&heard, aControl, aName, aUses](TObject* Sender, TShiftState Shift, TPoint aDelta,
                                                                   TPoint aPos, bool& Handled) {
            EXPECT_EQ(aControl, Sender);
            // Each handler starts with Handled false: the event moves on to a parent only if the
            // controls before it left it unused.
            EXPECT_FALSE(Handled);
            heard.push_back(aName + " " + std::to_string(aDelta.X) + "," + std::to_string(aDelta.Y) + " at " +
                            std::to_string(aPos.X) + "," + std::to_string(aPos.Y) +
                            (Shift.Contains(TShift::ssShift) ? " shift" : ""));
            Handled = aUses != nullptr && *aUses;
        };
    };
    const bool yes = true;
    listen(box, "box", nullptr);
    listen(middle, "middle", &middleUses);
    listen(root, "root", &yes);
    // The terms are the positions of root, middle and box plus a point inside the box. The same
    // screen point is therefore (7, 9) in the box, (12, 14) in middle and (22, 34) in the root.
    const TPoint screen{100 + 10 + 5 + 7, 200 + 20 + 5 + 9};

    // Nobody below the root uses it: each hears it at its own client point.
    EXPECT_TRUE(MouseWheelAt(box, {TShift::ssShift}, {0, -120}, screen));
    EXPECT_EQ((Log{"box 0,-120 at 7,9 shift", "middle 0,-120 at 12,14 shift", "root 0,-120 at 22,34 shift"}), heard);

    // The middle one uses it: the root does not hear it.
    heard.clear();
    middleUses = true;
    EXPECT_TRUE(MouseWheelAt(box, {}, {120, 0}, screen));
    EXPECT_EQ((Log{"box 120,0 at 7,9", "middle 120,0 at 12,14"}), heard);

    // Without handlers (or with nothing under the mouse) nobody uses it.
    for (TControl* control : std::initializer_list<TControl*>{box, middle, root}) control->OnMouseWheel = nullptr;
    EXPECT_FALSE(MouseWheelAt(box, {}, {0, 120}, screen));
    EXPECT_FALSE(MouseWheelAt(nullptr, {}, {0, 120}, screen));
}
