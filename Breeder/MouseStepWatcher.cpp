/*
 * Replaces a control's press and end-of-drag handlers with function objects that hold the earlier
 * handler and a notice. Both Watch overloads go through WatchControl, and the relays carry their
 * own copies of the notices.
 */
#include "Breeder/MouseStepWatcher.h"

#include <utility>

#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"

TMouseStepWatcher::TMouseStepWatcher(TNotice anOnPress, TNotice anOnDragEnded)
    : FOnPress(std::move(anOnPress)), FOnDragEnded(std::move(anOnDragEnded)) {}

void TMouseStepWatcher::TPressRelay::operator()(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) const {
    // The notice comes first, so that it sees the state before the inner handler changes it.
    if (Before) Before(Sender);
    if (Inner) Inner(Sender, Button, Shift, X, Y);
}

void TMouseStepWatcher::TEndDragRelay::operator()(TObject* Sender, TObject* Target, int X, int Y) const {
    if (Inner) Inner(Sender, Target, X, Y);
    if (After) After(Sender);
}

void TMouseStepWatcher::Watch(TWormPanel& aPanel) const {
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) WatchControl(*aPanel.Worm(i));
}

void TMouseStepWatcher::Watch(TGeneBox& aBox) const { WatchControl(aBox); }

// Without the type test a second Watch would nest the relays and give each notice twice.
void TMouseStepWatcher::WatchControl(TControl& aControl) const {
    // A wrapped control carries the relays' own types, which tells it from a fresh one.
    if (aControl.OnMouseDown.target<TPressRelay>() == nullptr)
        aControl.OnMouseDown = TPressRelay{aControl.OnMouseDown, FOnPress};
    if (aControl.OnEndDrag.target<TEndDragRelay>() == nullptr)
        aControl.OnEndDrag = TEndDragRelay{aControl.OnEndDrag, FOnDragEnded};
}
