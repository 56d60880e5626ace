#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "tests/GeneBytes.h"
#include "Worms/core/Breeding.h"
#include "Worms/WormPanel.h"

namespace {

std::vector<Bytes> Genes(const TWormPanel& aPanel) {
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytes(*aPanel.Worm(i)->Gene()));
    return genes;
}

// The indexes of the worms that carry the audible (frozen) mark.
std::vector<int32_t> Marked(const TWormPanel& aPanel, bool aFrozen) {
    std::vector<int32_t> marked;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (aFrozen ? aPanel.Worm(i)->Frozen() : aPanel.Worm(i)->Audible()) marked.push_back(i);
    return marked;
}

// Counts the panel's events and keeps the genes its OnWormChanged hands out.
struct EventLog {
    explicit EventLog(TWormPanel& aPanel) {
        aPanel.OnAudible = [this, &aPanel](TObject* Sender) {
            EXPECT_EQ(&aPanel, Sender);
            Events.push_back("Audible " + std::to_string(aPanel.Audible()));
        };
        aPanel.OnFrozen = [this, &aPanel](TObject* Sender) {
            EXPECT_EQ(&aPanel, Sender);
            Events.push_back("Frozen " + std::to_string(aPanel.Frozen()));
        };
        aPanel.OnWormChanged = [this, &aPanel](TObject* aSender, TGene* aGene) {
            EXPECT_EQ(&aPanel, aSender);
            for (int32_t i = 0; i < aPanel.WormCount(); ++i) EXPECT_NE(aPanel.Worm(i)->Gene(), aGene) << "a copy";
            Events.push_back("WormChanged");
            Reported.push_back(GeneBytes(*aGene));
        };
    }
    std::vector<std::string> Events;
    std::vector<Bytes> Reported;
};

}  // namespace

// ---- The record and the index setters

TEST(WormPanelMarks, SelectHNextOnANewPanelMarksWormZeroAndReportsItsGene) {
    auto panel = CreateUnowned<TWormPanel>();
    EventLog log(*panel);
    panel->SelectHNext();
    EXPECT_EQ(0, panel->Audible());
    EXPECT_EQ(panel->Worm(0), panel->AudibleWorm());
    EXPECT_EQ(std::vector<int32_t>{0}, Marked(*panel, false));
    EXPECT_EQ((std::vector<std::string>{"Audible 0", "WormChanged"}), log.Events);
    EXPECT_EQ(std::vector<Bytes>{GeneBytes(*panel->Worm(0)->Gene())}, log.Reported);
}

TEST(WormPanelMarks, IndexSettersMarkAWormAndNeverStoreAValue) {
    auto panel = CreateUnowned<TWormPanel>();
    EventLog log(*panel);
    panel->SetAudible(2);
    EXPECT_EQ(2, panel->Audible());
    EXPECT_EQ(panel->Worm(2), panel->AudibleWorm());
    EXPECT_EQ((std::vector<std::string>{"Audible 2", "WormChanged"}), log.Events);
    log.Events.clear();
    for (const int32_t index : {2, 7, 4, -1, -2}) {
        SCOPED_TRACE(index);
        panel->SetAudible(index);
        EXPECT_TRUE(log.Events.empty());
        EXPECT_EQ(2, panel->Audible());
        EXPECT_EQ(std::vector<int32_t>{2}, Marked(*panel, false));
    }

    // The frozen mark reports no gene.
    panel->SetFrozen(2);
    panel->SetFrozen(9);
    EXPECT_EQ((std::vector<std::string>{"Frozen 2"}), log.Events);
    EXPECT_EQ(2, panel->Frozen());
    EXPECT_EQ(panel->Worm(2), panel->FrozenWorm());
    EXPECT_TRUE(panel->Worm(2)->Audible() && panel->Worm(2)->Frozen());
}

