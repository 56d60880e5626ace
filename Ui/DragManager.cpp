/*
 * Routes mouse events given in screen coordinates to controls, and runs drags between them. A drag
 * goes from Idle through Pending, until the mouse has moved far enough, to Dragging; an immediate
 * one skips Pending. While Dragging, moves go to DragTo, which tracks the target and its
 * acceptance, and FinishDrag ends the drag with or without a drop. Handlers may destroy controls
 * or end the drag at nearly any call, so the fields pointing to controls are cleared by
 * Notification and tested again after calls out.
 */
#include "Ui/DragManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Ui/Control.h"
#include "Ui/Host.h"
#include "Ui/ResetOnExit.h"

namespace {

// The living managers in the order they were made; the last is the active one.
std::vector<TDragManager*>& Managers() {
    // Built on the first call, so a manager made during static initialization already finds the
    // list.
    static std::vector<TDragManager*> managers;
    return managers;
}

}  // namespace

TDragManager::TDragManager(TControlFinder aFinder) : TComponent(nullptr), FFinder(std::move(aFinder)) {
    Managers().push_back(this);
}

TDragManager::~TDragManager() { std::erase(Managers(), this); }

// A second manager takes over while it lives; once it is destroyed, the first is at the back again
// and becomes active.
TDragManager* TDragManager::Active() { return Managers().empty() ? nullptr : Managers().back(); }

// Asks to be told of aControl's destruction. A control must be watched before a handler runs that
// might destroy it, or the pointer kept here would dangle.
void TDragManager::Watch(TControl* aControl) {
    if (aControl != nullptr) FreeNotification(aControl);
}

// Clears each field that points to the component being destroyed. Methods that call handlers rely
// on this: a field that no longer equals the control they put there means the control is gone.
void TDragManager::Notification(TComponent* aComponent, TOperation anOperation) {
    if (anOperation == TOperation::opRemove) {
        if (aComponent == FSource) {
            // The dragged control is gone: the drag ends without any further notice.
            FSource = nullptr;
            FState = TState::Idle;
        }
        if (aComponent == FTarget) {
            FTarget = nullptr;
            FAccepted = false;
        }
        if (aComponent == FCapture) FCapture = nullptr;
        if (aComponent == FDelivering) FDelivering = nullptr;
        if (aComponent == FTelling) FTelling = nullptr;
        std::erase_if(FListeners, [aComponent](const TListener& aListener) { return aListener.Component == aComponent; });
    }
    TComponent::Notification(aComponent, anOperation);
}

TControl* TDragManager::ControlAt(TPoint aScreenPoint) const { return FFinder ? FFinder(aScreenPoint) : nullptr; }

void TDragManager::AddListener(TComponent& aListener, TNotices aNotices) {
    for (TListener& listener : FListeners) {
        if (listener.Component == &aListener) {
            // Adding a listener again replaces its notices and keeps its place in the order.
            listener.Notices = std::move(aNotices);
            return;
        }
    }
    FreeNotification(&aListener);
    FListeners.push_back({&aListener, std::move(aNotices)});
}

void TDragManager::RemoveListener(TComponent& aListener) {
    std::erase_if(FListeners, [&aListener](const TListener& aEntry) { return aEntry.Component == &aListener; });
}

// Fires one notice at the listeners registered when the call began; those added meanwhile wait for
// the next one. Returns false when aControl was destroyed on the way, and the caller must then not
// touch it.
bool TDragManager::Tell(TNotifyEvent TNotices::*anEvent, TControl& aControl) {
    // A handler may add or remove listeners, or destroy one, or aControl: each listener is
    // looked up again before it hears the notice.
    std::vector<TComponent*> listeners;
    listeners.reserve(FListeners.size());
    for (const TListener& listener : FListeners) listeners.push_back(listener.Component);
    // A handler may cause another Tell, so the control of the outer call is kept and put back at
    // the end.
    TControl* const outer = FTelling;
    FTelling = &aControl;
    Watch(&aControl);
    for (TComponent* component : listeners) {
        const auto it = std::find_if(FListeners.begin(), FListeners.end(),
                                     [component](const TListener& aListener) { return aListener.Component == component; });
        if (it == FListeners.end()) continue;
        FireEvent(it->Notices.*anEvent, &aControl);
        if (FTelling != &aControl) break;
    }
    const bool alive = FTelling == &aControl;
    FTelling = outer;
    return alive;
}

