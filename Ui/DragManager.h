#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Ui/Component.h"
#include "Ui/ControlTypes.h"
#include "Ui/Rect.h"

class TControl;

// Finds the control under a screen point (the deepest one), nullptr when none.
using TControlFinder = std::function<TControl*(TPoint aScreenPoint)>;

// Routes the mouse to controls and runs drag-and-drop inside the process. The host feeds it
// presses, moves and releases in screen coordinates and shows Cursor().
//
// A press goes to the control under the mouse (MouseDown, after starting a drag for a left
// press when its DragMode is dmAutomatic); that control keeps the mouse until the release
// (MouseMove, MouseUp, and Click for a left release inside it). A drag that was begun waits
// until the mouse has moved Threshold pixels in either axis; a release before that is a plain
// click. Once started, each move asks the control under the mouse through DoDragOver
// (dsDragEnter, dsDragMove, dsDragLeave when the mouse leaves it) whether it accepts the
// source; the release sends the last target dsDragLeave, DoDragDrop when it accepted, and then
// the source DoEndDrag with the target (nullptr when not dropped). Coordinates passed to
// controls are their client coordinates.
//
// Programs can listen to two notices (to keep an undo step of what a drag did, say): a press,
// with the control the press goes to, before that control hears of it; and a drag's end, with
// its source, once the drag is over (dropped or not) and after the source's DoEndDrag. A drag
// whose source is destroyed ends without that notice.
//
// The manager that was made last and still lives is the active one, which BeginDrag uses.
class TDragManager : public TComponent {
public:
    static constexpr int DefaultThreshold = 5;

    // A listener's handlers; Sender is the control pressed or the drag's source.
    struct TNotices {
        TNotifyEvent OnPress;
        TNotifyEvent OnDragEnded;
    };

    explicit TDragManager(TControlFinder aFinder);
    TDragManager(const TDragManager&) = delete;
    TDragManager& operator=(const TDragManager&) = delete;
    ~TDragManager() override;

    static TDragManager* Active();

    void MouseDown(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    void MouseMove(TShiftState aShift, TPoint aScreenPoint);
    void MouseUp(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    void DoubleClick(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    // The second press of a double click, as a platform reports it: DoubleClick, then the press
    // (MouseDown), unless the double click opened a modal window (ModalStarted), which then has
    // the press's release: the press is not delivered, so that nothing waits for that release.
    void DoublePress(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    // A modal window takes the mouse from here on (hosts call this as one opens): the press under
    // way is over, since the window gets its release; a drag waiting for the threshold does not
    // begin and one under way ends without a drop. A drop being delivered finishes as it is.
    void ModalStarted();

    // Begins a drag of aSource from the last mouse position: at once when anImmediate, else
    // once the mouse has moved aThreshold pixels (-1: DefaultThreshold). Ignored while a drag
    // is pending or under way.
    void BeginDrag(TControl& aSource, bool anImmediate, int aThreshold);
    // Ends a drag without a drop: the target hears dsDragLeave, the source DoEndDrag(nullptr).
    void CancelDrag();

    // A drag was begun and waits for the threshold.
    bool DragPending() const { return FState == TState::Pending; }
    // A drag is under way.
    bool Dragging() const { return FState == TState::Dragging; }
    TControl* DragSource() const { return FSource; }
    TControl* DragTarget() const { return FTarget; }
    // The control that holds the mouse between a press and its release.
    TControl* CaptureControl() const { return FCapture; }
    // crDefault without a drag; while dragging the source's DragCursor over an accepting
    // target, crNoDrop elsewhere.
    TCursor Cursor() const;

    // aListener hears the notices from now on, until it is destroyed or removed; adding it
    // again replaces its handlers. Listeners hear a notice in the order they were added.
    void AddListener(TComponent& aListener, TNotices aNotices);
    void RemoveListener(TComponent& aListener);

    // Forgets a control or listener that is being destroyed.
    void Notification(TComponent* aComponent, TOperation anOperation) override;

private:
    enum class TState { Idle, Pending, Dragging };
    struct TListener {
        TComponent* Component = nullptr;
        TNotices Notices;
    };

    TControl* ControlAt(TPoint aScreenPoint) const;
    void Watch(TControl* aControl);
    void StartDragging();
    void DragTo(TPoint aScreenPoint);
    void FinishDrag(bool aDrop);
    // Gives every listener the notice anEvent of aControl; false when aControl was destroyed
    // meanwhile (the listeners after that hear nothing).
    bool Tell(TNotifyEvent TNotices::*anEvent, TControl& aControl);

    TControlFinder FFinder;
    TState FState = TState::Idle;
    TControl* FSource = nullptr;
    TControl* FTarget = nullptr;
    TControl* FCapture = nullptr;
    TControl* FDelivering = nullptr;
    TControl* FTelling = nullptr;
    std::vector<TListener> FListeners;
    bool FAccepted = false;
    // FinishDrag delivers the drop and the notices.
    bool FFinishing = false;
    // How many modal windows have started.
    uint64_t FModals = 0;
    int FThreshold = DefaultThreshold;
    TPoint FStartPoint;
    TPoint FLastPoint;
    TPoint FDragPoint;
    std::optional<TMouseButton> FButton;
};