// A mark taken off directly stays in the record, and the moves start from it.
TEST(WormPanelMarks, TheRecordFollowsReportsNotFlags) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetAudible(2);
    panel->Worm(2)->SetAudible(false);
    EXPECT_EQ(2, panel->Audible());
    EXPECT_EQ(panel->Worm(2), panel->AudibleWorm());
    panel->SelectHNext();
    EXPECT_EQ(3, panel->Audible());
    EXPECT_EQ(std::vector<int32_t>{3}, Marked(*panel, false));

    // A mark gained by a click (the worm's own setter) reaches the record the same way.
    panel->Worm(1)->SetFrozen(true);
    EXPECT_EQ(1, panel->Frozen());
}

// An exception from the panel's OnAudible leaves after the record was updated and before the
// gene is reported; the worm keeps its mark.
TEST(WormPanelMarks, AnAudibleHandlerThatThrowsSkipsTheReport) {
    auto panel = CreateUnowned<TWormPanel>();
    int reports = 0;
    panel->OnAudible = [](TObject*) { throw Exception("refused"); };
    panel->OnWormChanged = [&](TObject*, TGene*) { ++reports; };
    EXPECT_THROW(panel->SetAudible(1), Exception);
    EXPECT_EQ(1, panel->Audible());
    EXPECT_TRUE(panel->Worm(1)->Audible());
    EXPECT_EQ(0, reports);
}

// ---- The moves

// Worked example on a 2 x 3 grid: the record before the move and the index each move marks.
struct MoveRow {
    int32_t From, HNext, HPrev, VNext, VPrev;
};

constexpr MoveRow MoveTable[] = {
    {-1, 0, 4, 2, 1}, {0, 1, 5, 3, 5}, {1, 2, 0, 4, 3}, {2, 3, 1, 5, 4}, {3, 4, 2, 1, 0}, {4, 5, 3, 2, 1}, {5, 0, 4, 0, 2},
};

enum class MarkKind { Audible, Frozen };

class WormPanelMoves : public ::testing::TestWithParam<MarkKind> {
protected:
    bool Frozen() const { return GetParam() == MarkKind::Frozen; }
    int32_t Record(const TWormPanel& aPanel) const { return Frozen() ? aPanel.Frozen() : aPanel.Audible(); }
    void Mark(TWormPanel& aPanel, int32_t anIndex) const { Frozen() ? aPanel.SetFrozen(anIndex) : aPanel.SetAudible(anIndex); }
    void Move(TWormPanel& aPanel, const std::string& aMove) const {
        if (aMove == "HNext") Frozen() ? aPanel.ActivateHNext() : aPanel.SelectHNext();
        if (aMove == "HPrev") Frozen() ? aPanel.ActivateHPrev() : aPanel.SelectHPrev();
        if (aMove == "VNext") Frozen() ? aPanel.ActivateVNext() : aPanel.SelectVNext();
        if (aMove == "VPrev") Frozen() ? aPanel.ActivateVPrev() : aPanel.SelectVPrev();
    }
    // The other mark stays where it is.
    int32_t OtherRecord(const TWormPanel& aPanel) const { return Frozen() ? aPanel.Audible() : aPanel.Frozen(); }
};

TEST_P(WormPanelMoves, TwoByThreeTable) {
    for (const MoveRow& row : MoveTable) {
        const std::pair<const char*, int32_t> targets[] = {
            {"HNext", row.HNext}, {"HPrev", row.HPrev}, {"VNext", row.VNext}, {"VPrev", row.VPrev}};
        for (const auto& [move, target] : targets) {
            SCOPED_TRACE(std::string(move) + " from " + std::to_string(row.From));
            auto panel = CreateUnowned<TWormPanel>();
            panel->SetColCount(3);
            if (row.From >= 0) Mark(*panel, row.From);
            Move(*panel, move);
            EXPECT_EQ(target, Record(*panel));
            EXPECT_EQ(std::vector<int32_t>{target}, Marked(*panel, Frozen()));
            EXPECT_EQ(-1, OtherRecord(*panel));
        }
    }
}

