#pragma once

#include <functional>
#include <optional>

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
// The manager that was made last and still lives is the active one, which BeginDrag uses.
class TDragManager : public TComponent {
public:
    static constexpr int DefaultThreshold = 5;

    explicit TDragManager(TControlFinder aFinder);
    TDragManager(const TDragManager&) = delete;
    TDragManager& operator=(const TDragManager&) = delete;
    ~TDragManager() override;

    static TDragManager* Active();

    void MouseDown(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    void MouseMove(TShiftState aShift, TPoint aScreenPoint);
    void MouseUp(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);
    void DoubleClick(TMouseButton aButton, TShiftState aShift, TPoint aScreenPoint);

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

    // Forgets a control that is being destroyed.
    void Notification(TComponent* aComponent, TOperation anOperation) override;

private:
    enum class TState { Idle, Pending, Dragging };

    TControl* ControlAt(TPoint aScreenPoint) const;
    void Watch(TControl* aControl);
    void StartDragging();
    void DragTo(TPoint aScreenPoint);
    void FinishDrag(bool aDrop);

    TControlFinder FFinder;
    TState FState = TState::Idle;
    TControl* FSource = nullptr;
    TControl* FTarget = nullptr;
    TControl* FCapture = nullptr;
    TControl* FDelivering = nullptr;
    bool FAccepted = false;
    int FThreshold = DefaultThreshold;
    TPoint FStartPoint;
    TPoint FLastPoint;
    TPoint FDragPoint;
    std::optional<TMouseButton> FButton;
};
