#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Random.h"
#include "tests/GeneBytes.h"
#include "Ui/DragManager.h"
#include "Ui/GraphicControl.h"
#include "Ui/WinControl.h"
#include "Worms/core/Breeding.h"
#include "Worms/GeneBox.h"
#include "Worms/Worm.h"
#include "Worms/WormPanel.h"

namespace {

TBreedingParams ParamsOf(const TWorm& aWorm) {
    TBreedingParams params;
    params.CrossOverProbability = aWorm.CrossOverProbability();
    params.MutationProbability = aWorm.MutationProbability();
    params.MutationRange = aWorm.MutationRange();
    params.MorphPercentage = aWorm.MorphPercentage();
    return params;
}

// Where the mouse goes: the middle of a control, or of a gene box item.
enum class TSpot { Loose1, Loose2, PanelA0, PanelB3, ItemWithGene, ItemWithoutGene, OtherControl };

// What the worms' genes look like after the gesture.
enum class TOutcome {
    Unchanged,    // every worm keeps its gene and nothing is drawn from the generator
    PanelBBred,   // panel B's worms other than the marked ones are bred as its Mate breeds them
    ItemGene,     // the target holds the item's gene; every other worm keeps its own
};

// On a plain control at the screen's origin: two loose worms, two 2 x 2 worm panels A and B
// (worm 0 of B frozen), a gene box with an item that has a gene and one that has none, and a
// graphic control that drags itself. The mouse goes through a drag manager.
struct Scene {
    Scene() : Manager([this](TPoint p) { return Root->ControlAtScreenPos(p); }) {
        Root->SetBounds(0, 0, 800, 400);
        Loose1 = Place<TWorm>(10, 10, 80, 80);
        Loose2 = Place<TWorm>(100, 10, 80, 80);
        Loose1->SetSize(9);
        PanelA = Place<TWormPanel>(200, 10, 168, 168);
        PanelB = Place<TWormPanel>(400, 10, 168, 168);
        PanelB->SetFrozen(0);
        Box = Place<TGeneBox>(10, 200, 120, 97);
        Box->AddGeneItem("five", GeneOf({5, 4, 3, 2, 1}));
        Box->AddGeneItem("bare", nullptr);
        Other = Place<TGraphicControl>(600, 10, 50, 50);
        Other->SetDragMode(TDragMode::dmAutomatic);
    }

    template <class T>
    T* Place(int aLeft, int aTop, int aWidth, int aHeight) {
        auto* control = Create<T>(Root.get());
        control->SetBounds(aLeft, aTop, aWidth, aHeight);
        control->SetParent(Root.get());
        return control;
    }

    std::vector<TWorm*> Worms() const {
        std::vector<TWorm*> worms{Loose1, Loose2};
        for (const TWormPanel* panel : {PanelA, PanelB}) {
            for (int32_t i = 0; i < panel->WormCount(); ++i) worms.push_back(panel->Worm(i));
        }
        return worms;
    }

    TWorm* WormAt(TSpot aSpot) const {
        switch (aSpot) {
            case TSpot::Loose1: return Loose1;
            case TSpot::Loose2: return Loose2;
            case TSpot::PanelA0: return PanelA->Worm(0);
            case TSpot::PanelB3: return PanelB->Worm(3);
            default: return nullptr;
        }
    }

    // The box has a frame of 2 pixels and items 16 pixels high.
    TPoint PointOf(TSpot aSpot) const {
        switch (aSpot) {
            case TSpot::ItemWithGene: return Box->ClientToScreen({10, 5});
            case TSpot::ItemWithoutGene: return Box->ClientToScreen({10, 16 + 5});
            case TSpot::OtherControl: return Other->ClientToScreen({25, 25});
            default: {
                const TWorm* worm = WormAt(aSpot);
                return worm->ClientToScreen({worm->Width() / 2, worm->Height() / 2});
            }
        }
    }

    THeadlessHostScope HostScope;
    std::unique_ptr<TWinControl> Root = CreateUnowned<TWinControl>();
    TDragManager Manager;
    TWorm* Loose1 = nullptr;
    TWorm* Loose2 = nullptr;
    TWormPanel* PanelA = nullptr;
    TWormPanel* PanelB = nullptr;
    TGeneBox* Box = nullptr;
    TGraphicControl* Other = nullptr;
};

// Panel B's genes after its Mate with the recorded marks, replayed from aState on: the copy
// pass refills each visited worm at the audible worm's size before copying it, then the mate
// pass crosses each visited worm with the frozen worm and mutates it.
std::map<int32_t, Bytes> ReplayMate(const TWormPanel& aPanel, const std::map<int32_t, Bytes>& aBefore, const TRandomState& aState) {
    SetRandomState(aState);
    const Bytes audible = aBefore.at(aPanel.Audible());
    const std::unique_ptr<TGene> frozen = GeneOf(aBefore.at(aPanel.Frozen()));
    std::map<int32_t, Bytes> after = aBefore;
    std::vector<int32_t> visited;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        if (i != aPanel.Audible() && i != aPanel.Frozen()) visited.push_back(i);
    }
    for (size_t n = 0; n < visited.size(); ++n) {
        TGene refill;
        refill.SetSize(static_cast<int32_t>(audible.size()));
        FillRandom(refill);
    }
    for (const int32_t i : visited) {
        const std::unique_ptr<TGene> gene = GeneOf(audible);
        Crossover(*gene, frozen.get(), ParamsOf(*aPanel.Worm(i)));
        Mutate(*gene, ParamsOf(*aPanel.Worm(i)));
        after[i] = GeneBytes(gene.get());
    }
    return after;
}