// One worm: from -1 every move marks it except VPrev (target -2); from 0 every move targets it
// and nothing fires.
TEST_P(WormPanelMoves, OneWorm) {
    for (const char* move : {"HNext", "HPrev", "VNext", "VPrev"}) {
        SCOPED_TRACE(move);
        auto panel = CreateUnowned<TWormPanel>();
        panel->SetRowCount(1);
        panel->SetColCount(1);
        EventLog log(*panel);
        Move(*panel, move);
        const bool marks = std::string(move) != "VPrev";
        EXPECT_EQ(marks ? 0 : -1, Record(*panel));
        EXPECT_EQ(marks ? 1u : 0u, Marked(*panel, Frozen()).size());

        Mark(*panel, 0);
        log.Events.clear();
        Move(*panel, move);
        EXPECT_EQ(0, Record(*panel));
        EXPECT_TRUE(log.Events.empty());
    }
}

TEST_P(WormPanelMoves, NoWormsNoMove) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetRowCount(0);
    for (const char* move : {"HNext", "HPrev", "VNext", "VPrev"}) {
        SCOPED_TRACE(move);
        Move(*panel, move);
        EXPECT_EQ(-1, Record(*panel));
    }
}

// A stale record: the grid shrank under the recorded worm. The moves start from the old index.
TEST_P(WormPanelMoves, StaleRecord) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetRowCount(3);
    panel->SetColCount(3);
    Mark(*panel, 8);
    panel->SetRowCount(2);
    EXPECT_EQ(8, Record(*panel));
    EXPECT_EQ(nullptr, Frozen() ? panel->FrozenWorm() : panel->AudibleWorm());
    Move(*panel, "VNext");  // 8 + 3 - 6 + 1 = 6: no such worm
    EXPECT_EQ(8, Record(*panel));
    EXPECT_TRUE(Marked(*panel, Frozen()).empty());
    Move(*panel, "HNext");  // (8 + 1) mod 6
    EXPECT_EQ(3, Record(*panel));
    EXPECT_EQ(std::vector<int32_t>{3}, Marked(*panel, Frozen()));
}

INSTANTIATE_TEST_SUITE_P(SelectAndActivate, WormPanelMoves, ::testing::Values(MarkKind::Audible, MarkKind::Frozen),
                         [](const auto& anInfo) { return anInfo.param == MarkKind::Audible ? "Select" : "Activate"; });

// ---- Breeding

// FillRandom and Mutate spare the recorded frozen index only; the audible worm's change is
// reported.
TEST(WormPanelBreeding, FillRandomAndMutateSpareTheFrozenWorm) {
    struct Case {
        const char* Name;
        int32_t Audible, Frozen;
        std::set<int32_t> Changed;
        size_t Reports;
    };
    const Case cases[] = {
        {"no marks", -1, -1, {0, 1, 2, 3}, 0},
        {"worm 1 frozen", -1, 1, {0, 2, 3}, 0},
        {"worm 0 audible, worm 3 frozen", 0, 3, {0, 1, 2}, 1},
        {"worm 2 audible and frozen", 2, 2, {0, 1, 3}, 0},
    };
    for (const bool mutate : {false, true}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.Name) + (mutate ? ", Mutate" : ", FillRandom"));
            RandSeed(5);
            auto panel = CreateUnowned<TWormPanel>();
            panel->SetMutationProbability(100);
            panel->SetAudible(test.Audible);
            panel->SetFrozen(test.Frozen);
            EventLog log(*panel);
            const std::vector<Bytes> before = Genes(*panel);
            mutate ? panel->Mutate() : panel->FillRandom();
            const std::vector<Bytes> after = Genes(*panel);
            for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(test.Changed.count(i) == 1, before[i] != after[i]) << "worm " << i;
            EXPECT_EQ(test.Reports, log.Reported.size());
        }
    }
}

