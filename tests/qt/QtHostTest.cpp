/*
 * Drives the toolkit's forms, controls, timers and drags through Qt widgets with synthetic mouse
 * and key events, then compares what the handlers heard, the pixels painted and the state on the
 * Qt side. Tests on the QtHostTest fixture share its Host, App and Messages: they make a form,
 * place controls with Add, show the form, and then ask WidgetOf or ListOf for the widget to send
 * events to. Where the application's own loop is needed, Later queues work for it and
 * RunApplication runs it under a watchdog. The event gate, window icon, display check and program
 * start are tested without that fixture, and TEnvironment puts back the environment variables some
 * of them change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Rtl/Exceptions.h"
#include "tests/qt/QtHostFixture.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/GraphicControl.h"
#include "Ui/Keys.h"
#include "Ui/ListBox.h"
#include "Ui/Panel.h"
#include "Ui/Timer.h"
#include "Ui/qt/QtDisplayCheck.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtProgram.h"
#include "ListViewRows.h"

namespace {

// Counts the events of one type that an object is sent.
class TEventCounter : public QObject {
public:
    // aCount is kept by reference and raised in place, so the caller's variable must outlive the
    // filter.
    TEventCounter(QEvent::Type aType, int& aCount) : FType(aType), FCount(aCount) {}

protected:
    // The base's result, false, is passed on, so a counted event still reaches the watched object
    // and counting changes nothing about its behaviour.
    bool eventFilter(QObject* aWatched, QEvent* anEvent) override {
        if (anEvent->type() == FType) ++FCount;
        return QObject::eventFilter(aWatched, anEvent);
    }

private:
    QEvent::Type FType;
    int& FCount;
};

using Log = std::vector<std::string>;

// A graphic control that paints what a test gives it (a yellow fill by default) and can fail
// its next paint.
class TProbe : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    // Replaces the yellow fill when set. It runs on each paint that does not fail, so a handler
    // that counts or logs sees one call per paint.
    std::function<void(TCanvas&)> Drawing;
    bool FailNextPaint = false;

protected:
    void Paint() override {
        if (FailNextPaint) {
            // Cleared before the throw, so exactly one paint fails and the paints after it work
            // again.
            FailNextPaint = false;
            throw Exception("boom");
        }
        if (Drawing) {
            Drawing(Canvas());
            return;
        }
        Canvas().Brush().Color = clYellow;
        Canvas().FillRect(ClientRect());
    }
};

std::string ButtonName(TMouseButton aButton) {
    switch (aButton) {
        case TMouseButton::mbLeft: return "left";
        case TMouseButton::mbRight: return "right";
        case TMouseButton::mbMiddle: return "middle";
    }
    return "?";
}

// The Qt host's fixture with its messages caught.
class QtHostTest : public QtHostFixture {
public:
    // Collecting starts before the test body runs, so an error a handler raises lands in Messages,
    // where a test can compare it, and no message box waits for an answer.
    QtHostTest() { CollectMessages(); }

protected:
    // Makes a control with aParent as the argument of Create and as its parent, then places it at
    // aBounds in the parent's client coordinates. Controls added later to the same parent lie over
    // earlier ones.
    template <class T>
    T* Add(TWinControl* aParent, TBounds aBounds) {
        T* control = Create<T>(aParent);
        control->SetParent(aParent);
        control->SetBounds(aBounds.Left, aBounds.Top, aBounds.Width, aBounds.Height);
        return control;
    }

    static QWidget* WidgetOf(const TWinControl* aControl) { return TQtHost::WidgetOf(*aControl); }
    // The cast is unchecked, so aControl must be a list box whose widget is a QListView.
    static QListView* ListOf(const TWinControl* aControl) { return static_cast<QListView*>(WidgetOf(aControl)); }

    // Calls aCall once the loop runs.
    void Later(std::function<void()> aCall) {
        // A zero-interval single-shot timer fires when control is back in an event loop, after the
        // code now running has returned. What aCall captures by reference must still exist then.
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, std::move(aCall));
        timer->start(0);
        // The timer must be kept: destroying it at the end of this method would cancel the call
        // before the loop could make it.
        FLater.push_back(std::move(timer));
    }

    // Runs the application's loop; false when it had to be stopped from outside.
    bool RunApplication() {
        // The watchdog ends the loop after 10 seconds, so a test whose loop never terminates fails
        // with false instead of hanging the run. The flag is needed because Run's return alone
        // does not tell who ended it.
        bool stopped = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&stopped] {
            stopped = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        App->Run();
        return !stopped;
    }

    // Timers handed over by Later stay here until the fixture is destroyed, also after they have
    // fired. A fired one does nothing more, being single-shot.
    std::vector<std::unique_ptr<QTimer>> FLater;
};

// The pixel table is in form coordinates, and the probe sits at 10,10, so each of its own
// coordinates is 10 higher there. It pins down which edges a shape includes.
TEST_F(QtHostTest, AFormPaintsItsGraphicChildrenThroughTheQPainterCanvas) {
    TForm* form = MakeForm({0, 0, 100, 80});
    form->SetColor(clSilver);
    auto* probe = Add<TProbe>(form, {10, 10, 40, 30});
    probe->Drawing = [](TCanvas& c) {
        c.Brush().Color = clYellow;
        c.Pen().Color = clBlue;
        c.Pen().Width = 4;
        // The right and bottom edges are exclusive: probe columns 1 to 39 are form columns 11 to
        // 49. The 4-pixel pen lies wholly inside them, taking columns 11 to 14 and 46 to 49 and
        // leaving 15 to 45 for the yellow fill.
        c.Rectangle(1, 1, 40, 30);
        c.Pen().Color = clRed;
        c.Pen().Width = 1;
        // Covers probe pixels 10 to 13 both ways, form pixels 20 to 23. The corner 20,20 stays
        // yellow, 21,20 is outline and 21,21 is inside.
        c.Ellipse(10, 10, 14, 14);
        c.MoveTo(20, 15);
        // The end point is not drawn: from probe column 20 to 30 the line fills form columns 30 to
        // 39 in row 25, and column 40 keeps the fill.
        c.LineTo(30, 15);
    };
    form->Show();
    // grab renders the widget and its children into a pixmap, so the check does not depend on what
    // the screen shows.
    const QImage image = WidgetOf(form)->grab().toImage();

    const QColor silver(0xC0, 0xC0, 0xC0);
    const struct {
        int X = 0, Y = 0;
        QColor Expected;
        const char* What = nullptr;
    } pixels[] = {
        {5, 5, silver, "the form's own background"},
        {10, 20, silver, "the probe's column 0, which Rectangle(1, 1, ...) leaves alone"},
        {20, 10, silver, "the probe's row 0"},
        {11, 20, Qt::blue, "the left frame's first column"},
        {14, 20, Qt::blue, "the left frame's fourth column"},
        {15, 20, Qt::yellow, "the fill inside the left frame"},
        {49, 20, Qt::blue, "the right frame's last column, the probe's last pixel"},
        {46, 20, Qt::blue, "the right frame's first column"},
        {45, 20, Qt::yellow, "the fill inside the right frame"},
        {50, 20, silver, "right of the probe"},
        {20, 11, Qt::blue, "the top frame"},
        {20, 39, Qt::blue, "the bottom frame's last row"},
        {20, 40, silver, "below the probe"},
        {20, 20, Qt::yellow, "the circle's corner, left out"},
        {21, 20, Qt::red, "the circle's outline"},
        {21, 21, Qt::yellow, "the circle's fill"},
        {30, 25, Qt::red, "the line's first pixel"},
        {39, 25, Qt::red, "the line's last pixel"},
        {40, 25, Qt::yellow, "the line's end point, left out"},
    };
    for (const auto& p : pixels) EXPECT_EQ(image.pixelColor(p.X, p.Y), p.Expected) << p.What << " at " << p.X << ',' << p.Y;
}

// The form is given bounds that differ from the screen's, so they can match the available area
// only if maximizing took effect and was reported back to the form.
TEST_F(QtHostTest, ABorderlessMaximizedFormTakesTheAvailableScreenAndItsClientChildFillsIt) {
    TForm* form = MakeForm({2, 107, 794, 804});
    form->SetCaption("FormMain");
    form->SetWindowState(TWindowState::wsMaximized);
    auto* worm = Add<TProbe>(form, {0, 0, 794, 804});
    // The probe starts at the form's original size; the alignment is what must stretch it when the
    // window grows.
    worm->SetAlign(TAlign::alClient);
    form->Show();
    // Lets pending resize and state events arrive before the geometry is compared.
    QCoreApplication::processEvents();

    QWidget* widget = WidgetOf(form);
    const QRect available = widget->screen()->availableGeometry();
    EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(widget->windowState().testFlag(Qt::WindowMaximized));
    // Geometry leaves out a window frame, so it can equal the whole available area only because
    // the window is frameless.
    EXPECT_EQ(widget->geometry(), available);
    EXPECT_EQ(form->BoundsRect(), TRect::FromBounds(available.x(), available.y(), available.width(), available.height()));
    EXPECT_EQ(worm->BoundsRect(), (TRect{0, 0, available.width(), available.height()}));
    EXPECT_EQ(widget->windowTitle(), QString("FormMain"));
}

// The state the window takes (as a window manager gives it) is the form's; a change of the form's
// look leaves the window on the screen (it is not hidden and shown again, which would lose the
// state a window manager keeps).
TEST_F(QtHostTest, TheWindowsStateReachesTheFormAndAStyleChangeKeepsTheWindowShown) {
    TForm* form = MakeForm({30, 40, 300, 200});
    form->SetBorderStyle(TFormBorderStyle::bsSizeable);
    form->Show();
    QCoreApplication::processEvents();
    QWidget* widget = WidgetOf(form);
    int hides = 0;
    TEventCounter counter(QEvent::Hide, hides);
    widget->installEventFilter(&counter);

    // The state is set on the widget, behind the form's back, as a window manager would do it. The
    // form must pick it up and still remember 30,40 with size 300 by 200 as its restored bounds.
    widget->setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());
    EXPECT_EQ(TRect::FromBounds(30, 40, 300, 200), form->RestoredBounds());
    form->SetColor(clWhite);
    form->SetCaption("Another caption");
    widget->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(TWindowState::wsNormal, form->WindowState());
    // The opposite direction: here the form asks and the widget must follow.
    form->SetWindowState(TWindowState::wsMaximized);
    EXPECT_TRUE(widget->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(TWindowState::wsMaximized, form->WindowState());
    EXPECT_EQ(0, hides);
    EXPECT_TRUE(widget->isVisible());
    // The widget lives until the fixture ends, longer than the local counter, and its later hiding
    // is no concern of this test, so the filter comes off here.
    widget->removeEventFilter(&counter);
}

// The main form is the one made first. The two others are closed before it in the same callback,
// and their widgets are still there, hidden, when they are checked after the loop.
TEST_F(QtHostTest, ClosingTheMainFormEndsTheLoopAndAnotherWindowOnlyHides) {
    TForm* mainForm = MakeForm({0, 0, 100, 100});
    TForm* other = MakeForm({200, 0, 100, 100});
    other->Show();
    // A list box without a parent is a window of its own.
    auto* list = Create<TListBox>(App.get());
    list->SetBounds(350, 0, 60, 60);
    list->Hide();
    list->Show();
    // Stops the test here if the parentless list box got no widget, because the callback below
    // would otherwise close a null pointer.
    ASSERT_NE(nullptr, WidgetOf(list));
    // The captured locals stay valid because RunApplication returns only after the loop has ended,
    // while this scope is still open.
    Later([&] {
        WidgetOf(other)->close();
        WidgetOf(list)->close();
        WidgetOf(mainForm)->close();
    });
    EXPECT_TRUE(RunApplication());
    EXPECT_TRUE(App->Terminated());
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(WidgetOf(other)->isVisible());
    EXPECT_FALSE(list->Visible());
    EXPECT_FALSE(WidgetOf(list)->isVisible());
}

// Without an application object, what escapes a call from Qt goes to the gate's report; a
// report that fails itself does not let it cross either.
TEST(QtEventGate, WhatEscapesACallGoesToTheReportAndNoFurther) {
    // An Exception is reported by its message, while a thrown value of another type, such as the
    // int 42, becomes the fixed text "Unknown exception". A call that throws nothing must report
    // nothing.
    const struct {
        const char* Name = nullptr;
        std::function<void()> Call;
        bool ReportFails = false;
        Log Reported;
    } cases[] = {
        {"an exception", [] { throw Exception("boom"); }, false, {"boom"}},
        {"anything else", [] { throw 42; }, false, {"Unknown exception"}},
        {"a report that fails", [] { throw Exception("boom"); }, true, {"boom"}},
        {"nothing", [] {}, false, {}},
    };
    for (const auto& c : cases) {
        Log reported;
        TQtEventGate gate([&](const std::string& aText) {
            // Noted before the throw, so the failing report still shows that it was called once
            // with the right text.
            reported.push_back(aText);
            if (c.ReportFails) throw Exception("no message box");
        });
        // Read inside the call, because the gate must say it is in a call only for as long as the
        // call lasts, and must reset that also when the call ends by an exception.
        bool inCall = false;
        EXPECT_NO_THROW(gate.Guarded([&] {
            inCall = gate.InCall();
            c.Call();
        })) << c.Name;
        EXPECT_TRUE(inCall) << c.Name;
        EXPECT_FALSE(gate.InCall()) << c.Name;
        EXPECT_EQ(c.Reported, reported) << c.Name;
    }
}

// Checks which control gets a press and at what point. Position 35,20 lies in both a and b; b is
// on top and at 30,15, so it hears 5,5.
TEST_F(QtHostTest, APressReachesTheControlUnderTheMouseInItsClientCoordinates) {
    TForm* form = MakeForm({0, 0, 200, 150});
    auto* a = Add<TProbe>(form, {10, 10, 30, 20});
    auto* b = Add<TProbe>(form, {30, 15, 30, 20});  // over a, being added later
    auto* panel = Add<TPanel>(form, {10, 60, 100, 60});
    panel->SetBorderStyle(TBorderStyle::bsSingle);  // a one-pixel frame around its client area
    auto* c = Add<TProbe>(panel, {5, 5, 20, 20});
    Log log;
    // Builds a handler that holds its own copy of the name and a reference to the log, so one
    // recorder serves all five controls.
    const auto record = [&log](const std::string& aName) {
        return [&log, aName](TObject*, TMouseButton aButton, TShiftState, int X, int Y) {
            log.push_back(aName + ' ' + ButtonName(aButton) + ' ' + std::to_string(X) + ',' + std::to_string(Y));
        };
    };
    a->OnMouseDown = record("a");
    b->OnMouseDown = record("b");
    c->OnMouseDown = record("c");
    panel->OnMouseDown = record("panel");
    form->OnMouseDown = record("form");
    form->Show();

    // For the panel, points are in widget coordinates, one-pixel frame included. A press at 10,10
    // is 9,9 in the client area and, with c at 5,5, reaches c as 4,4; a press at 80,40 misses c
    // and reaches the panel as 79,39.
    const struct {
        TWinControl* Window = nullptr;
        Qt::MouseButton Button = Qt::NoButton;
        QPoint At;
        std::string Expected;
    } cases[] = {
        {form, Qt::LeftButton, {15, 15}, "a left 5,5"},
        {form, Qt::LeftButton, {35, 20}, "b left 5,5"},
        {form, Qt::RightButton, {150, 100}, "form right 150,100"},
        {panel, Qt::MiddleButton, {10, 10}, "c middle 4,4"},
        {panel, Qt::LeftButton, {80, 40}, "panel left 79,39"},
    };
    for (const auto& k : cases) {
        log.clear();
        QTest::mousePress(WidgetOf(k.Window), k.Button, {}, k.At);
        // The release ends the press, so that a mouse capture cannot carry over into the next
        // case.
        QTest::mouseRelease(WidgetOf(k.Window), k.Button, {}, k.At);
        // Comparing the whole log also proves that no second control, such as the parent, heard
        // the same press.
        EXPECT_EQ(log, Log{k.Expected}) << k.Expected;
    }
}

// Graphic controls have no widget of their own, so the form's widget must change its cursor as the
// mouse moves over them. The last point, 70,70, lies on neither probe and brings back the arrow.
TEST_F(QtHostTest, TheCursorIsTheOneOfTheGraphicControlUnderTheMouse) {
    TForm* form = MakeForm({0, 0, 200, 100});
    Add<TProbe>(form, {10, 10, 40, 40})->SetCursor(crHandPoint);
    Add<TProbe>(form, {100, 10, 40, 40})->SetCursor(crCross);
    form->Show();
    QWidget* widget = WidgetOf(form);
    const struct {
        QPoint At;
        Qt::CursorShape Expected = Qt::ArrowCursor;
    } cases[] = {{{20, 20}, Qt::PointingHandCursor}, {{110, 20}, Qt::CrossCursor}, {{70, 70}, Qt::ArrowCursor}};
    for (const auto& k : cases) {
        QTest::mouseMove(widget, k.At);
        EXPECT_EQ(widget->cursor().shape(), k.Expected) << k.At.x() << ',' << k.At.y();
    }
}

// Two graphic controls: `source` begins a drag on a left press, `target` accepts it and notes
// the drop.
struct TDragScene {
    TProbe* Source = nullptr;
    TControl* Target = nullptr;
    Log Events;

    // The handlers capture this scene's address, so it must stay where it is and outlive the
    // events sent to the controls. The receiver may be any TControl, which lets a list box take
    // the probe's place.
    void Bind(TProbe* aDragged, TControl* aReceiver) {
        Source = aDragged;
        Target = aReceiver;
        Source->OnMouseDown = [this](TObject*, TMouseButton aButton, TShiftState, int, int) {
            // With false the press only makes the drag pending. It becomes a real drag once the
            // mouse has moved past the threshold, so a plain click drags nothing.
            if (aButton == TMouseButton::mbLeft) Source->BeginDrag(false, -1);
        };
        // Acceptance is decided by identity: only a drag that began at Source may be dropped here.
        Target->OnDragOver = [this](TObject*, TObject* aSource, int, int, TDragState, bool& Accept) { Accept = aSource == Source; };
        // X and Y are the target's client coordinates, whichever window the mouse events were sent
        // to. The drop is noted before the source's end of drag, and the tests check that order.
        Target->OnDragDrop = [this](TObject*, TObject* aSource, int X, int Y) {
            Events.push_back(std::string("drop from ") + (aSource == Source ? "source" : "?") + " at " + std::to_string(X) + ',' +
                             std::to_string(Y));
        };
        Source->OnEndDrag = [this](TObject*, TObject* aTarget, int, int) {
            Events.push_back(std::string("end on ") + (aTarget == Target ? "target" : "?"));
        };
    }
};

// Qt gives a null pointer when no override cursor is set. That becomes nullopt, so a test can tell
// that a finished drag took its cursor away again.
std::optional<Qt::CursorShape> OverrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? std::optional(cursor->shape()) : std::nullopt;
}

// Follows one drag through its states: pending after the press and after 3 pixels, dragging after
// 50, forbidden over the bare form, accepted over the target. The release at 112,27 is 12,17 in
// the target at 100,10.
TEST_F(QtHostTest, ADragMovesPastTheThresholdAndDropsOnAnotherGraphicControl) {
    TForm* form = MakeForm({0, 0, 200, 100});
    TDragScene scene;
    scene.Bind(Add<TProbe>(form, {10, 10, 40, 40}), Add<TProbe>(form, {100, 10, 40, 40}));
    form->Show();
    QWidget* widget = WidgetOf(form);
    TDragManager& drag = Host.DragManager();

    QTest::mousePress(widget, Qt::LeftButton, {}, {20, 20});
    EXPECT_TRUE(drag.DragPending());
    QTest::mouseMove(widget, {23, 20});
    EXPECT_TRUE(drag.DragPending()) << "3 pixels stay below the threshold";
    QTest::mouseMove(widget, {70, 20});
    // The later checks mean nothing without a running drag, so the test stops here if it did not
    // start.
    ASSERT_TRUE(drag.Dragging());
    EXPECT_EQ(OverrideShape(), Qt::ForbiddenCursor) << "the form does not accept the source";
    QTest::mouseMove(widget, {110, 25});
    EXPECT_EQ(OverrideShape(), Qt::DragMoveCursor) << "the target accepts it";
    QTest::mouseRelease(widget, Qt::LeftButton, {}, {112, 27});

    EXPECT_EQ(scene.Events, (Log{"drop from source at 12,17", "end on target"}));
    EXPECT_FALSE(drag.Dragging());
    // An override cursor covers the whole application, so one left behind would outlast the drag
    // in each of its windows.
    EXPECT_EQ(OverrideShape(), std::nullopt);
}

// The release at 331,32 of the first window, which is at the screen's origin, is 31,32 in the
// second window at 300,0 and so 11,12 in the target at 20,20.
TEST_F(QtHostTest, ADragCrossesIntoAnotherWindow) {
    TForm* first = MakeForm({0, 0, 150, 100});
    TForm* second = MakeForm({300, 0, 150, 100});
    TDragScene scene;
    scene.Bind(Add<TProbe>(first, {10, 10, 40, 40}), Add<TProbe>(second, {20, 20, 40, 40}));
    first->Show();
    second->Show();
    // Both windows must have been shown and placed before positions in one can be mapped onto the
    // other.
    QCoreApplication::processEvents();
    QWidget* widget = WidgetOf(first);

    // While the button is held the pressed window gets the moves, also those over another one.
    QTest::mousePress(widget, Qt::LeftButton, {}, {20, 20});
    // A move of 20 pixels inside the first window starts the drag before the mouse leaves it.
    QTest::mouseMove(widget, {40, 20});
    QTest::mouseMove(widget, {330, 30});
    QTest::mouseRelease(widget, Qt::LeftButton, {}, {331, 32});

    EXPECT_EQ(scene.Events, (Log{"drop from source at 11,12", "end on target"}));
}

TEST_F(QtHostTest, ADragDropsIntoAListBoxAtItsClientCoordinates) {
    TForm* form = MakeForm({0, 0, 250, 100});
    auto* list = Add<TListBox>(form, {100, 10, 120, 80});
    TDragScene scene;
    scene.Bind(Add<TProbe>(form, {10, 10, 40, 40}), list);
    form->Show();
    // A list view gets its mouse events on its viewport, so the drag has to be heard there and not
    // only on the form's widget. The release point 12,22 arrives unchanged as the list box's
    // client coordinates.
    QWidget* view = ListOf(list)->viewport();

    QTest::mousePress(WidgetOf(form), Qt::LeftButton, {}, {20, 20});
    QTest::mouseMove(WidgetOf(form), {40, 20});
    QTest::mouseMove(view, {10, 20});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {12, 22});

    EXPECT_EQ(scene.Events, (Log{"drop from source at 12,22", "end on target"}));
}

// The selection must already be made when OnMouseDown runs: the handler logs the item index it
// sees, and item 1 is expected there. The same press then begins a drag of the whole box.
TEST_F(QtHostTest, APressOnAListItemSelectsItReachesOnMouseDownAndCanDragTheBoxOut) {
    TForm* form = MakeForm({0, 0, 250, 100});
    auto* list = Add<TListBox>(form, {10, 10, 120, 80});
    for (const char* text : {"alpha", "beta", "gamma"}) list->Items().Add(text);
    auto* target = Add<TProbe>(form, {150, 10, 40, 40});
    Log log;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        log.push_back("down " + std::to_string(X) + ',' + std::to_string(Y) + " item " + std::to_string(list->ItemIndex()));
        list->BeginDrag(false, -1);
    };
    target->OnDragOver = [&](TObject*, TObject* aSource, int, int, TDragState, bool& Accept) { Accept = aSource == list; };
    target->OnDragDrop = [&](TObject*, TObject* aSource, int, int) { log.push_back(aSource == list ? "dropped the box" : "?"); };
    form->Show();
    QListView* view = ListOf(list);
    const int rowHeight = list->ItemHeight();

    EXPECT_EQ(view->visualRect(view->model()->index(1, 0)).top(), rowHeight) << "the view's rows lie where the toolkit's are";
    // Three pixels below the top of the second row, which begins at one row height, so item 1 is
    // hit.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, {5, rowHeight + 3});
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(CurrentRow(*view), 1);
    // A move inside the box comes first; the view must leave it to the drag instead of changing
    // the selection.
    QTest::mouseMove(view->viewport(), {5, rowHeight + 10});
    QTest::mouseMove(WidgetOf(form), {160, 20});
    QTest::mouseRelease(WidgetOf(form), Qt::LeftButton, {}, {160, 20});

    EXPECT_EQ(log, (Log{"down 5," + std::to_string(rowHeight + 3) + " item 1", "dropped the box"}));
}

TEST_F(QtHostTest, KeysReachOnKeyDownAsTheToolkitsKeyCodes) {
    TForm* form = MakeForm({0, 0, 100, 100});
    // Keeps each key-down of a click, since a click with a modifier sends more than one; the last
    // is the key under test.
    std::vector<std::pair<uint16_t, TShiftState>> heard;
    form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState Shift) { heard.emplace_back(Key, Shift); };
    form->Show();

    // The modifier keys are clicked with NoModifier and still must report their own shift state,
    // for example Key_Shift with ssShift. Letters arrive as capitals whether or not shift is held,
    // and the keypad's plus and minus differ from the main keyboard's.
    const struct {
        Qt::Key Key = Qt::Key_unknown;
        Qt::KeyboardModifiers Modifiers;
        uint16_t Expected = 0;
        TShiftState Shift;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A', {}},
        {Qt::Key_A, Qt::ShiftModifier, 'A', {TShift::ssShift}},
        {Qt::Key_Q, Qt::ControlModifier, 'Q', {TShift::ssCtrl}},
        {Qt::Key_5, Qt::NoModifier, '5', {}},
        {Qt::Key_F5, Qt::NoModifier, vkF1 + 4, {}},
        {Qt::Key_Escape, Qt::NoModifier, vkEscape, {}},
        {Qt::Key_Return, Qt::NoModifier, vkReturn, {}},
        {Qt::Key_Space, Qt::NoModifier, vkSpace, {}},
        {Qt::Key_Left, Qt::NoModifier, vkLeft, {}},
        {Qt::Key_Delete, Qt::NoModifier, vkDelete, {}},
        {Qt::Key_Tab, Qt::NoModifier, vkTab, {}},
        {Qt::Key_Shift, Qt::NoModifier, vkShift, {TShift::ssShift}},
        {Qt::Key_Control, Qt::NoModifier, vkControl, {TShift::ssCtrl}},
        {Qt::Key_Alt, Qt::NoModifier, vkMenu, {TShift::ssAlt}},
        {Qt::Key_Semicolon, Qt::NoModifier, 0xBA, {}},
        {Qt::Key_7, Qt::KeypadModifier, 0x67, {}},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0xFF, {}},
        // The keys a program reads as plus and minus, as Ui/Keys.h names them.
        {Qt::Key_Plus, Qt::NoModifier, vkOemPlus, {}},
        {Qt::Key_Equal, Qt::NoModifier, vkOemPlus, {}},
        {Qt::Key_Minus, Qt::NoModifier, vkOemMinus, {}},
        {Qt::Key_Plus, Qt::KeypadModifier, vkAdd, {}},
        {Qt::Key_Minus, Qt::KeypadModifier, vkSubtract, {}},
        {Qt::Key_VolumeDown, Qt::NoModifier, vkUnknownKey, {}},
    };
    for (const auto& k : cases) {
        heard.clear();
        QTest::keyClick(WidgetOf(form), k.Key, k.Modifiers);
        // The assertion guards the calls of back below, which are not allowed on an empty vector.
        ASSERT_FALSE(heard.empty()) << k.Key;
        // A modifier given with a key is pressed first, as a key of its own.
        EXPECT_EQ(heard.back().first, k.Expected) << k.Key;
        EXPECT_EQ(heard.back().second, k.Shift) << k.Key;
    }
}

// The form hears a key first, then the list, then the list acts on it. A form handler that sets
// Key to 0 stops the rest: no list key-down, no key press, no click, and the selection stays at 0.
TEST_F(QtHostTest, KeyPreviewGivesTheFormTheKeyBeforeTheFocusedListBox) {
    // Key numbers in the logs are toolkit codes: Down is 40 and G is 71. Typing g after the
    // key-down selects "gamma", item 2, and counts as a click.
    const struct {
        const char* Name = nullptr;
        Qt::Key Key = Qt::Key_unknown;
        bool FormConsumes = false;
        Log Expected;
        int ItemIndex = -1;
    } cases[] = {
        {"an arrow moves the selection", Qt::Key_Down, false, {"form down 40", "list down 40", "list click"}, 1},
        {"a consumed key goes no further", Qt::Key_Down, true, {"form down 40"}, 0},
        {"a character key types after its key-down", Qt::Key_G, false,
         {"form down 71", "list down 71", "form press g", "list press g", "list click"}, 2},
    };
    for (const auto& k : cases) {
        TForm* form = MakeForm({0, 0, 200, 150});
        form->SetKeyPreview(true);
        auto* list = Add<TListBox>(form, {10, 10, 120, 100});
        for (const char* text : {"alpha", "beta", "gamma"}) list->Items().Add(text);
        // Set before OnClick is attached, so this selection cannot add a click to the log.
        list->SetItemIndex(0);
        Log log;
        form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
            log.push_back("form down " + std::to_string(Key));
            if (k.FormConsumes) Key = 0;
        };
        list->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { log.push_back("list down " + std::to_string(Key)); };
        form->OnKeyPress = [&](TObject*, char& Key) { log.push_back(std::string("form press ") + Key); };
        list->OnKeyPress = [&](TObject*, char& Key) { log.push_back(std::string("list press ") + Key); };
        list->OnClick = [&](TObject*) { log.push_back("list click"); };
        form->Show();
        // The key must start at the focused list box; the form becomes involved only through its
        // key preview.
        ListOf(list)->setFocus();

        QTest::keyClick(ListOf(list), k.Key);
        EXPECT_EQ(log, k.Expected) << k.Name;
        EXPECT_EQ(list->ItemIndex(), k.ItemIndex) << k.Name;
        EXPECT_EQ(form->ActiveControl(), list) << k.Name;
        // The handlers refer to this round's log, so the form goes before the log does, and the
        // next case starts with a fresh form.
        delete form;
    }
}

TEST_F(QtHostTest, TheListsKeyboardMovesTheSelectionAndClicks) {
    TForm* form = MakeForm({0, 0, 200, 150});
    auto* list = Add<TListBox>(form, {10, 10, 120, 100});
    for (const char* text : {"alpha", "beta", "gamma", "delta"}) list->Items().Add(text);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    // With four items, End goes from 0 to 3 and Home from 3 to 0; Up and Down move by one.
    const struct {
        Qt::Key Key = Qt::Key_unknown;
        int From = 0, To = 0;
    } cases[] = {{Qt::Key_Down, 0, 1}, {Qt::Key_Up, 2, 1}, {Qt::Key_End, 0, 3}, {Qt::Key_Home, 3, 0}};
    for (const auto& k : cases) {
        list->SetItemIndex(k.From);
        // Reset after SetItemIndex, so that only a click caused by the key is counted, and exactly
        // one is expected.
        clicks = 0;
        QTest::keyClick(ListOf(list), k.Key);
        EXPECT_EQ(list->ItemIndex(), k.To) << k.Key;
        EXPECT_EQ(CurrentRow(*ListOf(list)), k.To) << k.Key;
        EXPECT_EQ(clicks, 1) << k.Key;
    }
}

// Applies each change to a list box and compares the Qt view with the resulting texts and selected
// row. A Row of -1 means that nothing is selected.
TEST_F(QtHostTest, TheListViewMirrorsTheItemsAndTheSelection) {
    const struct {
        const char* Name = nullptr;
        std::function<void(TCustomListBox&)> Change;
        std::vector<std::string> Texts;
        int Row = -1;
    } cases[] = {
        {"adding appends", [](TCustomListBox& l) { l.Items().Add("beta"); l.Items().Add("alpha"); }, {"beta", "alpha"}, -1},
        {"a sorted list puts each item in its place",
         [](TCustomListBox& l) {
             l.SetSorted(true);
             for (const char* t : {"beta", "gamma", "alpha"}) l.Items().Add(t);
         },
         {"alpha", "beta", "gamma"}, -1},
        {"sorting afterwards reorders",
         [](TCustomListBox& l) {
             for (const char* t : {"c", "a", "b"}) l.Items().Add(t);
             l.SetSorted(true);
         },
         {"a", "b", "c"}, -1},
        {"insert, delete and a new text",
         [](TCustomListBox& l) {
             // Step by step: a b c, then a x b c after the insert at 1, then x b c after deleting
             // item 0, then y b c after the new text.
             for (const char* t : {"a", "b", "c"}) l.Items().Add(t);
             l.Items().InsertObject(1, "x", nullptr);
             l.Items().Delete(0);
             l.Items().SetString(0, "y");
         },
         {"y", "b", "c"}, -1},
        {"ItemIndex selects the row",
         [](TCustomListBox& l) {
             for (const char* t : {"a", "b", "c"}) l.Items().Add(t);
             l.SetItemIndex(2);
         },
         {"a", "b", "c"}, 2},
        {"an insert before the selection keeps it on its item",
         [](TCustomListBox& l) {
             for (const char* t : {"a", "b"}) l.Items().Add(t);
             l.SetItemIndex(1);
             // The selected item "b" moves from 1 to 2, and the selection has to go with it
             // instead of staying on the row number, where "a" now is.
             l.Items().InsertObject(0, "z", nullptr);
         },
         {"z", "a", "b"}, 2},
        {"deleting the selected item clears the selection",
         [](TCustomListBox& l) {
             for (const char* t : {"a", "b", "c"}) l.Items().Add(t);
             l.SetItemIndex(1);
             // The selection does not slide to "c", which takes over row 1; it goes back to none.
             l.Items().Delete(1);
         },
         {"a", "c"}, -1},
        {"Clear empties the view",
         [](TCustomListBox& l) {
             for (const char* t : {"a", "b"}) l.Items().Add(t);
             l.SetItemIndex(1);
             l.Clear();
         },
         {}, -1},
    };
    // Each change runs twice: on a shown window, where the view must follow step by step, and
    // before the window exists, where the finished items and selection must be carried over when
    // it is made.
    for (const bool windowFirst : {true, false}) {
        for (const auto& k : cases) {
            TForm* form = MakeForm({0, 0, 200, 150});
            auto* list = Add<TListBox>(form, {10, 10, 120, 100});
            if (windowFirst) form->Show();
            k.Change(*list);
            if (!windowFirst) form->Show();
            EXPECT_EQ(ViewTexts(*ListOf(list)), k.Texts) << k.Name << (windowFirst ? "" : ", window made afterwards");
            EXPECT_EQ(CurrentRow(*ListOf(list)), k.Row) << k.Name << (windowFirst ? "" : ", window made afterwards");
            EXPECT_EQ(list->ItemIndex(), k.Row) << k.Name;
            delete form;
        }
    }
}

// Keeps the toolkit's TopIndex and the view's scroll bar in step in both directions. The bar
// counts rows, not pixels, so its value can be compared with an item index.
TEST_F(QtHostTest, TheFirstShownRowIsTheSameInTheViewAndTheToolkit) {
    TForm* form = MakeForm({0, 0, 200, 150});
    auto* list = Add<TListBox>(form, {10, 10, 120, 4 + 6 * 16});  // six whole rows
    for (int i = 0; i < 50; ++i) list->Items().Add("item " + std::to_string(i));
    form->Show();
    // Lets the view lay out its rows first, because the scroll bar's range depends on them.
    QCoreApplication::processEvents();
    QListView* view = ListOf(list);
    QScrollBar* scroll = view->verticalScrollBar();

    list->SetTopIndex(10);
    EXPECT_EQ(scroll->value(), 10);
    EXPECT_EQ(view->indexAt({2, 1}).row(), 10);
    // Scrolling from the Qt side, as a user would, has to reach the list box too.
    scroll->setValue(20);
    EXPECT_EQ(list->TopIndex(), 20);
    // With 50 items and six rows in sight, the last possible first row is 50 - 6 = 44, so a
    // request for 49 stops there.
    list->SetTopIndex(49);
    EXPECT_EQ(list->TopIndex(), 44) << "the view shows no empty rows below the last item";
    EXPECT_EQ(scroll->value(), 44);
    // Pixel row 3 lies in the first row shown, which is item 44 now, so the hit must take the
    // scrolling into account.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, {5, 3});
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, {5, 3});
    EXPECT_EQ(list->ItemIndex(), 44);
}

TEST_F(QtHostTest, ATimerTicksOnTheLoopAndMayStopItselfInItsTick) {
    TForm* form = MakeForm({0, 0, 50, 50});
    auto* timer = Create<TTimer>(form);
    timer->SetInterval(1);
    int ticks = 0;
    timer->SetOnTimer([&](TObject*) {
        // The first two ticks only count. The third disables the timer from inside its own handler
        // and ends the loop, so a fourth tick would show that disabling came too late.
        if (++ticks < 3) return;
        timer->SetEnabled(false);
        App->Terminate();
    });
    EXPECT_TRUE(RunApplication());
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer->Running());
}

// After the loop was blocked, the first wakeup of a timer with CatchUp fires every tick that
// fell due meanwhile, in one go (counted until a call queued by the first tick runs); a tick
// that stops the timer ends such a burst.
TEST_F(QtHostTest, ATimerThatCatchesUpMakesUpTheTicksABlockedLoopMissed) {
    // Zero stands for a timer that is never stopped, because ticks is at least 1 whenever it is
    // compared with stopAt.
    for (const int stopAt : {0, 3}) {
        SCOPED_TRACE(stopAt == 0 ? "running on" : "stopped by its third tick");
        auto timer = CreateUnowned<TTimer>();
        timer->SetInterval(1);
        timer->SetCatchUp(true);
        int ticks = 0;
        int firstBurst = -1;
        QElapsedTimer clock;
        // Started before the handler is attached, so no tick can be counted before the clock runs.
        clock.start();
        timer->SetOnTimer([&](TObject*) {
            // Queued by the first tick, this call runs only when the loop takes its next event, so
            // it reads the count after the whole first burst. It refers to locals of this round,
            // which the wait for firstBurst keeps alive until it has run.
            if (++ticks == 1) Later([&] { firstBurst = ticks; });
            if (ticks == stopAt) timer->SetEnabled(false);
        });
        // Blocks the thread without handling events, so that about 30 ticks of 1 ms fall due and
        // none can fire meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QTRY_VERIFY(firstBurst >= 0);
        if (stopAt == 0) {
            EXPECT_GE(firstBurst, 30);
            EXPECT_LE(ticks, clock.elapsed()) << "never ahead of the clock";
        } else {
            // Allows 20 ms for further ticks, so an unchanged count shows that the stop held
            // beyond the burst.
            QTest::qWait(20);
            EXPECT_EQ(stopAt, ticks);
            EXPECT_FALSE(timer->Running());
        }
    }
}

// With frames 50 ms apart, a 1 ms timer paced to frames fires its ticks in bursts, one per
// frame's time (a burst: ticks with no other event between them), and so keeps its rate; the
// same timer unpaced wakes for each tick.
TEST_F(QtHostTest, ATimerPacedToFramesTicksInBurstsAtTheFramesPace) {
    Host.SetFrameInterval(std::chrono::milliseconds(50));
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "paced" : "unpaced");
        auto timer = CreateUnowned<TTimer>();
        timer->SetInterval(1);
        timer->SetCatchUp(true);
        timer->SetPacedToFrames(paced);
        int ticks = 0;
        int bursts = 0;
        // Set by the first tick of a burst and cleared by a call queued for the loop's next turn.
        // Ticks fired in one go therefore count as a single burst, and ticks from separate wakeups
        // as several.
        bool inBurst = false;
        QElapsedTimer clock;
        clock.start();
        timer->SetOnTimer([&](TObject*) {
            ++ticks;
            if (inBurst) return;
            ++bursts;
            inBurst = true;
            Later([&inBurst] { inBurst = false; });
        });
        QTest::qWait(300);
        // Stopped before the time is read, so the tick count is final when it is compared with the
        // elapsed milliseconds.
        timer->SetEnabled(false);
        const qint64 elapsed = clock.elapsed();
        EXPECT_LE(ticks, elapsed) << "never ahead of the clock";
        // Over 300 ms a paced timer may wake at most 300 / 50 + 1 = 7 times but must still deliver
        // at least 150 ticks. The unpaced one must need more than 7 wakeups. The limits use the
        // measured time, as a busy machine may wait longer.
        if (paced) {
            EXPECT_GE(ticks, elapsed / 2) << "the ticks due were fired, not one per wakeup";
            EXPECT_LE(bursts, elapsed / 50 + 1);
        } else {
            EXPECT_GT(bursts, elapsed / 50 + 1);
        }
    }
}

// Frames 200 ms apart, for a form's window and a panel's within it alike: an invalidation after
// a quiet frame is painted at once; two more are painted together at the next frame, which
// shows the last of them.
TEST_F(QtHostTest, InvalidationsWithinAFrameArePaintedOnceShowingTheLatest) {
    Host.SetFrameInterval(std::chrono::milliseconds(200));
    TForm* form = MakeForm({0, 0, 120, 60});
    auto* panel = Add<TPanel>(form, {60, 0, 60, 60});
    // The panel has a widget of its own inside the form's, so the two are watched separately; the
    // names only label failures.
    const std::pair<TWinControl*, const char*> windows[] = {{form, "form"}, {panel, "panel"}};
    TColor colour = clYellow;
    std::vector<TColor> painted[2];
    TProbe* probes[2] = {};
    for (int i = 0; i < 2; ++i) {
        TProbe* probe = probes[i] = Add<TProbe>(windows[i].first, {0, 0, 50, 50});
        // Notes the colour at the time of painting, not of invalidating, which is what shows that
        // the last request wins.
        probe->Drawing = [&colour, &shown = painted[i], probe](TCanvas& c) {
            shown.push_back(colour);
            c.Brush().Color = colour;
            c.FillRect(probe->ClientRect());
        };
    }
    form->Show();
    QTRY_VERIFY(!painted[0].empty() && !painted[1].empty());
    // Longer than the 200 ms frame, so the paints caused by showing the form are over and the next
    // invalidation follows a quiet frame.
    QTest::qWait(250);
    for (auto& shown : painted) shown.clear();
    const auto invalidateBoth = [&](TColor aColour) {
        colour = aColour;
        for (TProbe* probe : probes) probe->Invalidate();
    };

    QElapsedTimer clock;
    clock.start();
    invalidateBoth(clRed);
    QTRY_VERIFY(painted[0].size() == 1 && painted[1].size() == 1);
    // Both fall within the frame begun by the red paint. Lime is replaced by blue before anything
    // is drawn, so the paint log must be red, blue with no lime in it.
    invalidateBoth(clLime);
    invalidateBoth(clBlue);
    QTRY_VERIFY(painted[0].size() == 2 && painted[1].size() == 2);
    // The clock started before the red paint, so a second paint one full frame later cannot come
    // before 200 ms.
    EXPECT_GE(clock.elapsed(), 200) << "the second frame came early";
    for (int i = 0; i < 2; ++i) EXPECT_EQ((std::vector<TColor>{clRed, clBlue}), painted[i]) << windows[i].second;
    // (Grabbing paints once more.)
    const QImage image = WidgetOf(form)->grab().toImage();
    EXPECT_EQ(QColor(Qt::blue), image.pixelColor(25, 25));
    // The panel starts at form column 60, so 85,25 is 25,25 in its probe, the same spot as in the
    // form's.
    EXPECT_EQ(QColor(Qt::blue), image.pixelColor(85, 25));
}

// A window's own repaint after a change of its style keeps to the frames as an invalidation
// does: the first after a quiet frame is painted at once, two more together at the next frame.
TEST_F(QtHostTest, AStyleChangeRepaintsAtTheFramesPace) {
    Host.SetFrameInterval(std::chrono::milliseconds(200));
    TForm* form = MakeForm({0, 0, 120, 60});
    auto* panel = Add<TPanel>(form, {0, 0, 60, 60});
    int paints = 0;
    // The probe sits in the panel and is painted along with it, so its paints count the panel's
    // repaints.
    Add<TProbe>(panel, {0, 0, 50, 50})->Drawing = [&paints](TCanvas&) { ++paints; };
    form->Show();
    QTRY_VERIFY(paints > 0);
    QTest::qWait(250);
    paints = 0;
    // Flips the value, so each call is a real change; setting the same value again might need no
    // repaint.
    const auto changeStyle = [panel] { panel->SetDoubleBuffered(!panel->DoubleBuffered()); };

    QElapsedTimer clock;
    clock.start();
    changeStyle();
    QTRY_COMPARE(paints, 1);
    // The two flips cancel out in value but still ask for a repaint, and together they may cause
    // just one.
    changeStyle();
    changeStyle();
    QTRY_COMPARE(paints, 2);
    EXPECT_GE(clock.elapsed(), 200) << "the second frame came early";
    // One more frame's wait would let a third paint appear if the two changes had not been merged.
    QTest::qWait(250);
    EXPECT_EQ(2, paints);
}

// Each case makes a handler of a different kind throw while the application's loop is running. The
// exception must become one message, and the loop must go on to handle the poll timer that ends
// it.
TEST_F(QtHostTest, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    const struct {
        const char* Name = nullptr;
        std::function<void(TForm&, TProbe&, QWidget&)> Provoke;
    } cases[] = {
        {"timer",
         [](TForm& f, TProbe&, QWidget&) {
             auto* timer = Create<TTimer>(&f);
             timer->SetInterval(1);
             timer->SetOnTimer([timer](TObject*) {
                 // Disabled before the throw, since a timer still running would throw on each tick
                 // and add more messages.
                 timer->SetEnabled(false);
                 throw Exception("boom");
             });
         }},
        {"mouse",
         [this](TForm&, TProbe& p, QWidget& w) {
             p.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("boom"); };
             // Sent from inside the loop, so the exception has to be stopped on its way through
             // Qt's event delivery. Point 15,15 lies on the probe at 10,10.
             Later([&w] { QTest::mouseClick(&w, Qt::LeftButton, {}, {15, 15}); });
         }},
        {"key",
         [this](TForm& f, TProbe&, QWidget& w) {
             f.OnKeyDown = [](TObject*, uint16_t&, TShiftState) { throw Exception("boom"); };
             Later([&w] { QTest::keyClick(&w, Qt::Key_A); });
         }},
        {"paint",
         [this](TForm&, TProbe& p, QWidget& w) {
             Later([&p, &w] {
                 p.FailNextPaint = true;
                 // repaint paints at once, so the paint that fails is this one and not some later
                 // one.
                 w.repaint();
             });
         }},
        {"list click",
         [this](TForm& f, TProbe&, QWidget&) {
             auto* list = Create<TListBox>(&f);
             list->SetParent(&f);
             list->SetBounds(60, 0, 40, 40);
             list->Items().Add("a");
             list->OnClick = [](TObject*) { throw Exception("boom"); };
             // Changing the view's current row from the Qt side selects the item in the list box
             // and so runs the throwing OnClick.
             Later([list] { ListOf(list)->setCurrentIndex(ListOf(list)->model()->index(0, 0)); });
         }},
    };
    for (const auto& k : cases) {
        Messages.clear();
        // The last case terminated its application object, so each case needs a new one. The old
        // one goes first, so that two never exist together.
        App.reset();
        App = std::make_unique<TApplication>();
        TForm* form = MakeForm({0, 0, 100, 100});
        auto* probe = Add<TProbe>(form, {10, 10, 20, 20});
        form->Show();
        k.Provoke(*form, *probe, *WidgetOf(form));
        // Once the message is out, a later event of the same loop ends it.
        QTimer poll;
        // If no message arrives, nothing here ends the loop; the watchdog does, and RunApplication
        // then returns false.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (!Messages.empty()) App->Terminate();
        });
        poll.start(1);
        EXPECT_TRUE(RunApplication()) << k.Name;
        EXPECT_EQ(Messages, Log{"boom"}) << k.Name;
    }
}

// A press handler deletes the form while the form's widget is still delivering the event. The
// toolkit's objects go at once, but the widget must last until Qt is done with it.
TEST_F(QtHostTest, AHandlerMayDestroyItsFormDuringTheFormsOwnEvent) {
    TForm* form = MakeForm({0, 0, 100, 100});
    auto* probe = Add<TProbe>(form, {10, 10, 20, 20});
    probe->OnMouseDown = [&form](TObject*, TMouseButton, TShiftState, int, int) {
        delete form;
        form = nullptr;
    };
    form->Show();
    // QPointer becomes null when its widget is destroyed, so it can be looked at after the form is
    // gone.
    QPointer<QWidget> widget = WidgetOf(form);
    QTest::mouseClick(widget, Qt::LeftButton, {}, {15, 15});
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(App->ComponentCount(), 0);
    // No loop runs in this test, so the deferred deletion is carried out by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull()) << "the widget goes once its event is over";
    EXPECT_TRUE(Messages.empty());
}

// Encodes a 32 by 32 image of one colour in the named format. The returned string holds raw bytes,
// which may include zeros, so it has to be used with its length.
std::string ImageData(const char* aFormat, QColor aColour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, aFormat);
    return bytes.toStdString();
}

TEST(QtHostIcon, TheWindowIconComesFromPngOrIcoData) {
    for (const char* format : {"PNG", "ICO"}) {
        // Each format gets its own colour, so the ICO round cannot pass on the icon the PNG round
        // left behind.
        const QColor colour = format[0] == 'P' ? QColor(Qt::red) : QColor(Qt::blue);
        TQtHost::SetWindowIcon(ImageData(format, colour));
        EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage().pixelColor(5, 5), colour) << format;
    }
    // Qt gives an icon a new cache key when its content changes, so an equal key shows that the
    // refused data left the old icon in place.
    const qint64 before = QApplication::windowIcon().cacheKey();
    EXPECT_THROW(TQtHost::SetWindowIcon("not an image"), Exception);
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), before);
}

// Sets environment variables for a test and puts the old values back.
class TEnvironment {
public:
    // Saves the variables listed in Names. An unset variable is kept as nullopt and so stays
    // distinct from one set to an empty string.
    TEnvironment() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            FSaved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    ~TEnvironment() {
        // A missing value is passed on as null, which makes Set remove the variable instead of
        // leaving it empty.
        for (const auto& [name, value] : FSaved) Set(name.c_str(), value ? value->c_str() : nullptr);
    }

    // A null aValue removes the variable; any other value, the empty string included, replaces
    // what is there. It saves nothing, so an instance must already exist for the old value to come
    // back.
    static void Set(const char* aName, const char* aValue) {
        if (aValue != nullptr)
            setenv(aName, aValue, 1);
        else
            unsetenv(aName);
    }

    // Only these are saved and restored; a test that sets another variable has to add it here.
    static constexpr const char* Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// An empty variable counts as unset. A platform that needs no display, such as offscreen, gives no
// problem, also when it is only the second choice in "xcb;offscreen". The cases with :97 need a
// machine with no X server at that display.
TEST(QtDisplayCheck, NamesWhatKeepsTheDisplayFromOpening) {
    const struct {
        const char* Platform = nullptr;
        const char* Display = nullptr;
        const char* Wayland = nullptr;
        std::optional<std::string> Problem;  // its beginning
    } cases[] = {
        {nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"", "", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {nullptr, ":97", nullptr, "cannot connect to X display :97: "},
        {"xcb", nullptr, nullptr, "QT_QPA_PLATFORM xcb: DISPLAY is not set"},
        {"xcb:nograb", ":97", nullptr, "QT_QPA_PLATFORM xcb:nograb: cannot connect to X display :97"},
        {"wayland", nullptr, "/nonexistent/wayland-socket", "QT_QPA_PLATFORM wayland: "},
        {"offscreen", nullptr, nullptr, std::nullopt},
        {"minimal", nullptr, nullptr, std::nullopt},
        {"xcb;offscreen", nullptr, nullptr, std::nullopt},
    };
    for (const auto& k : cases) {
        // Made anew in each round, so a case never sees values left by the one before it.
        const TEnvironment environment;
        TEnvironment::Set("QT_QPA_PLATFORM", k.Platform);
        TEnvironment::Set("DISPLAY", k.Display);
        TEnvironment::Set("WAYLAND_DISPLAY", k.Wayland);
        const std::optional<std::string> problem = DisplayProblem();
        const std::string input = std::string(k.Platform ? k.Platform : "(unset)") + " / " + (k.Display ? k.Display : "(unset)");
        if (!k.Problem) {
            EXPECT_EQ(problem, std::nullopt) << input;
            continue;
        }
        ASSERT_TRUE(problem.has_value()) << input;
        // Only the beginning is compared, because the rest of a message can hold the system's own
        // reason. A message shorter than expected simply compares unequal.
        EXPECT_EQ(problem->substr(0, k.Problem->size()), *k.Problem) << input << ": " << *problem;
    }
}

// The check must fail before the body is called: one line on standard error, exit code 1, and ran
// still false.
TEST(QtProgram, WithoutADisplayPrintsOneLineAndReturnsOne) {
    const TEnvironment environment;
    TEnvironment::Set("QT_QPA_PLATFORM", nullptr);
    TEnvironment::Set("DISPLAY", nullptr);
    TEnvironment::Set("WAYLAND_DISPLAY", nullptr);
    int argc = 1;
    // An array rather than a literal, because argv needs writable characters; the list ends with a
    // null pointer as it does in main.
    char name[] = "viewer";
    char* argv[] = {name, nullptr};
    bool ran = false;
    testing::internal::CaptureStderr();
    const int exitCode = RunQtProgram(argc, argv, [&](TQtHost&) { ran = true; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(ran);
}

// The offscreen platform needs no display, so the start succeeds here. The first run checks that
// the host is installed for the body and taken out again, the second how an exception from the
// body is reported.
TEST(QtProgram, RunsItsBodyWithTheQtHostInstalledAndReportsAFailedStart) {
    const TEnvironment environment;
    TEnvironment::Set("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "viewer";
    char* argv[] = {name, nullptr};
    THost* during = nullptr;
    // The pointer is kept only if the host handed to the body is also the installed one. It is
    // compared afterwards but not followed, since that host may be gone by then.
    EXPECT_EQ(RunQtProgram(argc, argv, [&](TQtHost& aHost) { during = &aHost == &Host() ? &aHost : nullptr; }), 0);
    EXPECT_NE(during, nullptr);
    EXPECT_NE(&Host(), during) << "the host is taken back out afterwards";

    Log shown;
    testing::internal::CaptureStderr();
    const int exitCode = RunQtProgram(argc, argv, [&](TQtHost& aHost) {
        // The hook takes the place of a message box, so the error can be compared and the run does
        // not wait for an answer.
        aHost.SetMessageHook([&](const std::string&, const std::string& aText) { shown.push_back(aText); });
        // The exception's text must come out twice, through the hook and as a line on standard
        // error, and the exit code must be 1.
        throw EOutOfResources("Not enough timers available");
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not enough timers available\n");
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(shown, Log{"Not enough timers available"});
}

}  // namespace