// A gesture is a press at From and a release at To; a drag moves past the threshold first and
// releases a few pixels off To's middle, a click releases where it pressed.
TEST(WormDragDrop, GesturesOnWorms) {
    struct Case {
        const char* Name;
        TMouseButton Button;
        TSpot From;
        TSpot To;  // the worm that is looked at afterwards
        bool Drag;
        bool TargetStartsAudible;
        bool Dropped;  // the target's OnDragDrop ran
        bool Audible;
        bool Frozen;
        TOutcome Outcome;
        size_t Notifications;  // calls of the target's OnWormChanged
    };
    using enum TSpot;
    using enum TOutcome;
    const TMouseButton left = TMouseButton::mbLeft;
    const Case cases[] = {
        {"left click without a move", left, Loose1, Loose1, false, false, false, true, false, Unchanged, 0},
        {"right click on an audible worm", TMouseButton::mbRight, Loose1, Loose1, false, true, false, true, true, Unchanged, 0},
        {"middle click", TMouseButton::mbMiddle, Loose1, Loose1, false, false, false, false, false, Unchanged, 0},
        {"released over itself", left, Loose1, Loose1, true, false, false, true, false, Unchanged, 0},
        {"dropped on a worm outside a panel", left, Loose1, Loose2, true, false, true, true, false, Unchanged, 0},
        // The target becomes audible first and reports its gene to panel B, then B mates.
        {"dropped from panel A on a worm of panel B", left, PanelA0, PanelB3, true, false, true, true, false, PanelBBred, 1},
        // The refill of the size and the copy both reach the now audible worm's handler.
        {"a gene box item with a gene", left, ItemWithGene, Loose1, true, false, true, true, false, ItemGene, 2},
        {"a gene box item without a gene", left, ItemWithoutGene, Loose1, true, false, true, true, false, Unchanged, 1},
        {"a control of another kind", left, OtherControl, Loose1, true, false, false, false, false, Unchanged, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Scene scene;
        TWorm* target = scene.WormAt(c.To);
        target->SetAudible(c.TargetStartsAudible);

        bool dropped = false;
        const TDragDropEvent boundDrop = target->OnDragDrop;
        target->OnDragDrop = [&, boundDrop](TObject* Sender, TObject* Source, int X, int Y) {
            dropped = true;
            boundDrop(Sender, Source, X, Y);
        };
        std::vector<Bytes> heard;
        const TOnWormChanged boundChange = target->OnWormChanged;
        target->OnWormChanged = [&, boundChange](TObject* Sender, TGene* aGene) {
            heard.push_back(GeneBytes(aGene));
            if (boundChange) boundChange(Sender, aGene);
        };

        std::map<const TWorm*, Bytes> before;
        for (const TWorm* worm : scene.Worms()) before[worm] = GeneBytes(worm->Gene());
        std::map<int32_t, Bytes> panelBBefore;
        for (int32_t i = 0; i < scene.PanelB->WormCount(); ++i) panelBBefore[i] = GeneBytes(scene.PanelB->Worm(i)->Gene());
        const TRandomState randomBefore = GetRandomState();

        const TPoint from = scene.PointOf(c.From);
        scene.Manager.MouseDown(c.Button, {}, from);
        TPoint to = from;
        if (c.Drag) {
            scene.Manager.MouseMove({}, {from.X + TDragManager::DefaultThreshold, from.Y});
            ASSERT_TRUE(scene.Manager.Dragging());
            to = scene.PointOf(c.To) + TPoint{7, 7};
            scene.Manager.MouseMove({}, to);
        }
        scene.Manager.MouseUp(c.Button, {}, to);
        const TRandomState randomAfter = GetRandomState();

        EXPECT_FALSE(scene.Manager.Dragging() || scene.Manager.DragPending());
        EXPECT_EQ(c.Dropped, dropped);
        EXPECT_EQ(c.Audible, target->Audible());
        EXPECT_EQ(c.Frozen, target->Frozen());
        ASSERT_EQ(c.Notifications, heard.size());
        if (!heard.empty()) {
            EXPECT_EQ(GeneBytes(target->Gene()), heard.back()) << "the last report carries the new gene";
        }

        std::map<const TWorm*, Bytes> expected = before;
        switch (c.Outcome) {
            case Unchanged:
                EXPECT_EQ(randomBefore, randomAfter) << "nothing was bred";
                break;
            case ItemGene:
                expected[target] = GeneBytes(scene.Box->GeneAt(0));
                break;
            case PanelBBred: {
                EXPECT_EQ(3, scene.PanelB->Audible());
                EXPECT_EQ(0, scene.PanelB->Frozen());
                const std::map<int32_t, Bytes> bred = ReplayMate(*scene.PanelB, panelBBefore, randomBefore);
                EXPECT_EQ(randomAfter, GetRandomState()) << "the replay drew what the drop drew";
                for (const auto& [index, bytes] : bred) expected[scene.PanelB->Worm(index)] = bytes;
                EXPECT_NE(before[scene.PanelB->Worm(1)], expected[scene.PanelB->Worm(1)]);
                break;
            }
        }
        for (const TWorm* worm : scene.Worms()) EXPECT_EQ(expected[worm], GeneBytes(worm->Gene())) << "worm " << worm->Name();
        EXPECT_EQ((Bytes{5, 4, 3, 2, 1}), GeneBytes(scene.Box->GeneAt(0))) << "the item keeps its gene";
    }
}

}  // namespace