// Mate against a plain model of its two passes: every other worm first takes the audible worm's
// size and bytes (a copy resizes, which refills: one draw per byte), then each mates with the
// frozen worm (crossover and mutation with the worm's parameters), in index order.
std::vector<Bytes> MateModel(std::vector<Bytes> aGenes, int32_t anAudible, int32_t aFrozen) {
    const int32_t count = static_cast<int32_t>(aGenes.size());
    const bool hasAudible = anAudible >= 0 && anAudible < count;
    const bool hasFrozen = aFrozen >= 0 && aFrozen < count;
    const TBreedingParams params;
    for (int32_t i = 0; i < count; ++i) {
        if (i == anAudible || i == aFrozen || !hasAudible) continue;
        TGene refill;
        refill.SetSize(static_cast<int32_t>(aGenes[anAudible].size()));
        FillRandom(refill);
        aGenes[i] = aGenes[anAudible];
    }
    for (int32_t i = 0; i < count; ++i) {
        if (i == anAudible || i == aFrozen || !hasFrozen) continue;
        const auto gene = GeneOf(aGenes[i]);
        const auto partner = GeneOf(aGenes[aFrozen]);
        Crossover(*gene, partner.get(), params);
        Mutate(*gene, params);
        aGenes[i] = GeneBytes(*gene);
    }
    return aGenes;
}

TEST(WormPanelBreeding, MateCopiesTheAudibleWormThenMatesWithTheFrozenWorm) {
    struct Case {
        const char* Name;
        int32_t Audible, Frozen;
        std::set<int32_t> Unchanged;
    };
    const Case cases[] = {
        {"both marks", 0, 3, {0, 3}},
        {"audible only", 0, -1, {0}},
        {"frozen only", -1, 1, {1}},
        {"neither", -1, -1, {0, 1, 2, 3}},
        {"one worm with both marks", 2, 2, {2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        RandSeed(9);
        auto panel = CreateUnowned<TWormPanel>();
        panel->Worm(0)->SetSize(50);  // copies take the size too
        panel->Worm(2)->SetSize(70);
        panel->SetAudible(test.Audible);
        panel->SetFrozen(test.Frozen);
        EventLog log(*panel);
        const std::vector<Bytes> before = Genes(*panel);
        const TRandomState state = GetRandomState();
        panel->Mate();
        const std::vector<Bytes> after = Genes(*panel);
        const TRandomState end = GetRandomState();

        SetRandomState(state);
        EXPECT_EQ(MateModel(before, test.Audible, test.Frozen), after);
        EXPECT_EQ(end, GetRandomState()) << "the same draws";
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(test.Unchanged.count(i) == 1, before[i] == after[i]) << "worm " << i;
        if (test.Audible >= 0 && test.Frozen < 0) {
            for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(before[0], after[i]) << "an exact copy: worm " << i;
        }
        EXPECT_TRUE(log.Reported.empty()) << "the audible worm does not change";
    }
}

// A worm dropped on another worm of the panel marks the target audible, and the panel breeds
// from it: with no frozen worm every other worm becomes its copy.
TEST(WormPanelBreeding, AWormDroppedOnAWormOfThePanelMates) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->Worm(2)->SetSize(30);
    const Bytes target = GeneBytes(*panel->Worm(2)->Gene());
    panel->Worm(2)->DoDragDrop(panel->Worm(0), 5, 5);
    EXPECT_EQ(2, panel->Audible());
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(target, GeneBytes(*panel->Worm(i)->Gene())) << "worm " << i;
}

// The record's indexes may name no worm after the grid shrank: Mate then leaves that pass
// undone, and FillRandom spares no worm.
TEST(WormPanelBreeding, AStaleIndexNamesNoPartner) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetColCount(3);
    panel->SetAudible(5);
    panel->SetColCount(2);
    const std::vector<Bytes> before = Genes(*panel);
    panel->Mate();
    EXPECT_EQ(before, Genes(*panel));
    panel->FillRandom();
    const std::vector<Bytes> after = Genes(*panel);
    for (int32_t i = 0; i < 4; ++i) EXPECT_NE(before[i], after[i]) << "worm " << i;
}