void TDragManager::MouseDown(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint) {
    FLastPoint = aScreenPoint;
    if (FState == TState::Dragging) return;
    TControl* control = FCapture != nullptr ? FCapture : ControlAt(aScreenPoint);
    // Only the first button pressed sets the capture. With left held, a right press goes to the
    // captured control and leaves FButton at left.
    if (!FButton) {
        FButton = aButton;
        FCapture = control;
        Watch(control);
    }
    if (control == nullptr || !Tell(&TNotices::OnPress, *control)) return;
    // The drag becomes Pending before the control's own handler runs, so a BeginDrag from that
    // handler is ignored.
    if (aButton == TMouseButton::mbLeft && control->DragMode() == TDragMode::dmAutomatic) BeginDrag(*control, false, -1);
    const TPoint client = control->ScreenToClient(aScreenPoint);
    control->MouseDown(aButton, aShift, client.X, client.Y);
}

void TDragManager::MouseMove(TShiftState aShift, TPoint aScreenPoint) {
    FLastPoint = aScreenPoint;
    if (FState == TState::Dragging) {
        // Out of every window of ours: the source may go on to another program. The drag here
        // ends without a drop, and the platform's drag takes the mouse.
        if (ControlAt(aScreenPoint) == nullptr && FSource != nullptr && FSource->OnDragOut) {
            // Without a transfer the drag goes on, and OnDragOut is asked again at the next move
            // outside.
            if (const std::optional<TTransfer> transfer = FSource->OnDragOut(FSource)) {
                ModalStarted();
                Host().DragOut(*transfer);
                return;
            }
        }
        DragTo(aScreenPoint);
        return;
    }
    if (FState == TState::Pending) {
        const TPoint moved = aScreenPoint - FStartPoint;
        // Each axis counts by itself: with a threshold of 5, a move by (3, -5) starts the drag and
        // one by (4, 4) doesn't.
        if (std::abs(moved.X) >= FThreshold || std::abs(moved.Y) >= FThreshold) StartDragging();
        return;
    }
    TControl* control = FCapture != nullptr ? FCapture : ControlAt(aScreenPoint);
    if (control == nullptr) return;
    const TPoint client = control->ScreenToClient(aScreenPoint);
    control->MouseMove(aShift, client.X, client.Y);
}

void TDragManager::MouseUp(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint) {
    FLastPoint = aScreenPoint;
    // Releasing a button other than the one that began the press neither drops nor frees the
    // capture.
    const bool endsPress = !FButton || *FButton == aButton;
    if (FState == TState::Dragging) {
        if (!endsPress) return;
        FButton.reset();
        FCapture = nullptr;
        // Acceptance must belong to the point of release, so the target is asked again if the
        // mouse moved since the last DragTo.
        if (aScreenPoint != FDragPoint) DragTo(aScreenPoint);
        // A handler called by DragTo may have ended the drag already.
        if (FState == TState::Dragging) FinishDrag(FAccepted);
        return;
    }
    if (FState == TState::Pending && endsPress) {
        // Released before the threshold: a plain click, no drag.
        FState = TState::Idle;
        FSource = nullptr;
    }
    TControl* control = FCapture != nullptr ? FCapture : ControlAt(aScreenPoint);
    if (endsPress) {
        FButton.reset();
        FCapture = nullptr;
    }
    if (control == nullptr) return;
    FDelivering = control;
    Watch(control);
    const TPoint client = control->ScreenToClient(aScreenPoint);
    control->MouseUp(aButton, aShift, client.X, client.Y);
    // The handler may have destroyed the control; FDelivering is cleared then.
    if (FDelivering == control && aButton == TMouseButton::mbLeft && control->ClicksOnMouseUp() &&
        control->ClientRect().Contains(client))
        control->Click();
    FDelivering = nullptr;
}

void TDragManager::DoubleClick(TMouseButton aButton, TShiftState, TPoint aScreenPoint) {
    FLastPoint = aScreenPoint;
    if (FState != TState::Idle || aButton != TMouseButton::mbLeft) return;
    if (TControl* control = FCapture != nullptr ? FCapture : ControlAt(aScreenPoint)) control->DblClick();
}

void TDragManager::DoublePress(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint) {
    const uint64_t modals = FModals;
    DoubleClick(aButton, aShift, aScreenPoint);
    // A modal opened by the double-click handler may be closed again by now, so a count is
    // compared instead of a flag: if it went from 3 to 4, the press is not delivered.
    if (FModals == modals) MouseDown(aButton, aShift, aScreenPoint);
}

