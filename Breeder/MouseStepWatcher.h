#pragma once

#include <functional>

#include "Ui/ControlTypes.h"

class TControl;
class TGeneBox;
class TWormPanel;

// Lets a program hear when a mouse gesture on the worms of a panel or on a gene box begins (a
// press) and when a drag from them ends (dropped or not), so that it can compare the grid before
// and after. It wraps the controls' own press and end-of-drag handlers: the handler that was
// there still runs, after OnPress and before OnDragEnded, so the library behaves as before.
class TMouseStepWatcher {
public:
    // Each is called with the control pressed or dragged.
    using TNotice = std::function<void(TObject* aControl)>;

    TMouseStepWatcher(TNotice anOnPress, TNotice anOnDragEnded);

    // Wraps every worm of aPanel not wrapped yet; call again after the grid grew.
    void Watch(TWormPanel& aPanel) const;
    void Watch(TGeneBox& aBox) const;

private:
    struct TPressRelay {
        TMouseEvent Inner;
        TNotice Before;
        void operator()(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) const;
    };
    struct TEndDragRelay {
        TEndDragEvent Inner;
        TNotice After;
        void operator()(TObject* Sender, TObject* Target, int X, int Y) const;
    };

    void WatchControl(TControl& aControl) const;

    TNotice FOnPress;
    TNotice FOnDragEnded;
};
