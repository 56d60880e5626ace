#pragma once

#include <cstdint>
#include <string>

#include "Rtl/Random.h"

class TBreederContext;
class TCommandHandlers;
class TForm;

// How a worm of the grid is shown over the whole screen: large and still, or wriggling in the
// viewer's form, started from its gene and mutated on the viewer's timer.
enum class TWormView { Still, Wriggling };

// The views of one worm over the whole screen (V, Shift+V, a double click on a worm). Any key,
// and for the still view a click, goes back to the breeder, which is then as it was (the random
// generator too, so that breeding goes on as if nothing was shown).
class TViewCommands {
public:
    explicit TViewCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // Shows the worm at anIndex as aView says; false, with the reason in the status line, when
    // there is no worm there.
    bool ShowWorm(int32_t anIndex, TWormView aView);
    // The view on the screen now; nullptr when none is.
    TForm* ShownView() const;
    // A double click on a worm of the grid shows it large; bound again whenever the grid has new
    // worms.
    void WatchDoubleClicks();

private:
    // V and Shift+V: the parent, when there is one.
    void ShowParent(TWormView aView);
    // The view went away: its timers stop, the random generator and the status line are as
    // before it. The view itself goes at the next view or with the window.
    void ViewHidden();
    void ReleaseView();

    TBreederContext& F;
    // The view (owned by the window), and what it leaves as it was.
    TForm* FView = nullptr;
    bool FViewShown = false;
    TRandomState FRandomBeforeView;
    std::string FActionBeforeView;
};
