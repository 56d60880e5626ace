/*
 * Turns Qt mouse, wheel, key, focus and text-drop events into calls on the toolkit's controls. A
 * mouse event is converted to screen coordinates and a shift state, then handed to the drag
 * manager, which calls back into ControlAt to learn what lies under the point; afterwards the grab
 * and the cursor are brought in line with the manager's new state. Keys skip the drag manager and
 * go to the form and the focused control. Handlers run inside the gate and may destroy the window
 * they were called for, so window pointers are looked up again after a handler before they are
 * relied on.
 */
#include "Ui/qt/QtInputRouter.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <optional>

#include "Ui/DragManager.h"
#include "Ui/Form.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtKeys.h"
#include "Ui/qt/QtTransfer.h"
#include "Ui/qt/QtWindow.h"

namespace {

// The callers return at once on nullopt, so a press of a back or forward button reaches no control
// and changes neither grab nor cursor.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton aButton) {
    switch (aButton) {
        case Qt::LeftButton: return TMouseButton::mbLeft;
        case Qt::RightButton: return TMouseButton::mbRight;
        case Qt::MiddleButton: return TMouseButton::mbMiddle;
        default: return std::nullopt;
    }
}

TPoint ScreenPoint(const QMouseEvent& anEvent) { return ToTPoint(anEvent.globalPosition().toPoint()); }

// Climbs to the topmost parent; nullptr when that is not a form, in which case the key methods
// talk to the control directly.
TForm* FormOf(TWinControl& aControl) {
    TWinControl* top = &aControl;
    while (top->Parent() != nullptr) top = top->Parent();
    return dynamic_cast<TForm*>(top);
}

// The character a key types, when it is a single ASCII one; 0 otherwise.
char KeyChar(const QKeyEvent& anEvent) {
    // A key held with Ctrl is a command, not a character (some platforms still give its letter).
    if (anEvent.modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier)) return 0;
    const QString text = anEvent.text();
    // One UTF-16 unit up to 0x7F passes: "a" gives 0x61, while "é" (0xE9) and text of several
    // units give 0. Control characters such as Return's 0x0D pass too.
    if (text.size() != 1 || text.at(0).unicode() > 0x7F) return 0;
    return static_cast<char>(text.at(0).unicode());
}

// Restores a pointer when it goes out of scope.
class TRestoreWidget {
public:
    // FSaved copies the old pointer before the body overwrites the slot, so nested uses unwind in
    // order, each putting back the widget of the delivery around it.
    TRestoreWidget(QWidget*& aSlot, QWidget* aValue) : FSlot(aSlot), FSaved(aSlot) { FSlot = aValue; }
    TRestoreWidget(const TRestoreWidget&) = delete;
    TRestoreWidget& operator=(const TRestoreWidget&) = delete;
    ~TRestoreWidget() { FSlot = FSaved; }

private:
    QWidget*& FSlot;
    QWidget* FSaved;
};

// Platforms without a window system have no pointer to grab (and warn when asked to).
bool CanGrabPointer() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

TQtInputRouter::TQtInputRouter(TQtEventGate& aGate)
    : FGate(aGate), FDragManager(std::make_unique<TDragManager>([this](TPoint aPoint) { return ControlAt(aPoint); })) {}

TQtInputRouter::~TQtInputRouter() {
    // The mouse grab and the override cursor belong to the whole application and would outlast the
    // router if not undone here.
    ReleaseGrab();
    if (FOverrideCursor) QGuiApplication::restoreOverrideCursor();
}

TControl* TQtInputRouter::ControlAt(TPoint aScreenPoint) const {
    const QPoint global(aScreenPoint.X, aScreenPoint.Y);
    QWidget* widget = nullptr;
    // The widget of the event knows best where it is; other points are looked up on the screen.
    if (FEventWidget != nullptr && FEventWidget->isVisible()) {
        const QPoint local = FEventWidget->mapFromGlobal(global);
        if (FEventWidget->rect().contains(local)) {
            QWidget* child = FEventWidget->childAt(local);
            widget = child != nullptr ? child : FEventWidget;
        }
    }
    if (widget == nullptr) widget = QApplication::widgetAt(global);
    TQtWindow* window = nullptr;
    // The step to the parent runs once more after a window is found, so widget is then already
    // past it; the code below must use window->Widget().
    for (; widget != nullptr && window == nullptr; widget = widget->parentWidget()) window = FGate.WindowOf(widget);
    if (window == nullptr) return nullptr;
    TWinControl& control = window->Control();
    // A disabled control hides what is behind it: the answer is nullptr, not its parent.
    if (!control.Enabled()) return nullptr;
    const QPoint local = window->Widget()->mapFromGlobal(global);
    const int border = control.BorderSize();
    // Children are placed inside the border: with a border of 2, the widget point (10, 7) is
    // looked up as (8, 5).
    if (TControl* child = control.ControlAtPos({local.x() - border, local.y() - border})) return child;
    return &control;
}