// Drops the press and any drag. A modal opened from a notice of FinishDrag finds FFinishing set
// and doesn't finish the drag a second time.
void TDragManager::ModalStarted() {
    ++FModals;
    FButton.reset();
    FCapture = nullptr;
    if (FState == TState::Pending) {
        FState = TState::Idle;
        FSource = nullptr;
    } else if (FState == TState::Dragging && !FFinishing) {
        FinishDrag(false);
    }
}

void TDragManager::BeginDrag(TControl& aSource, bool anImmediate, int aThreshold) {
    if (FState != TState::Idle) return;
    FSource = &aSource;
    Watch(FSource);
    // A negative threshold selects the default; 0 lets the next mouse move start the drag,
    // whatever its distance.
    FThreshold = aThreshold < 0 ? DefaultThreshold : aThreshold;
    FStartPoint = FLastPoint;
    if (anImmediate)
        StartDragging();
    else
        FState = TState::Pending;
}

void TDragManager::CancelDrag() {
    if (FState == TState::Dragging) {
        FinishDrag(false);
    } else if (FState == TState::Pending) {
        FState = TState::Idle;
        FSource = nullptr;
    }
}

// The source's own cursor appears only over a target that accepts; a Pending drag still shows the
// default.
TCursor TDragManager::Cursor() const {
    if (FState != TState::Dragging || FSource == nullptr) return crDefault;
    return FAccepted ? FSource->DragCursor() : crNoDrop;
}

void TDragManager::StartDragging() {
    FState = TState::Dragging;
    // A drag cut short by its source's destruction leaves these two as they were, so they are
    // reset here.
    FTarget = nullptr;
    FAccepted = false;
    DragTo(FLastPoint);
}

void TDragManager::DragTo(TPoint aScreenPoint) {
    FDragPoint = aScreenPoint;
    TControl* target = ControlAt(aScreenPoint);
    if (target != FTarget && FTarget != nullptr) {
        TControl* left = FTarget;
        // Cleared before the leave notice, so that a handler cancelling the drag doesn't cause a
        // second one for the same control.
        FTarget = nullptr;
        FAccepted = false;
        bool ignored = false;
        const TPoint client = left->ScreenToClient(aScreenPoint);
        left->DoDragOver(FSource, client.X, client.Y, TDragState::dsDragLeave, ignored);
        // The leave handler may have ended the drag or destroyed the new target's world.
        if (FState != TState::Dragging) return;
        target = ControlAt(aScreenPoint);
    }
    if (target == nullptr) return;
    const TDragState state = target == FTarget ? TDragState::dsDragMove : TDragState::dsDragEnter;
    FTarget = target;
    Watch(target);
    bool accept = false;
    const TPoint client = target->ScreenToClient(aScreenPoint);
    target->DoDragOver(FSource, client.X, client.Y, state, accept);
    // An acceptance counts only if the target outlived its handler and the drag still runs.
    FAccepted = accept && FTarget == target && FState == TState::Dragging;
}

// Sends the notices in a fixed order: leave to the target, drop if there is one, end to the
// source, then OnDragEnded to the listeners.
void TDragManager::FinishDrag(bool aDrop) {
    // The state stays Dragging through the notices, so that no new drag begins in between.
    const TResetOnExit<bool> finishing(FFinishing, true, false);
    const TPoint point = FDragPoint;
    if (FTarget != nullptr) {
        bool ignored = false;
        const TPoint client = FTarget->ScreenToClient(point);
        FTarget->DoDragOver(FSource, client.X, client.Y, TDragState::dsDragLeave, ignored);
    }
    // Tested after the leave notice, whose handler may have destroyed either control.
    const bool dropped = aDrop && FTarget != nullptr && FSource != nullptr;
    TPoint endPoint;
    if (dropped) {
        endPoint = FTarget->ScreenToClient(point);
        FTarget->DoDragDrop(FSource, endPoint.X, endPoint.Y);
    }
    if (FSource != nullptr) {
        // A null target tells the source that nothing was dropped; the point is then in the
        // source's own client coordinates instead of the target's.
        TControl* target = dropped ? FTarget : nullptr;
        if (!dropped) endPoint = FSource->ScreenToClient(point);
        FSource->DoEndDrag(target, endPoint.X, endPoint.Y);
    }
    // Still set unless the source went in the notices above.
    TControl* const ended = FSource;
    FState = TState::Idle;
    FSource = nullptr;
    FTarget = nullptr;
    FAccepted = false;
    // Comes after the reset, so a listener finds the manager Idle.
    if (ended != nullptr) Tell(&TNotices::OnDragEnded, *ended);
}
