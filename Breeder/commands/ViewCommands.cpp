// The breeding program's views of one worm over the whole screen: large and still, or wriggling
// in the viewer's own form. Going back leaves the breeder as it was.
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/WormStillView.h"
#include "FrmTestje/FormMain.h"
#include "Ui/Timer.h"

void TFormBreeder::ShowParent(TWormView aView) {
    if (WormPanel->Worm(WormPanel->Audible()) == nullptr) {
        ShowAction(std::string(aView == TWormView::Still ? "V" : "Shift+V") +
                   ": mark a parent first (left click or the arrow keys), or double-click a worm");
        return;
    }
    ShowWorm(WormPanel->Audible(), aView);
}

bool TFormBreeder::ShowWorm(int32_t anIndex, TWormView aView) {
    const TWorm* worm = WormPanel->Worm(anIndex);
    if (worm == nullptr) {
        ShowAction("There is no worm " + std::to_string(anIndex + 1) + " in the grid");
        return false;
    }
    ReleaseView();
    // Making the view's worm draws from the random generator, and so does the wriggling.
    FRandomBeforeView = GetRandomState();
    FActionBeforeView = FLastAction;
    const std::string title = "Worm " + MarkText(*WormPanel, anIndex);
    try {
        if (aView == TWormView::Still) {
            FView = Create<TWormStillView>(this, *worm->Gene(), worm->Look(), CellSize(), title);
        } else {
            auto* viewer = Create<TFormMain>(this);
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
    ShowAction(aView == TWormView::Still ? title + " large: any key or a click goes back"
                                         : title + " wriggling: any key goes back");
    FView->Show();
    return true;
}

TForm* TFormBreeder::ShownView() const { return FViewShown ? FView : nullptr; }

void TFormBreeder::ViewHidden() {
    if (!FViewShown) return;
    FViewShown = false;
    // The view stays until the next one (it is in the middle of its own key or click now); its
    // timers stop at once.
    for (int i = 0; i < FView->ComponentCount(); ++i)
        if (auto* timer = dynamic_cast<TTimer*>(FView->Components(i))) timer->SetEnabled(false);
    SetRandomState(FRandomBeforeView);
    ShowAction(FActionBeforeView);
    // The keys come back to the breeder, also where no window manager hands them on.
    BringToFront();
}

void TFormBreeder::ReleaseView() {
    if (FView == nullptr) return;
    if (FViewShown) FView->Hide();
    TForm* view = FView;
    FView = nullptr;
    delete view;
}

void TFormBreeder::WatchDoubleClicks() {
    for (int32_t i = 0; i < WormPanel->WormCount(); ++i) {
        TWorm* worm = WormPanel->Worm(i);
        // The first click of the two has marked the worm as the parent already.
        worm->OnDblClick = [this, worm](TObject*) {
            if (Dragging() || FGeneFile->Session().Busy()) return;
            for (int32_t j = 0; j < WormPanel->WormCount(); ++j)
                if (WormPanel->Worm(j) == worm) ShowWorm(j, TWormView::Still);
            UpdateStatus();
        };
    }
}