template <class F>
void TQtInputRouter::Deliver(QWidget& aWidget, F aCall) {
    // FEventWidget must be set while aCall runs, because the drag manager's lookups through
    // ControlAt start from it.
    const TRestoreWidget delivering(FEventWidget, &aWidget);
    FGate.Guarded(aCall);
}

bool TQtInputRouter::TakesTextAt(QWidget& aWidget, TPoint aScreenPoint) {
    const TRestoreWidget looking(FEventWidget, &aWidget);
    return TextDropTarget(ControlAt(aScreenPoint)) != nullptr;
}

void TQtInputRouter::TextDropped(QWidget& aWidget, TPoint aScreenPoint, const QMimeData* aData) {
    const TRestoreWidget looking(FEventWidget, &aWidget);
    TControl* hit = ControlAt(aScreenPoint);
    TControl* target = TextDropTarget(hit);
    if (target == nullptr) return;
    // The text is read only once a target is known, since the limit is the target's own.
    const TOfferedText text = OfferedTextOf(aData, target->TextDropLimit());
    Deliver(aWidget, [target, hit, &text] { target->OnTextDrop(hit, text); });
}

void TQtInputRouter::MousePress(QWidget& aWidget, const QMouseEvent& anEvent) {
    const std::optional<TMouseButton> button = ToMouseButton(anEvent.button());
    if (!button) return;
    const TPoint point = ScreenPoint(anEvent);
    const TShiftState shift = ToShiftState(anEvent.modifiers(), anEvent.buttons());
    TDragManager& manager = *FDragManager;
    Deliver(aWidget, [&manager, button, shift, point] { manager.MouseDown(*button, shift, point); });
    // Asked only after the delivery, as it is the press itself that makes a drag pending.
    if (manager.DragPending() || manager.Dragging()) Grab(aWidget);
    UpdateCursor(aWidget, point, true);
}

void TQtInputRouter::MouseMove(QWidget& aWidget, const QMouseEvent& anEvent) {
    const TPoint point = ScreenPoint(anEvent);
    const TShiftState shift = ToShiftState(anEvent.modifiers(), anEvent.buttons());
    TDragManager& manager = *FDragManager;
    Deliver(aWidget, [&manager, shift, point] { manager.MouseMove(shift, point); });
    UpdateCursor(aWidget, point, anEvent.buttons() != Qt::NoButton);
}

void TQtInputRouter::MouseRelease(QWidget& aWidget, const QMouseEvent& anEvent) {
    const std::optional<TMouseButton> button = ToMouseButton(anEvent.button());
    if (!button) return;
    const TPoint point = ScreenPoint(anEvent);
    const TShiftState shift = ToShiftState(anEvent.modifiers(), anEvent.buttons());
    TDragManager& manager = *FDragManager;
    Deliver(aWidget, [&manager, button, shift, point] { manager.MouseUp(*button, shift, point); });
    // Qt leaves the released button out of buttons(). With left and right down, letting go of
    // right still reports left, so the grab stays until the last button is up.
    const bool held = anEvent.buttons() != Qt::NoButton;
    if (!held && !manager.Dragging()) ReleaseGrab();
    UpdateCursor(aWidget, point, held);
}

void TQtInputRouter::MouseDoubleClick(QWidget& aWidget, const QMouseEvent& anEvent) {
    const std::optional<TMouseButton> button = ToMouseButton(anEvent.button());
    if (!button) return;
    const TPoint point = ScreenPoint(anEvent);
    TShiftState shift = ToShiftState(anEvent.modifiers(), anEvent.buttons());
    shift.Include(TShift::ssDouble);
    TDragManager& manager = *FDragManager;
    // The second press of a double click: the double click, then a press like any other unless
    // the double click opened a modal window (which then gets the release).
    Deliver(aWidget, [&manager, button, shift, point] { manager.DoublePress(*button, shift, point); });
    if (manager.DragPending() || manager.Dragging()) Grab(aWidget);
    UpdateCursor(aWidget, point, true);
}

void TQtInputRouter::Wheel(QWidget& aWidget, const QWheelEvent& anEvent) {
    const TPoint point = ToTPoint(anEvent.globalPosition().toPoint());
    const QPoint delta = anEvent.angleDelta();
    const TShiftState shift = ToShiftState(anEvent.modifiers(), anEvent.buttons());
    // ControlAt is called inside the lambda so that it sees FEventWidget. The delta keeps Qt's
    // unit, eighths of a degree: a notch of a common wheel is 120.
    Deliver(aWidget, [this, shift, delta, point] { MouseWheelAt(ControlAt(point), shift, {delta.x(), delta.y()}, point); });
}

void TQtInputRouter::Grab(QWidget& aWidget) {
    // Qt lets only visible widgets grab the mouse, and the press handler may just have hidden this
    // one.
    if (FGrabber == &aWidget || !aWidget.isVisible() || !CanGrabPointer()) return;
    ReleaseGrab();
    aWidget.grabMouse();
    FGrabber = &aWidget;
}

void TQtInputRouter::ReleaseGrab() {
    // FGrabber is a QPointer, so it is null here if the widget was destroyed while it held the
    // grab.
    if (FGrabber) FGrabber->releaseMouse();
    FGrabber = nullptr;
}

