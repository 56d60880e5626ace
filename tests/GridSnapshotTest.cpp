#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Breeder/ui/PanelGrid.h"
#include "HeadlessHostScope.h"
#include "tests/GeneBytes.h"
#include "Ui/WinControl.h"
#include "Worms/WormPanel.h"

namespace {

// The audible and frozen flag of every worm, as "a" / "f" / "af" / "-" in index order.
std::vector<std::string> Flags(const TWormPanel& aPanel) {
    std::vector<std::string> flags;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        const TWorm& worm = *aPanel.Worm(i);
        std::string f = std::string(worm.Audible() ? "a" : "") + (worm.Frozen() ? "f" : "");
        flags.push_back(f.empty() ? "-" : f);
    }
    return flags;
}

class GridSnapshot : public ::testing::Test {
protected:
    GridSnapshot() {
        Panel = Create<TWormPanel>(Root.get());
        Panel->SetParent(Root.get());
        Panel->SetRowCount(2);
        Panel->SetColCount(3);
    }

    THeadlessHostScope FHost;
    std::unique_ptr<TWinControl> Root = CreateUnowned<TWinControl>();
    TWormPanel* Panel = nullptr;
};

}  // namespace

// A snapshot holds the grid size, the genes (of any size) and the recorded marks; restoring it
// after the grid was resized, bred and re-marked gives every one of them back.
TEST_F(GridSnapshot, RestoresGridSizeGenesAndMarks) {
    Panel->Worm(4)->SetSize(7);
    Panel->SetAudible(1);
    Panel->SetFrozen(4);
    const TGridSnapshot before = SnapshotOf(*Panel);
    EXPECT_EQ(2, before.RowCount());
    EXPECT_EQ(3, before.ColCount());
    ASSERT_EQ(6u, before.Genes().size());
    EXPECT_EQ(GeneBytes(Panel->Worm(4)->Gene()), before.Genes()[4]);
    EXPECT_EQ(7u, before.Genes()[4].size());
    EXPECT_EQ(1, before.Audible());
    EXPECT_EQ(4, before.Frozen());

    struct TChange {
        const char* Name;
        void (*Apply)(TWormPanel&);
    };
    const TChange changes[] = {
        {"bred", [](TWormPanel& p) { p.Mate(); }},
        {"re-marked", [](TWormPanel& p) { p.SetAudible(5); p.SetFrozen(0); }},
        {"shrunk", [](TWormPanel& p) { p.SetRowCount(1); }},
        {"grown and filled", [](TWormPanel& p) { p.SetColCount(5); p.FillRandom(); p.SetAudible(8); }},
        {"audible on the frozen worm", [](TWormPanel& p) { p.SetAudible(4); }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Apply(*Panel);
        RestoreSnapshot(before, *Panel);
        EXPECT_EQ(before, SnapshotOf(*Panel));
        EXPECT_EQ(6, Panel->WormCount());
        EXPECT_EQ((std::vector<std::string>{"-", "a", "-", "-", "f", "-"}), Flags(*Panel));
        EXPECT_EQ(Panel->Worm(1), Panel->AudibleWorm());
        EXPECT_EQ(Panel->Worm(4), Panel->FrozenWorm());
    }
}

// A mark that names no worm of the snapshot's grid cannot be given back (the panel's record
// never forgets), so the marks the panel has stay.
TEST_F(GridSnapshot, AMarkOutsideTheGridLeavesThePanelsMark) {
    const TGridSnapshot unmarked = SnapshotOf(*Panel);
    ASSERT_EQ(-1, unmarked.Audible());
    Panel->SetAudible(2);
    Panel->FillRandom();
    RestoreSnapshot(unmarked, *Panel);
    EXPECT_TRUE(unmarked.SameGrid(SnapshotOf(*Panel)));
    EXPECT_EQ(2, Panel->Audible());
    EXPECT_TRUE(Panel->Worm(2)->Audible());
}

TEST_F(GridSnapshot, SameGridComparesSizeAndGenesButNotMarks) {
    const TGridSnapshot a = SnapshotOf(*Panel);
    Panel->SetAudible(0);
    EXPECT_TRUE(a.SameGrid(SnapshotOf(*Panel)));
    EXPECT_NE(a, SnapshotOf(*Panel));

    std::vector<Bytes> changedByte = a.Genes();
    changedByte[3][0] ^= 1;
    std::vector<Bytes> shorter = a.Genes();
    shorter[3].pop_back();
    const TGridSnapshot others[] = {
        TGridSnapshot(2, 3, changedByte, -1, -1),
        TGridSnapshot(2, 3, shorter, -1, -1),
        TGridSnapshot(3, 2, a.Genes(), -1, -1),
    };
    for (const TGridSnapshot& other : others) EXPECT_FALSE(a.SameGrid(other));
}
