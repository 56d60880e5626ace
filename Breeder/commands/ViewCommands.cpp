// The breeding program's views of one worm over the whole screen: large and still, or wriggling
// in the viewer's own form. Going back leaves the breeder as it was.
#include "Breeder/commands/ViewCommands.h"

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/ui/WormStillView.h"
#include "FrmTestje/FormMain.h"
#include "Ui/Form.h"
#include "Ui/Timer.h"
#include "Worms/WormPanel.h"

void TViewCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::ViewLarge, [this] { ShowParent(TWormView::Still); });
    aHandlers.Bind(TBreederCommand::ViewWriggling, [this] { ShowParent(TWormView::Wriggling); });
}

void TViewCommands::ShowParent(TWormView aView) {
    if (F.Panel().Worm(F.Panel().Audible()) == nullptr) {
        F.ShowAction(std::string(aView == TWormView::Still ? "V" : "Shift+V") +
                   ": mark a parent first (left click or the arrow keys), or double-click a worm");
        return;
    }
    ShowWorm(F.Panel().Audible(), aView);
}

bool TViewCommands::ShowWorm(int32_t anIndex, TWormView aView) {
    const TWorm* worm = F.Panel().Worm(anIndex);
    if (worm == nullptr) {
        F.ShowAction("There is no worm " + std::to_string(anIndex + 1) + " in the grid");
        return false;
    }
    ReleaseView();
    // Making the view's worm draws from the random generator, and so does the wriggling.
    FRandomBeforeView = GetRandomState();
    FActionBeforeView = F.LastAction();
    const std::string title = "Worm " + MarkText(F.Panel(), anIndex);
    try {
        if (aView == TWormView::Still) {
            auto* still = Create<TWormStillView>(&F.Window(), *worm->Gene(), worm->Look(), F.Panel().WormWidth(), title);
            still->SetColouring(F.Settings().Look);
            FView = still;
        } else {
            auto* viewer = Create<TFormMain>(&F.Window());
            viewer->Worm1->CopyFrom(worm->Gene());
            // The breeder's own title for it (the viewer's form keeps its own where it runs alone).
            viewer->SetCaption(title + " wriggling");
            FView = viewer;
        }
    } catch (...) {
        SetRandomState(FRandomBeforeView);
        throw;
    }
    FView->OnHide = [this](TObject*) { ViewHidden(); };
    FViewShown = true;
    F.ShowAction(aView == TWormView::Still ? title + " large: any key or a click goes back"
                                         : title + " wriggling: any key goes back");
    FView->Show();
    return true;
}

TForm* TViewCommands::ShownView() const { return FViewShown ? FView : nullptr; }

void TViewCommands::ViewHidden() {
    if (!FViewShown) return;
    FViewShown = false;
    // The view stays until the next one (it is in the middle of its own key or click now); its
    // timers stop at once.
    for (int i = 0; i < FView->ComponentCount(); ++i)
        if (auto* timer = dynamic_cast<TTimer*>(FView->Components(i))) timer->SetEnabled(false);
    SetRandomState(FRandomBeforeView);
    F.ShowAction(FActionBeforeView);
    // The keys come back to the breeder, also where no window manager hands them on.
    F.Window().BringToFront();
}

void TViewCommands::ReleaseView() {
    if (FView == nullptr) return;
    if (FViewShown) FView->Hide();
    TForm* view = FView;
    FView = nullptr;
    delete view;
}

void TViewCommands::WatchDoubleClicks() {
    for (int32_t i = 0; i < F.Panel().WormCount(); ++i) {
        TWorm* worm = F.Panel().Worm(i);
        // The first click of the two has marked the worm as the parent already.
        worm->OnDblClick = [this, worm](TObject*) {
            if (F.Busy()) return;
            for (int32_t j = 0; j < F.Panel().WormCount(); ++j)
                if (F.Panel().Worm(j) == worm) ShowWorm(j, TWormView::Still);
            F.UpdateStatus();
        };
    }
}
