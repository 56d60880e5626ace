/*
 * Checks a panel that owns a grid of worms: how it sizes itself and places them, which worms join
 * or leave its list, how its settings reach them, and how it is stored in and read from a form
 * description. Many tests build a fresh panel, apply a change and compare snapshots from
 * WormBoxes, WormList and WormBytes with expected values, often row by row from a table of
 * lambdas. TRemovalLog records the order of destruction. The form tests rely on the fixture's
 * registration, because the reader finds fields and handlers by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "tests/GeneBytes.h"
#include "Ui/forms/ClassRegistry.h"
#include "Ui/Form.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/FormWriter.h"
#include "Ui/forms/Published.h"
#include "Worms/WormPanel.h"
#include "Worms/WormsUnit.h"

namespace {

// Compares genes by content. A snapshot taken before a change shows afterwards whether the gene
// was refilled or left alone.
Bytes WormBytes(const TWorm& aWorm) { return GeneBytes(aWorm.Gene()); }

// The last two numbers are a size, not a corner: {84, 2, 80, 80} reaches from x 84 to 164. The
// stream operator lets a failed comparison print readable boxes.
struct Box {
    int Left, Top, Width, Height;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& aStream, const Box& aBox) {
        return aStream << "(" << aBox.Left << ", " << aBox.Top << ", " << aBox.Width << " x " << aBox.Height << ")";
    }
};

// The boxes come in list order, so position i in the result belongs to Worm(i), wherever that worm
// lies on the panel.
std::vector<Box> WormBoxes(const TWormPanel& aPanel) {
    std::vector<Box> boxes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        const TWorm* worm = aPanel.Worm(i);
        boxes.push_back({worm->Left(), worm->Top(), worm->Width(), worm->Height()});
    }
    return boxes;
}

// Identifies worms by address, to tell a kept worm from a new one in the same place. The tests
// only compare these pointers, since a worm may have been destroyed after the snapshot.
std::vector<const TWorm*> WormList(const TWormPanel& aPanel) {
    std::vector<const TWorm*> worms;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) worms.push_back(aPanel.Worm(i));
    return worms;
}

// Hears of the destruction of every component it watches, in order.
class TRemovalLog : public TComponent {
public:
    explicit TRemovalLog(TComponent* anOwner) : TComponent(anOwner) {}
    // The log owns none of the components it watches, so it has to ask for the notice of their
    // destruction.
    void Watch(TComponent* aComponent) { FreeNotification(aComponent); }
    void Notification(TComponent* aComponent, TOperation anOperation) override {
        TComponent::Notification(aComponent, anOperation);
        // Insertions arrive through this method too; only removals count. The pointer is stored
        // without being used, as its component is going away.
        if (anOperation == TOperation::opRemove) Removed.push_back(aComponent);
    }
    std::vector<const TComponent*> Removed;
};

}  // namespace

TEST(WormPanel, NewPanelHoldsFourDefaultWormsInAGrid) {
    auto panel = CreateUnowned<TWormPanel>();
    EXPECT_EQ(4, panel->WormCount());
    // Each column takes the worm's width, the spacing and 1 more, and one spacing is added at the
    // end: (80 + 2 + 1) x 2 + 2 = 168. The height follows the same rule with rows.
    EXPECT_EQ(168, panel->Width());
    EXPECT_EQ(168, panel->Height());
    // The worms themselves lie only width plus spacing apart, without the extra 1: the second
    // column starts at 2 + 80 + 2 = 84.
    EXPECT_EQ((std::vector<Box>{{2, 2, 80, 80}, {84, 2, 80, 80}, {2, 84, 80, 80}, {84, 84, 80, 80}}), WormBoxes(*panel));
    EXPECT_EQ(-1, panel->Audible());
    EXPECT_EQ(-1, panel->Frozen());
    EXPECT_EQ(nullptr, panel->AudibleWorm());
    EXPECT_EQ(nullptr, panel->FrozenWorm());
    EXPECT_EQ(".", panel->Caption());
    EXPECT_EQ(TBevelCut::bvLowered, panel->BevelInner());
    EXPECT_EQ(TBevelCut::bvRaised, panel->BevelOuter());
    EXPECT_TRUE(panel->DoubleBuffered());
    EXPECT_EQ(clBtnFace, panel->Color());

    EXPECT_EQ(2, panel->RowCount());
    EXPECT_EQ(2, panel->ColCount());
    EXPECT_EQ(2, panel->Spacing());
    EXPECT_EQ(10, panel->Clearance());
    EXPECT_EQ(80, panel->WormWidth());
    EXPECT_EQ(80, panel->WormHeight());
    EXPECT_EQ(120, panel->WormSize());
    EXPECT_EQ(clWhite, panel->BackColor());
    EXPECT_EQ(clGray, panel->BorderColorNormal());
    EXPECT_EQ(clYellow, panel->BorderColorAudible());
    EXPECT_EQ(clBlue, panel->BorderColorFrozen());
    EXPECT_EQ(clLime, panel->BorderColorBoth());
    EXPECT_EQ(clBlack, panel->PenColor());
    EXPECT_FALSE(panel->Transparent());
    EXPECT_EQ(33, panel->CrossOverProbability());
    EXPECT_EQ(50, panel->MutationProbability());
    EXPECT_EQ(5, panel->MutationRange());
    EXPECT_EQ(20, panel->MorphPercentage());
    EXPECT_TRUE(panel->DrawLines());

    // The tag repeats the worm's index in the list. The panel is both owner, which decides the
    // worm's lifetime, and parent, which shows it.
    for (int32_t i = 0; i < panel->WormCount(); ++i) {
        SCOPED_TRACE(i);
        const TWorm* worm = panel->Worm(i);
        EXPECT_EQ(i, worm->Tag());
        EXPECT_EQ(panel.get(), worm->Owner());
        EXPECT_EQ(panel.get(), worm->Parent());
        EXPECT_EQ(120, worm->Size());
        EXPECT_FALSE(worm->Audible() || worm->Frozen());
        EXPECT_TRUE(worm->OnAudible && worm->OnFrozen && worm->OnWormChanged);
        // Genes are random, so two of 120 bytes being equal by chance is not a practical concern.
        if (i > 0) {
            EXPECT_NE(WormBytes(*panel->Worm(0)), WormBytes(*worm)) << "each worm has its own gene";
        }
    }
}

TEST(WormPanel, InDesignModeThePanelOnlySizesItself) {
    auto designer = CreateUnowned<TComponent>();
    // Design mode is set on the owner before the panel is created, so that the panel is already
    // designing when it would otherwise make its first worms.
    designer->SetDesigning(true);
    auto* panel = Create<TWormPanel>(designer.get());
    EXPECT_EQ(0, panel->WormCount());
    EXPECT_EQ(168, panel->Width());
    EXPECT_EQ(168, panel->Height());
    panel->SetColCount(3);
    EXPECT_EQ(0, panel->WormCount());
    // (80 + 2 + 1) x 3 + 2 = 251: the size follows the grid although no worm exists.
    EXPECT_EQ(251, panel->Width());
    EXPECT_EQ(0, panel->ComponentCount());
}

// The grid after a few changes on a new panel: the panel's size, and each worm's bounds in list
// order. Worms that were there before keep their place in the list.
struct LayoutCase {
    const char* Name;
    // Runs on a new 2 x 2 panel. The order of the setters inside it matters, because worms added
    // later do not have the settings made earlier.
    std::function<void(TWormPanel&)> Change;
    int Width, Height;
    std::vector<Box> Worms;
    size_t KeptWorms = 4;  // how many of the first worms are the panel's original ones
};

// Panel size and worm places come from different numbers. The panel uses its own WormWidth and
// WormHeight, while a worm in column c is placed at Spacing + c x (its own width + Spacing), and
// likewise for rows. The two agree only while the worms have the panel's size, which the mixed
// cases below break on purpose.
TEST(WormPanel, LayoutFollowsTheGrid) {
    const LayoutCase cases[] = {
        {"ColCount 3", [](TWormPanel& p) { p.SetColCount(3); }, 251, 168,
         {{2, 2, 80, 80}, {84, 2, 80, 80}, {166, 2, 80, 80}, {2, 84, 80, 80}, {84, 84, 80, 80}, {166, 84, 80, 80}}},
        {"RowCount 1", [](TWormPanel& p) { p.SetRowCount(1); }, 168, 85, {{2, 2, 80, 80}, {84, 2, 80, 80}}},
        {"RowCount 0", [](TWormPanel& p) { p.SetRowCount(0); }, 168, 2, {}},
        {"WormWidth 50", [](TWormPanel& p) { p.SetWormWidth(50); }, 108, 168,
         {{2, 2, 50, 80}, {54, 2, 50, 80}, {2, 84, 50, 80}, {54, 84, 50, 80}}},
        // New worms keep the worm defaults; each worm is placed by its own width.
        {"WormWidth 50, ColCount 3",
         [](TWormPanel& p) {
             // The first four worms become 50 wide, then two new ones arrive 80 wide. Worm 4, in
             // column 1, goes to 2 + 1 x (80 + 2) = 84, and worm 5 to 2 + 2 x 82 = 166, though the
             // panel's width is counted with 50: 53 x 3 + 2 = 161.
             p.SetWormWidth(50);
             p.SetColCount(3);
         },
         161, 168, {{2, 2, 50, 80}, {54, 2, 50, 80}, {106, 2, 50, 80}, {2, 84, 50, 80}, {84, 84, 80, 80}, {166, 84, 80, 80}}},
        // Passing the settings on sizes the new worms and places every worm anew.
        {"WormWidth 50, ColCount 3, PassSettingsOn",
         [](TWormPanel& p) {
             p.SetWormWidth(50);
             p.SetColCount(3);
             // Now worm 5 is 50 wide before it is placed, which gives 2 + 2 x (50 + 2) = 106
             // instead of 166.
             p.PassSettingsOn();
         },
         161, 168, {{2, 2, 50, 80}, {54, 2, 50, 80}, {106, 2, 50, 80}, {2, 84, 50, 80}, {54, 84, 50, 80}, {106, 84, 50, 80}}},
        // The next UpdateWorms sizes them, without placing them anew.
        {"WormWidth 50, ColCount 3, BackColor",
         [](TWormPanel& p) {
             p.SetWormWidth(50);
             p.SetColCount(3);
             // A colour change brings the width of the new worms to 50 but starts no arrangement,
             // so they stay at 84 and 166.
             p.SetBackColor(clRed);
         },
         161, 168, {{2, 2, 50, 80}, {54, 2, 50, 80}, {106, 2, 50, 80}, {2, 84, 50, 80}, {84, 84, 50, 80}, {166, 84, 50, 80}}},
        {"Spacing 0", [](TWormPanel& p) { p.SetSpacing(0); }, 162, 162, {{0, 0, 80, 80}, {80, 0, 80, 80}, {0, 80, 80, 80}, {80, 80, 80, 80}}},
        {"WormHeight 30, Spacing 5, ColCount 1, RowCount 3",
         [](TWormPanel& p) {
             // One column leaves worms 0 and 1 at height 30. The third row then needs a new worm,
             // 80 high, placed at 5 + 2 x (80 + 5) = 175. That is below the panel's own height of
             // (30 + 5 + 1) x 3 + 5 = 113. Only two of the original worms remain, hence the 2 at
             // the end of the row.
             p.SetWormHeight(30);
             p.SetSpacing(5);
             p.SetColCount(1);
             p.SetRowCount(3);
         },
         91, 113, {{5, 5, 80, 30}, {5, 40, 80, 30}, {5, 175, 80, 80}}, 2},
        {"RowCount -1", [](TWormPanel& p) { p.SetRowCount(-1); }, 168, 2, {}},
        {"RowCount -2, ColCount -3",
         [](TWormPanel& p) {
             // With both counts taken as zero only the final spacing is left, so the panel
             // measures 2 x 2.
             p.SetRowCount(-2);
             p.SetColCount(-3);
         },
         2, 2, {}},
    };
    for (const LayoutCase& test : cases) {
        SCOPED_TRACE(test.Name);
        auto panel = CreateUnowned<TWormPanel>();
        const std::vector<const TWorm*> before = WormList(*panel);
        test.Change(*panel);
        EXPECT_EQ(test.Width, panel->Width());
        EXPECT_EQ(test.Height, panel->Height());
        EXPECT_EQ(test.Worms, WormBoxes(*panel));
        const std::vector<const TWorm*> after = WormList(*panel);
        // The list may have become shorter than KeptWorms, as with RowCount 0, so both limits are
        // needed.
        for (size_t i = 0; i < test.KeptWorms && i < after.size(); ++i) EXPECT_EQ(before[i], after[i]) << "worm " << i;
        for (int32_t i = 0; i < panel->WormCount(); ++i) EXPECT_EQ(i, panel->Worm(i)->Tag());
    }
}

// Each count has to be treated as zero by itself: the plain product of -2 and -3 would ask for 6
// worms.
TEST(WormPanel, NegativeCountsAreKeptAndCountAsNone) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetRowCount(-2);
    panel->SetColCount(-3);
    EXPECT_EQ(-2, panel->RowCount());
    EXPECT_EQ(-3, panel->ColCount());
    EXPECT_EQ(0, panel->WormCount());
    // One row and still -3 columns make no worm; the worm appears with the next line.
    panel->SetRowCount(1);
    panel->SetColCount(1);
    EXPECT_EQ(1, panel->WormCount());
    EXPECT_EQ((std::vector<Box>{{2, 2, 80, 80}}), WormBoxes(*panel));
}

TEST(WormPanel, ShrinkingDestroysTheLastWormsFirst) {
    auto panel = CreateUnowned<TWormPanel>();
    auto log = CreateUnowned<TRemovalLog>();
    const std::vector<const TWorm*> worms = WormList(*panel);
    for (int32_t i = 0; i < panel->WormCount(); ++i) log->Watch(panel->Worm(i));
    panel->SetRowCount(1);
    // The list is cut from its end, so worm 3 goes before worm 2 and the indexes of the remaining
    // worms do not move.
    EXPECT_EQ((std::vector<const TComponent*>{worms[3], worms[2]}), log->Removed);
    // The destroyed worms must be gone from the panel's components as well as from its child
    // controls.
    EXPECT_EQ(2, panel->ComponentCount());
    EXPECT_EQ(2, panel->ControlCount());
}

// A worm destroyed from outside leaves the list; those behind it move down and are renumbered.
// The arrangement then places the worms there are.
TEST(WormPanel, AWormDestroyedFromOutsideLeavesTheList) {
    auto panel = CreateUnowned<TWormPanel>();
    const std::vector<const TWorm*> worms = WormList(*panel);
    delete panel->Worm(1);
    EXPECT_EQ((std::vector<const TWorm*>{worms[0], worms[2], worms[3]}), WormList(*panel));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(i, panel->Worm(i)->Tag());
    // With three worms in two columns the old worm 3 is now index 2, the start of the second row:
    // left 4, top 4 + 80 + 4 = 88.
    panel->SetSpacing(4);
    EXPECT_EQ((std::vector<Box>{{4, 4, 80, 80}, {88, 4, 80, 80}, {4, 88, 80, 80}}), WormBoxes(*panel));
    // Two rows of one column need two worms. There are three, so only the last one goes, and the
    // gap left by the deleted worm is not filled.
    panel->SetColCount(1);
    EXPECT_EQ((std::vector<const TWorm*>{worms[0], worms[2]}), WormList(*panel));
}

// Worms of the panel's owner are passed on to the panel as notices but are not its worms; a
// worm that the panel owns is taken in, though the panel did not make it.
TEST(WormPanel, OnlyWormsThePanelOwnsJoinTheList) {
    auto form = CreateUnowned<TWinControl>();
    auto* panel = Create<TWormPanel>(form.get());
    auto* stranger = Create<TWorm>(form.get());
    // A value that no index here would give: if the panel took this worm in, renumbering would
    // overwrite the tag.
    stranger->SetTag(77);
    EXPECT_EQ(4, panel->WormCount());
    EXPECT_FALSE(stranger->OnAudible);
    EXPECT_EQ(77, stranger->Tag());
    delete stranger;
    EXPECT_EQ(4, panel->WormCount());

    // Being owned is enough to join the list; no parent is set here. The new worm goes to the end,
    // and its tag changes to match.
    auto* adopted = Create<TWorm>(panel);
    EXPECT_EQ(5, panel->WormCount());
    EXPECT_EQ(adopted, panel->Worm(4));
    EXPECT_EQ(4, adopted->Tag());
    EXPECT_TRUE(adopted->OnAudible && adopted->OnFrozen);
    // Differs from the worms the panel makes itself, which have this handler too. Code that relies
    // on gene reports cannot expect them from an adopted worm.
    EXPECT_FALSE(adopted->OnWormChanged);
}

TEST(WormPanel, WormAndDataAnswerNothingOutsideTheList) {
    auto panel = CreateUnowned<TWormPanel>();
    // The const reference makes the calls below use the const forms of Worm, Data and the index
    // operator.
    const TWormPanel& grid = *panel;
    EXPECT_EQ(nullptr, grid.Worm(-1));
    EXPECT_EQ(nullptr, grid.Worm(4));
    EXPECT_EQ(grid.Worm(3), grid[3]);
    EXPECT_EQ(nullptr, grid[4]);
    // A missing worm answers 0, but a wrong position in an existing worm raises ERangeError. With
    // 120 bytes the valid positions are 0 to 119.
    EXPECT_EQ(0, grid.Data(4, 0));
    EXPECT_EQ(0, grid.Data(-1, 0));
    const TWorm& worm = *grid.Worm(2);
    for (int32_t d : {0, 1, 119}) EXPECT_EQ(worm.Data(d), grid.Data(2, d)) << d;
    EXPECT_THROW(grid.Data(2, 120), ERangeError);
    EXPECT_THROW(grid.Data(2, -1), ERangeError);
}

// A setting reaches every worm through its setter; size, marks and position stay.
struct SettingCase {
    const char* Name;
    std::function<void(TWormPanel&)> Change;
    // Asks the worm itself, so the case fails if the panel only stores the value and does not hand
    // it on.
    std::function<bool(const TWorm&)> WormHasIt;
};

// Each case writes a value different from the default, because writing a current value does
// nothing and would prove nothing.
TEST(WormPanel, SettingsReachEveryWorm) {
    const SettingCase cases[] = {
        {"Clearance", [](TWormPanel& p) { p.SetClearance(3); }, [](const TWorm& w) { return w.Clearance() == 3; }},
        {"BackColor", [](TWormPanel& p) { p.SetBackColor(clNavy); }, [](const TWorm& w) { return w.BackColor() == clNavy; }},
        {"BorderColorNormal", [](TWormPanel& p) { p.SetBorderColorNormal(clRed); },
         [](const TWorm& w) { return w.BorderColorNormal() == clRed; }},
        {"BorderColorAudible", [](TWormPanel& p) { p.SetBorderColorAudible(clRed); },
         [](const TWorm& w) { return w.BorderColorAudible() == clRed; }},
        {"BorderColorFrozen", [](TWormPanel& p) { p.SetBorderColorFrozen(clRed); },
         [](const TWorm& w) { return w.BorderColorFrozen() == clRed; }},
        {"BorderColorBoth", [](TWormPanel& p) { p.SetBorderColorBoth(clRed); },
         [](const TWorm& w) { return w.BorderColorBoth() == clRed; }},
        {"PenColor", [](TWormPanel& p) { p.SetPenColor(clAqua); }, [](const TWorm& w) { return w.PenColor() == clAqua; }},
        {"Transparent", [](TWormPanel& p) { p.SetTransparent(true); }, [](const TWorm& w) { return w.Transparent(); }},
        {"DrawLines", [](TWormPanel& p) { p.SetDrawLines(false); }, [](const TWorm& w) { return !w.DrawLines(); }},
        {"CrossOverProbability", [](TWormPanel& p) { p.SetCrossOverProbability(0); },
         [](const TWorm& w) { return w.CrossOverProbability() == 0; }},
        {"MutationProbability", [](TWormPanel& p) { p.SetMutationProbability(100); },
         [](const TWorm& w) { return w.MutationProbability() == 100; }},
        {"MutationRange", [](TWormPanel& p) { p.SetMutationRange(255); }, [](const TWorm& w) { return w.MutationRange() == 255; }},
        {"MorphPercentage", [](TWormPanel& p) { p.SetMorphPercentage(99); }, [](const TWorm& w) { return w.MorphPercentage() == 99; }},
        {"WormHeight", [](TWormPanel& p) { p.SetWormHeight(40); }, [](const TWorm& w) { return w.Height() == 40; }},
    };
    for (const SettingCase& test : cases) {
        SCOPED_TRACE(test.Name);
        auto panel = CreateUnowned<TWormPanel>();
        // One marked worm among unmarked ones shows both errors a setting could cause: losing a
        // mark and spreading it.
        panel->SetAudible(1);
        std::vector<Bytes> genes;
        for (int32_t i = 0; i < 4; ++i) genes.push_back(WormBytes(*panel->Worm(i)));
        test.Change(*panel);
        for (int32_t i = 0; i < 4; ++i) {
            const TWorm& worm = *panel->Worm(i);
            EXPECT_TRUE(test.WormHasIt(worm)) << "worm " << i;
            EXPECT_EQ(genes[static_cast<size_t>(i)], WormBytes(worm)) << "worm " << i;
            EXPECT_EQ(i == 1, worm.Audible());
        }
    }
}

// Worms that a larger grid added take the panel's look and breeding parameters when the panel
// passes its settings on; no gene changes, nothing is drawn from the generator, and passing
// them on again repaints nothing.
TEST(WormPanel, PassSettingsOnBringsNewWormsToThePanelsSettings) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetBackColor(clNavy);
    panel->SetDrawLines(false);
    panel->SetMutationRange(9);
    // Must come after the settings above: worms 4 and 5 are then added with defaults, while the
    // first four already carry the panel's values.
    panel->SetColCount(3);
    // If the new worms already had the panel's settings, the checks after PassSettingsOn would
    // hold without it doing anything.
    ASSERT_EQ(TWormLook(), panel->Worm(5)->Look()) << "a new worm starts with the defaults";
    ASSERT_EQ(TBreedingParams(), panel->Worm(5)->Breeding());
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < panel->WormCount(); ++i) genes.push_back(WormBytes(*panel->Worm(i)));
    // Taken after the grid has grown, because new worms draw their random genes from the same
    // generator.
    const TRandomState random = GetRandomState();

    panel->PassSettingsOn();
    for (int32_t i = 0; i < panel->WormCount(); ++i) {
        const TWorm& worm = *panel->Worm(i);
        EXPECT_EQ(panel->Look(), worm.Look()) << "worm " << i;
        EXPECT_EQ(panel->Breeding(), worm.Breeding()) << "worm " << i;
        EXPECT_EQ(genes[static_cast<size_t>(i)], WormBytes(worm)) << "worm " << i;
    }
    EXPECT_EQ(random, GetRandomState());

    // The first pass may repaint, so the count is read after it; the second pass finds the values
    // already in place.
    const int repaints = panel->Worm(5)->RepaintRequests();
    panel->PassSettingsOn();
    EXPECT_EQ(repaints, panel->Worm(5)->RepaintRequests());
}

// Writing a setting's current value does nothing: no refill, no repaint, no size change.
TEST(WormPanel, WritingACurrentValueDoesNothing) {
    auto panel = CreateUnowned<TWormPanel>();
    // Worm 0 is made to differ from the panel. If a setter below handed its unchanged value on,
    // the clearance would return to 10 or the width to 80.
    panel->Worm(0)->SetClearance(1);
    panel->Worm(0)->SetWidth(20);
    const Bytes gene = WormBytes(*panel->Worm(0));
    // Read only now, so that repaints caused by preparing the worm are not counted.
    const int repaints = panel->Worm(0)->RepaintRequests();
    panel->SetRowCount(2);
    panel->SetColCount(2);
    panel->SetSpacing(2);
    panel->SetClearance(10);
    panel->SetWormWidth(80);
    panel->SetWormHeight(80);
    panel->SetWormSize(120);
    panel->SetBackColor(clWhite);
    panel->SetDrawLines(true);
    panel->SetMutationProbability(50);
    EXPECT_EQ(gene, WormBytes(*panel->Worm(0)));
    EXPECT_EQ(repaints, panel->Worm(0)->RepaintRequests());
    EXPECT_EQ(1, panel->Worm(0)->Clearance());
    EXPECT_EQ(20, panel->Worm(0)->Width());
}

// WormSize refills every worm; the audible worm reports the change to the panel's handler.
TEST(WormPanel, WormSizeRefillsEveryWorm) {
    auto panel = CreateUnowned<TWormPanel>();
    // The mark is set before the handler is attached, because marking a worm reports its gene as
    // well and would put a 120 into the list.
    panel->SetAudible(2);
    std::vector<int32_t> reported;
    panel->OnWormChanged = [&](TObject* aSender, TGene* aGene) {
        EXPECT_EQ(panel.get(), aSender);
        reported.push_back(aGene->Size());
    };
    std::vector<Bytes> before;
    for (int32_t i = 0; i < 4; ++i) before.push_back(WormBytes(*panel->Worm(i)));
    panel->SetWormSize(200);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(200, panel->Worm(i)->Size());
        EXPECT_NE(before[static_cast<size_t>(i)], WormBytes(*panel->Worm(i)));
    }
    // Four genes change but only the marked worm reports, and once, with its new size already in
    // place.
    EXPECT_EQ(std::vector<int32_t>{200}, reported);
}

// With a window, a resize from outside is followed by the arrangement, which sets the size back.
TEST(WormPanel, AResizeFromOutsideIsUndone) {
    // Declared first so that it is destroyed last, after the form and its window.
    THeadlessHostScope host;
    auto form = CreateUnowned<TWinControl>();
    auto* panel = Create<TWormPanel>(form.get());
    panel->SetParent(form.get());
    // Creates the form's window, and the panel's with it; the assertion below makes sure of that,
    // since the behaviour under test needs it.
    form->HandleNeeded();
    ASSERT_TRUE(panel->HandleAllocated());
    // Moves a worm out of its cell, to show that the arrangement puts worms back as well as
    // restoring the panel's size.
    panel->Worm(3)->SetBounds(50, 50, 80, 80);
    // The new position is accepted and only the size is undone, so the panel can still be moved.
    panel->SetBounds(10, 20, 300, 40);
    EXPECT_EQ(10, panel->Left());
    EXPECT_EQ(20, panel->Top());
    EXPECT_EQ(168, panel->Width());
    EXPECT_EQ(168, panel->Height());
    EXPECT_EQ((Box{84, 84, 80, 80}), WormBoxes(*panel)[3]);
}

// A count or a layout that does not fit in 32 bits raises EIntOverflow; the value written is
// kept, and the steps before the overflow have taken effect.
struct OverflowCase {
    const char* Name;
    bool Designing;
    // Brings the panel to the state just before the step under test; Overflow then makes the one
    // call that must throw.
    std::function<void(TWormPanel&)> Prepare;
    std::function<void(TWormPanel&)> Overflow;
    int32_t RowCount, ColCount;
    int Width, Height;
};

// 65536 x 65536 is 2^32, too large for 32 bits, and the count fails before any layout: the width
// stays 2 and the height 83 x 65536 + 2 = 5439490. In the second case the count is 0, but 83 x
// 30000000 = 2490000000 exceeds 2147483647, so the old width of 168 stays.
TEST(WormPanel, OverflowRaisesAfterTheStepsBeforeIt) {
    const OverflowCase cases[] = {
        {"worm count", false, [](TWormPanel& p) { p.SetColCount(0); p.SetRowCount(65536); },
         [](TWormPanel& p) { p.SetColCount(65536); }, 65536, 65536, 2, 5439490},
        {"width", false, [](TWormPanel& p) { p.SetRowCount(0); }, [](TWormPanel& p) { p.SetColCount(30000000); }, 0, 30000000, 168, 2},
        {"height after width", true,
         [](TWormPanel& p) {
             // With 30000000 rows the height fails to fit at once and stays 168. A single column
             // then changes the width to 83 + 2 = 85 before the height fails again, which shows
             // that width is set first. Design mode keeps the panel from making 30000000 worms.
             p.SetColCount(0);
             EXPECT_THROW(p.SetRowCount(30000000), EIntOverflow);
         },
         [](TWormPanel& p) { p.SetColCount(1); }, 30000000, 1, 85, 168},
    };
    for (const OverflowCase& test : cases) {
        SCOPED_TRACE(test.Name);
        auto owner = CreateUnowned<TComponent>();
        owner->SetDesigning(test.Designing);
        auto* panel = Create<TWormPanel>(owner.get());
        test.Prepare(*panel);
        EXPECT_THROW(test.Overflow(*panel), EIntOverflow);
        EXPECT_EQ(test.RowCount, panel->RowCount());
        EXPECT_EQ(test.ColCount, panel->ColCount());
        // No case leaves a worm behind, whether the count overflowed, was zero or was ignored in
        // design mode.
        EXPECT_EQ(0, panel->WormCount());
        EXPECT_EQ(test.Width, panel->Width());
        EXPECT_EQ(test.Height, panel->Height());
    }
}

// The panel's destruction takes its worms with it, the last first, each leaving the list on
// its notice; a recorded worm goes too (AddressSanitizer watches the list and the record).
TEST(WormPanel, DestructionTakesTheWormsLastFirst) {
    auto owner = CreateUnowned<TWinControl>();
    auto log = CreateUnowned<TRemovalLog>();
    auto* panel = Create<TWormPanel>(owner.get());
    panel->SetParent(owner.get());
    // Recording the last and the first worm makes both marks point at worms that are destroyed
    // during the teardown.
    panel->SetAudible(3);
    panel->SetFrozen(0);
    const std::vector<const TWorm*> worms = WormList(*panel);
    for (int32_t i = 0; i < panel->WormCount(); ++i) log->Watch(panel->Worm(i));
    log->Watch(panel);
    // Destroys the owner by hand while the log is still alive to hear the notices.
    owner.reset();
    // The panel's own notice comes after those of its worms.
    EXPECT_EQ((std::vector<const TComponent*>{worms[3], worms[2], worms[1], worms[0], panel}), log->Removed);
}

// ---- Form descriptions

class TPanelForm : public TForm {
public:
    explicit TPanelForm(TComponent* anOwner) : TForm(anOwner) {}

    // Filled in by the form reader through the field registered under the same name; it stays null
    // until a description with a Panel1 has been read.
    TWormPanel* Panel1 = nullptr;
    std::vector<std::string> Calls;

    // The cast to a reference throws if the sender is not a component, so a wrong sender cannot
    // pass unnoticed.
    void PanelAudible(TObject* Sender) { Calls.push_back("PanelAudible " + dynamic_cast<TComponent&>(*Sender).Name()); }
    void PanelWormChanged(TObject*, TGene* aGene) { Calls.push_back("PanelWormChanged " + std::to_string(aGene->Size())); }
};

class WormPanelForm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        // Google Test runs this setup again when tests are repeated in one process, so an existing
        // table is left as it is.
        if (FindPropertyTable("TPanelForm") == nullptr) {
            // The names given here are the ones used in the descriptions below, such as Panel1 and
            // PanelAudible; a changed name has to change in both places.
            RegisterPropertyTable(TPublished<TPanelForm>("TPanelForm", "TForm")
                                      .Field("Panel1", &TPanelForm::Panel1)
                                      .Handler("PanelAudible", &TPanelForm::PanelAudible)
                                      .Handler("PanelWormChanged", &TPanelForm::PanelWormChanged));
        }
    }
};

// The registered class makes panels; its table lists the control's properties first (those the
// panel declares again move to its own place), then the panel's in declaration order.
TEST_F(WormPanelForm, RegisteredWithItsPropertiesInDeclarationOrder) {
    const TRegisteredClass* registered = FindClass("TWormPanel");
    ASSERT_NE(nullptr, registered);
    auto owner = CreateUnowned<TWinControl>();
    // The factory hands the new panel to the owner, which frees it at the end of the test.
    EXPECT_NE(nullptr, dynamic_cast<TWormPanel*>(&registered->Factory(*owner)));

    // Order matters here: properties are written in this order, so the grid's counts stand ahead
    // of the marks and settings that depend on them.
    const std::vector<std::string> own = {
        "Align", "BorderStyle", "BorderWidth", "BevelInner", "BevelOuter", "BevelWidth", "Caption", "Color", "Enabled", "Height",
        "ParentColor", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible", "Width", "RowCount", "ColCount",
        "Audible", "Frozen", "Spacing", "Clearance", "WormWidth", "WormHeight", "WormSize", "BackColor", "BorderColorNormal",
        "BorderColorAudible", "BorderColorFrozen", "BorderColorBoth", "PenColor", "Transparent", "CrossOverProbability",
        "MutationProbability", "MutationRange", "MorphPercentage", "DrawLines", "OnAudible", "OnFrozen", "OnWormChanged"};
    std::vector<std::string> expected;
    for (const TPropertyInfo* property : FindPropertyTable("TCustomPanel")->Properties())
        if (std::find(own.begin(), own.end(), property->Name()) == own.end()) expected.push_back(property->Name());
    // A name in both lists was left out of the inherited part above, so it is expected once, at
    // the panel's place. Tag, Left and Top are not in the panel's list and stay in front.
    expected.insert(expected.end(), own.begin(), own.end());
    std::vector<std::string> names;
    for (const TPropertyInfo* property : FindPropertyTable("TWormPanel")->Properties()) names.push_back(property->Name());
    EXPECT_EQ(expected, names);
}

// A new panel stores only its position, size and caption, and reads back the same.
TEST_F(WormPanelForm, ANewPanelStoresItsSizeAndCaption) {
    auto form = CreateUnowned<TPanelForm>();
    // The names become the object names in the text, and the reader uses Panel1 to find the form's
    // field.
    form->SetName("Form1");
    auto* panel = Create<TWormPanel>(form.get());
    panel->SetName("Panel1");
    panel->SetParent(form.get());
    // Colours, counts and marks are absent because they have their default values, while the size
    // is written even though the grid determines it.
    const std::string expected = R"(object Form1: TPanelForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Panel1: TWormPanel
    Left = 0
    Top = 0
    Caption = '.'
    Height = 168
    Width = 168
  end
end
)";
    EXPECT_EQ(expected, WriteComponent(*form));

    auto read = CreateUnowned<TPanelForm>();
    ReadComponentResource(*read, expected, "Defaults.form");
    ASSERT_NE(nullptr, read->Panel1);
    EXPECT_EQ(4, read->Panel1->WormCount());
    // Writing the form that was read must give the same text, so nothing is lost or added by
    // loading.
    EXPECT_EQ(expected, WriteComponent(*read));
}

// Every published property away from its default, in stored order. The grid comes first, so
// the settings after it reach every worm, and the stored marks are set on the loaded grid.
TEST_F(WormPanelForm, EveryPropertyRoundTripsAndTheMarksFollow) {
    // Height and Width stand before the grid properties, so they have to equal what the grid works
    // out later for the text to come back unchanged. Frozen = 11 names the last worm of the 3 x 4
    // grid and exists only once both counts are loaded. 1193046 is 0x123456, a colour written as a
    // number.
    const std::string text = R"(object Form1: TPanelForm
  Left = 0
  Top = 0
  ClientHeight = 480
  ClientWidth = 640
  object Panel1: TWormPanel
    Tag = 5
    Left = 8
    Top = 9
    BorderStyle = bsSingle
    BorderWidth = 1
    BevelInner = bvNone
    BevelOuter = bvLowered
    BevelWidth = 2
    Caption = 'Grid'
    Color = clSilver
    Enabled = False
    Height = 121
    ParentShowHint = False
    ShowHint = True
    TabOrder = 3
    TabStop = True
    Visible = False
    Width = 153
    RowCount = 3
    ColCount = 4
    Audible = 5
    Frozen = 11
    Spacing = 1
    Clearance = 4
    WormWidth = 36
    WormHeight = 38
    WormSize = 40
    BackColor = clBlack
    BorderColorNormal = clSilver
    BorderColorAudible = clRed
    BorderColorFrozen = clNavy
    BorderColorBoth = 1193046
    PenColor = clAqua
    Transparent = True
    CrossOverProbability = 0
    MutationProbability = 100
    MutationRange = 255
    MorphPercentage = 2
    DrawLines = False
    OnAudible = PanelAudible
    OnWormChanged = PanelWormChanged
  end
end
)";
    auto form = CreateUnowned<TPanelForm>();
    ReadComponentResource(*form, text, "Panel.form");
    TWormPanel* panel = form->Panel1;
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(12, panel->WormCount());
    EXPECT_EQ(153, panel->Width()) << "(36 + 1 + 1) x 4 + 1";
    EXPECT_EQ(121, panel->Height()) << "(38 + 1 + 1) x 3 + 1";
    EXPECT_EQ(5, panel->Audible());
    EXPECT_EQ(11, panel->Frozen());
    EXPECT_EQ(panel->Worm(5), panel->AudibleWorm());
    EXPECT_EQ(panel->Worm(11), panel->FrozenWorm());
    for (int32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const TWorm& worm = *panel->Worm(i);
        EXPECT_EQ(i == 5, worm.Audible());
        EXPECT_EQ(i == 11, worm.Frozen());
        EXPECT_EQ(40, worm.Size());
        EXPECT_EQ(36, worm.Width());
        EXPECT_EQ(38, worm.Height());
        EXPECT_EQ(4, worm.Clearance());
        EXPECT_EQ(clBlack, worm.BackColor());
        EXPECT_EQ(0x123456, worm.BorderColorBoth());
        EXPECT_EQ(255, worm.MutationRange());
        EXPECT_FALSE(worm.DrawLines());
        // Columns are 36 + 1 = 37 apart and rows 38 + 1 = 39. Worm 5 is in column 1 of row 1, so
        // it lies at left 38, top 40.
        EXPECT_EQ(1 + (i % 4) * 37, worm.Left());
        EXPECT_EQ(1 + (i / 4) * 39, worm.Top());
    }
    // Has to come before the mark moves, since that would change the stored Audible from 5 to 6.
    EXPECT_EQ(text, WriteComponent(*form));

    // The stored handlers are bound: moving the mark fires them with the panel as sender.
    panel->SelectHNext();
    // The list was never cleared, so it also shows that loading the stored marks called neither
    // handler. The 40 is the worm size from the text.
    EXPECT_EQ((std::vector<std::string>{"PanelAudible Panel1", "PanelWormChanged 40"}), form->Calls);
    EXPECT_EQ(6, panel->Audible());
}

TEST_F(WormPanelForm, OutOfRangeValuesAreRefused) {
    // Each value gets a form of its own, so an exception can only come from that one line.
    for (const char* line : {"CrossOverProbability = 101", "Spacing = 256", "MorphPercentage = -1", "BevelWidth = 0"}) {
        SCOPED_TRACE(line);
        const std::string text = std::string("object Form1: TPanelForm\n  object Panel1: TWormPanel\n    ") + line + "\n  end\nend\n";
        // A new form for each attempt, because a refused read may leave the form partly loaded.
        auto form = CreateUnowned<TPanelForm>();
        EXPECT_THROW(ReadComponentResource(*form, text, "Panel.form"), Exception);
    }
}