void TQtInputRouter::FreeForModal() {
    FDragManager->ModalStarted();
    ReleaseGrab();
    if (FOverrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        FOverrideCursor = false;
    }
}

// Qt keeps override cursors on a stack. FOverrideCursor records the single entry pushed here: a
// drag pushes once and then changes that entry, and the end of the drag pops it, so pushes and
// pops stay matched.
void TQtInputRouter::UpdateCursor(QWidget& aWidget, TPoint aScreenPoint, bool aButtonsHeld) {
    if (FDragManager->Dragging()) {
        const QCursor cursor(ToCursorShape(FDragManager->Cursor()).value_or(Qt::ArrowCursor));
        if (!FOverrideCursor) {
            QGuiApplication::setOverrideCursor(cursor);
            FOverrideCursor = true;
        } else if (QGuiApplication::overrideCursor()->shape() != cursor.shape()) {
            QGuiApplication::changeOverrideCursor(cursor);
        }
        return;
    }
    if (FOverrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        FOverrideCursor = false;
    }
    // While a button is held the widget's cursor stays as it was; it is also left alone when a
    // handler has destroyed the window.
    if (aButtonsHeld || FGate.WindowOf(&aWidget) == nullptr) return;
    // The cursor of the control under the mouse, graphic children included.
    const TRestoreWidget looking(FEventWidget, &aWidget);
    // Deliver has already restored FEventWidget, hence the second guard around this lookup.
    const TControl* control = ControlAt(aScreenPoint);
    const std::optional<Qt::CursorShape> shape = control != nullptr ? ToCursorShape(control->Cursor()) : std::nullopt;
    if (shape) {
        // Sets the cursor only when it differs, since this runs on every mouse move.
        if (!aWidget.testAttribute(Qt::WA_SetCursor) || aWidget.cursor().shape() != *shape) aWidget.setCursor(*shape);
    } else if (aWidget.testAttribute(Qt::WA_SetCursor) && (!aWidget.isWindow() || aWidget.cursor().shape() != Qt::ArrowCursor)) {
        // A window keeps an arrow of its own once unset.
        aWidget.unsetCursor();
    }
}

bool TQtInputRouter::KeyPress(QWidget& aWidget, const QKeyEvent& anEvent) {
    TQtWindow* window = FGate.WindowOf(&aWidget);
    if (window == nullptr) return false;
    // Not const: handlers receive key and typed by reference and set them to 0 to take the key.
    uint16_t key = ToVirtualKey(anEvent);
    const TShiftState shift = KeyShiftState(anEvent);
    char typed = KeyChar(anEvent);
    // A character that a KeyPress handler took (set to 0) goes no further either.
    const bool hasCharacter = typed != 0;
    TWinControl& control = window->Control();
    // Compares with the window found at the start; control may be used after a handler only while
    // this holds.
    const auto alive = [this, &aWidget, window] { return FGate.WindowOf(&aWidget) == window; };
    FGate.Guarded([&] {
        TForm* form = FormOf(control);
        if (form == nullptr) {
            control.KeyDown(key, shift);
            if (key != 0 && typed != 0 && alive()) control.KeyPress(typed);
            return;
        }
        // A form is not its own active control, so nullptr stands for the form itself.
        form->SetActiveControl(&control == form ? nullptr : &control);
        form->KeyDown(key, shift);
        if (key == 0 || typed == 0 || !alive()) return;
        // The form previews the character only when another control has the focus; otherwise it
        // would hear it twice.
        if (form->KeyPreview() && &control != form) {
            form->KeyPress(typed);
            if (typed == 0 || !alive()) return;
        }
        control.KeyPress(typed);
    });
    // hasCharacter tells a taken character from a key that types none: F5 has typed 0 from the
    // start and goes on, an "a" set to 0 by a handler does not.
    return key != 0 && (typed != 0 || !hasCharacter) && alive();
}

void TQtInputRouter::KeyRelease(QWidget& aWidget, const QKeyEvent& anEvent) {
    // A held key repeats its presses only.
    if (anEvent.isAutoRepeat()) return;
    TQtWindow* window = FGate.WindowOf(&aWidget);
    if (window == nullptr) return;
    uint16_t key = ToVirtualKey(anEvent);
    const TShiftState shift = KeyShiftState(anEvent);
    TWinControl& control = window->Control();
    FGate.Guarded([&] {
        TForm* form = FormOf(control);
        if (form != nullptr && form->KeyPreview() && &control != form) {
            form->KeyUp(key, shift);
            // The form's handler may take the key or destroy the window; either way the control
            // must not be called.
            if (key == 0 || FGate.WindowOf(&aWidget) != window) return;
        }
        control.KeyUp(key, shift);
    });
}

void TQtInputRouter::FocusIn(QWidget& aWidget) {
    TQtWindow* window = FGate.WindowOf(&aWidget);
    if (window == nullptr) return;
    TWinControl& control = window->Control();
    FGate.Guarded([&control] {
        if (TForm* form = FormOf(control)) form->SetActiveControl(&control == form ? nullptr : &control);
    });
}
