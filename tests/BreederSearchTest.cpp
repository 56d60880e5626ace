#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Breeder/ui/FormBreeder.h"
#include "Breeder/io/SessionFile.h"
#include "HeadlessHostScope.h"
#include "Rtl/Random.h"
#include "TempFolder.h"
#include "tests/GeneBytes.h"
#include "Ui/Application.h"
#include "Ui/Keys.h"
#include "Ui/forms/PropertyTable.h"
#include "Worms/WormsUnit.h"
#include "Worms/core/ShapeDistance.h"

namespace {

using namespace std::chrono_literals;

std::vector<Bytes> Genes(const TWormPanel& aPanel) {
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytes(aPanel.Worm(i)->Gene()));
    return genes;
}

bool Contains(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }

// The breeding program's form on a headless screen with its gene file in a temporary folder,
// the process-wide generator seeded so that every search is the same.
class BreederSearch : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        if (FindPropertyTable("TFormBreeder") == nullptr) RegisterFormBreeder();
    }

    BreederSearch() {
        RandSeed(2027);
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(Form);
        Panel = Form->WormPanel;
        Form->OpenGeneFile(Folder.File("genes.txt"));
        Form->Show();
    }

    void Press(uint16_t aKey, TShiftState aShift = {}) { Form->KeyDown(aKey, aShift); }
    std::string Status() const { return Form->StatusText(); }
    THeadlessHost& Host() { return FHost.Host(); }
    // The closest distance to aTarget of the worms that may change (all but aFixed).
    double Closest(const TGene& aTarget, const std::vector<int32_t>& aFixed) const {
        double closest = std::numeric_limits<double>::infinity();
        for (int32_t i = 0; i < Panel->WormCount(); ++i)
            if (std::find(aFixed.begin(), aFixed.end(), i) == aFixed.end())
                closest = std::min(closest, ShapeDistance(*Panel->Worm(i)->Gene(), aTarget));
        return closest;
    }

    THeadlessHostScope FHost{{1280, 1024}};
    TempFolder Folder;
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* Form = nullptr;
    TWormPanel* Panel = nullptr;
};

TEST_F(BreederSearch, RefusesWithoutATarget) {
    Press(vkEscape, TShiftState{TShift::ssShift});  // no partner; the gene list is empty
    const std::vector<Bytes> start = Genes(*Panel);
    const size_t steps = Form->History().UndoCount();
    Press('G');
    EXPECT_TRUE(Contains(Status(), "nothing to search toward: mark a partner")) << Status();
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(steps, Form->History().UndoCount());
    EXPECT_TRUE(Host().Progresses().empty());
}

// Toward the partner, down to a distance: the locked worm and the partner are kept, the grid
// is one step and one generation kept whole, which undo, redo and the session give back.
TEST_F(BreederSearch, StopsBelowTheDistanceAsOneStepAndOneGeneration) {
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    Panel->SetAudible(4);
    Press('L');
    Panel->SetAudible(0);
    const std::vector<Bytes> start = Genes(*Panel);
    const std::unique_ptr<TGene> target = std::make_unique<TGene>(Panel->Worm(1)->Gene());
    const double startClosest = Closest(*target, {1, 4});
    ASSERT_GT(startClosest, 0.04) << "the seed gives a grid that has to be searched";
    Form->SetSearchLimits({.StopBelow = 0.04, .TimeLimit = 10s});
    const size_t steps = Form->History().UndoCount();
    const size_t generations = Form->Lineage().Generations().size();

    Press('G');
    EXPECT_TRUE(Contains(Status(), "Searched toward partner")) << Status();
    EXPECT_TRUE(Contains(Status(), "a worm came closer than 0.0400")) << Status();
    const std::vector<Bytes> found = Genes(*Panel);
    EXPECT_EQ(start[1], found[1]) << "the partner is kept";
    EXPECT_EQ(start[4], found[4]) << "the locked worm is kept";
    EXPECT_NE(start, found);
    EXPECT_LT(Closest(*target, {1, 4}), 0.04);
    EXPECT_LT(Closest(*target, {1, 4}), startClosest);
    EXPECT_EQ(1, Panel->Frozen());
    ASSERT_EQ(1U, Host().Progresses().size());
    EXPECT_TRUE(Contains(Host().Progresses()[0].Line, "closest distance so far")) << Host().Progresses()[0].Line;
    EXPECT_EQ(steps + 1, Form->History().UndoCount());

    // One generation more (the lineage begun with the grid before), every worm kept.
    const TLineage& lineage = Form->Lineage();
    ASSERT_EQ(generations + (generations == 0 ? 2U : 1U), lineage.Generations().size());
    const int32_t current = lineage.Current();
    EXPECT_EQ(static_cast<size_t>(Panel->WormCount()), lineage.Generation(current).Kept.size());
    EXPECT_EQ(found, lineage.GridOf(current).Genes());

    // The session keeps it whole.
    const TBreederSession read = SessionFile::Parse(SessionFile::Format(Form->Session()));
    EXPECT_TRUE(read.Lineage == lineage);
    EXPECT_EQ(found, read.Lineage.GridOf(read.Lineage.Current()).Genes());

    Press('Z', TShiftState{TShift::ssCtrl});
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_NE(current, Form->Lineage().Current());
    Press('Y', TShiftState{TShift::ssCtrl});
    EXPECT_EQ(found, Genes(*Panel));
    EXPECT_EQ(current, Form->Lineage().Current());
}

// Toward the picked stored gene, ended by the time limit or by Cancel: the closest grid found
// is kept either way.
TEST_F(BreederSearch, EndsAtTheTimeLimitOrOnCancelKeepingTheClosest) {
    struct TCase {
        const char* Name;
        std::chrono::milliseconds Limit;
        int CancelAt;  // the progress window's step Cancel is pressed at; -1: never
        const char* End;
    };
    const TCase cases[] = {
        {"time limit", 150ms, -1, "the time limit of 150 ms was reached"},
        {"cancel", 0ms, 5, "cancelled, the closest worms found kept"},
    };
    Panel->SetAudible(2);
    Host().QueueInputAnswer(std::string("goal"));
    Press('B');
    ASSERT_EQ(1, Form->GeneBox->Count());
    Form->GeneBox->SetItemIndex(0);
    Press(vkEscape, TShiftState{TShift::ssShift});
    const std::unique_ptr<TGene> target = std::make_unique<TGene>(Form->GeneBox->GeneAt(0));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Panel->SetAudible(0);
        const std::vector<Bytes> start = Genes(*Panel);
        const double startClosest = Closest(*target, {2});
        Form->SetSearchLimits({.StopBelow = 0.0, .TimeLimit = c.Limit});
        if (c.CancelAt >= 0) Host().QueueProgressCancel(c.CancelAt);
        const size_t steps = Form->History().UndoCount();
        Press('G');
        EXPECT_TRUE(Contains(Status(), "Searched toward the stored gene 'goal'")) << Status();
        EXPECT_TRUE(Contains(Status(), c.End)) << Status();
        EXPECT_LE(Closest(*target, {2}), startClosest);
        EXPECT_NE(start, Genes(*Panel));
        EXPECT_EQ(steps + 1, Form->History().UndoCount());
        EXPECT_EQ(static_cast<size_t>(Panel->WormCount()),
                  Form->Lineage().Generation(Form->Lineage().Current()).Kept.size());
        Press('Z', TShiftState{TShift::ssCtrl});
        EXPECT_EQ(start, Genes(*Panel));
    }
}

}  // namespace