TEST(WormPanelBreeding, MorphMovesTheAudibleWormTowardsTheFrozenWorm) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetMorphPercentage(50);
    panel->Worm(0)->CopyFrom(GeneOf({0, 100, 200, 7}).get());
    panel->Worm(3)->CopyFrom(GeneOf({100, 0, 201}).get());
    panel->SetAudible(0);
    EventLog log(*panel);

    panel->Morph();  // no frozen worm recorded
    EXPECT_EQ((Bytes{0, 100, 200, 7}), GeneBytes(*panel->Worm(0)->Gene()));
    EXPECT_TRUE(log.Events.empty());

    panel->SetFrozen(3);
    log.Events.clear();
    const std::vector<Bytes> before = Genes(*panel);
    panel->Morph();
    EXPECT_EQ((Bytes{50, 50, 200, 7}), GeneBytes(*panel->Worm(0)->Gene()));
    EXPECT_EQ(std::vector<Bytes>{GeneBytes(*panel->Worm(0)->Gene())}, log.Reported);
    const std::vector<Bytes> after = Genes(*panel);
    for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << "worm " << i;
}

TEST(WormPanelBreeding, TriggerChangeReportsTheAudibleWormWhileItIsAudible) {
    auto panel = CreateUnowned<TWormPanel>();
    EventLog log(*panel);
    panel->TriggerChange();  // nothing recorded
    EXPECT_TRUE(log.Events.empty());
    panel->SetAudible(1);
    log.Events.clear();
    panel->TriggerChange();
    EXPECT_EQ(std::vector<std::string>{"WormChanged"}, log.Events);
    const int repaints = panel->Worm(1)->RepaintRequests();
    panel->Worm(1)->SetAudible(false);
    log.Events.clear();
    panel->TriggerChange();
    EXPECT_TRUE(log.Events.empty());
    EXPECT_EQ(repaints + 2, panel->Worm(1)->RepaintRequests()) << "the mark's repaint, then the trigger's";
}

// A recorded worm that is destroyed is forgotten; its index stays. Morph and TriggerChange then
// reach no destroyed worm (AddressSanitizer would report it).
TEST(WormPanelBreeding, ADestroyedRecordedWormIsNotReached) {
    auto panel = CreateUnowned<TWormPanel>();
    panel->SetRowCount(3);
    panel->SetColCount(3);
    panel->SetAudible(8);
    panel->SetFrozen(7);
    EventLog log(*panel);
    panel->SetRowCount(2);
    EXPECT_EQ(nullptr, panel->AudibleWorm());
    EXPECT_EQ(nullptr, panel->FrozenWorm());
    EXPECT_EQ(8, panel->Audible());
    EXPECT_EQ(7, panel->Frozen());
    const std::vector<Bytes> before = Genes(*panel);
    panel->Morph();
    panel->TriggerChange();
    EXPECT_EQ(before, Genes(*panel));
    EXPECT_TRUE(log.Events.empty());

    // Only the audible worm destroyed, from outside: the frozen worm is not touched either.
    panel->SetAudible(0);
    panel->SetFrozen(1);
    delete panel->Worm(0);
    EXPECT_EQ(nullptr, panel->AudibleWorm());
    EXPECT_EQ(panel->Worm(0), panel->FrozenWorm()) << "the frozen worm moved down";
    const std::vector<Bytes> kept = Genes(*panel);
    panel->Morph();
    panel->TriggerChange();
    EXPECT_EQ(kept, Genes(*panel));
}
