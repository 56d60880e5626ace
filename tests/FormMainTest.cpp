#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "FrmTestje/FormMain.h"
#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Random.h"
#include "Ui/Application.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/forms/PropertyTable.h"
#include "Worms/WormsUnit.h"

namespace {

std::vector<uint8_t> GeneBytes(const TWorm& aWorm) {
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < aWorm.Size(); ++i) bytes.push_back(aWorm[i]);
    return bytes;
}

// The viewer's classes registered, a headless 1920 x 1080 screen and an application object.
class FormMain : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        if (FindPropertyTable("TFormMain") == nullptr) RegisterFormMain();
    }

    THeadlessHostScope FHost{{1920, 1080}};
    std::unique_ptr<TApplication> FApplication = std::make_unique<TApplication>();
};

}  // namespace

TEST_F(FormMain, IsReadFromItsDescriptionAndTurnsOnDoubleBufferingOnCreate) {
    FApplication->CreateForm(::FormMain);
    TFormMain& form = *::FormMain;
    EXPECT_EQ(&form, FApplication->MainForm());
    EXPECT_EQ(TFormBorderStyle::bsNone, form.BorderStyle());
    EXPECT_EQ("FormMain", form.Caption());
    EXPECT_EQ(clSilver, form.Color());
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_EQ(TWindowState::wsMaximized, form.WindowState());
    EXPECT_EQ(TPosition::poDefault, form.Position());
    EXPECT_TRUE(form.DoubleBuffered());

    ASSERT_NE(nullptr, form.Worm1);
    const TWorm& worm = *form.Worm1;
    EXPECT_EQ(&form, worm.Owner());
    EXPECT_EQ(&form, worm.Parent());
    EXPECT_EQ(TAlign::alClient, worm.Align());
    EXPECT_EQ(5000, worm.Size());
    EXPECT_EQ(clBlack, worm.BackColor());
    EXPECT_EQ(clSilver, worm.PenColor());
    EXPECT_TRUE(worm.Transparent());
    EXPECT_EQ(5, worm.MutationProbability());
    EXPECT_EQ(2, worm.MutationRange());
    EXPECT_EQ(2, worm.MorphPercentage());
    EXPECT_EQ(33, worm.CrossOverProbability());
    EXPECT_EQ(10, worm.Clearance());
    EXPECT_FALSE(worm.DrawLines());
    EXPECT_FALSE(worm.Audible());
    EXPECT_FALSE(worm.Frozen());

    ASSERT_NE(nullptr, form.Timer1);
    EXPECT_EQ(1u, form.Timer1->Interval());
    EXPECT_TRUE(form.Timer1->Running());
    EXPECT_TRUE(form.Timer1->CatchUp());
    EXPECT_TRUE(form.Timer1->PacedToFrames());
}

TEST_F(FormMain, ShownMaximizedTheWormFillsTheScreen) {
    FApplication->CreateForm(::FormMain);
    ::FormMain->Show();
    EXPECT_EQ(TRect::FromBounds(0, 0, 1920, 1080), ::FormMain->Worm1->BoundsRect());
}

TEST_F(FormMain, EveryTickMutatesTheWormAFewBytesByAtMostTwo) {
    RandSeed(7);
    FApplication->CreateForm(::FormMain);
    TFormMain& form = *::FormMain;
    const TWorm& worm = *form.Worm1;
    // The ticks come in bursts, one per frame: each is looked at as it is handled.
    std::vector<std::vector<uint8_t>> genes;
    form.Timer1->SetOnTimer([&form, &genes](TObject* Sender) {
        form.Timer1Timer(Sender);
        if (genes.size() < 4) genes.push_back(GeneBytes(*form.Worm1));
    });
    genes.push_back(GeneBytes(worm));
    FHost.Host().AdvanceTime(17);
    ASSERT_EQ(4u, genes.size());
    for (int tick = 0; tick < 3; ++tick) {
        const std::vector<uint8_t>& before = genes[static_cast<size_t>(tick)];
        const std::vector<uint8_t>& after = genes[static_cast<size_t>(tick) + 1];
        ASSERT_EQ(before.size(), after.size());
        int changed = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const int step = static_cast<int8_t>(static_cast<uint8_t>(after[i] - before[i]));
            EXPECT_LE(std::abs(step), 2) << "byte " << i << " on tick " << tick;
            changed += step != 0;
        }
        // About 5 % of 5000 bytes are drawn for a mutation; a step of 0 leaves one unchanged.
        EXPECT_GT(changed, 100) << "tick " << tick;
        EXPECT_LT(changed, 400) << "tick " << tick;
    }
}

// Two seconds of ticks whose wakeups (one per 16 ms, the frames' pace) come late by the
// latency: the worm mutates (and asks for a repaint) on every tick due, up to the bound a late
// wakeup makes up; the window paints at
// most once per refresh of the 60 Hz screen (its first paint is the showing's); and once the
// ticks stop, the last paint shows the latest gene.
TEST_F(FormMain, MutatesAtTheIntervalsRateAndPaintsAtTheScreensWithTheLatestGene) {
    struct Case {
        uint64_t Latency;
        int Mutations;
        size_t MinPaints;
        size_t MaxPaints;
    };
    const Case cases[] = {
        {0, 2000, 120, 121},
        // The last wakeup comes at 1985 ms (1989 ms): the ticks after it wait for the next one.
        {1, 1985, 120, 121},
        {5, 1989, 120, 121},
        // One wakeup, at 1001 ms: its own tick and at most 100 missed ones; one paint shows them.
        {1000, 101, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "latency " << c.Latency << " ms");
        FApplication = std::make_unique<TApplication>();
        THeadlessHost host({1920, 1080});
        THost* previous = SetHost(&host);
        host.SetTimerLatency(c.Latency);
        FApplication->CreateForm(::FormMain);
        TFormMain& form = *::FormMain;
        form.Show();
        const int requests = form.Worm1->RepaintRequests();
        host.AdvanceTime(2000);
        EXPECT_EQ(c.Mutations, form.Worm1->RepaintRequests() - requests);

        const auto& window = dynamic_cast<const THeadlessWindow&>(*form.Handle());
        const std::vector<uint64_t>& paints = window.PaintTimes();
        EXPECT_GE(paints.size(), c.MinPaints);
        EXPECT_LE(paints.size(), c.MaxPaints);
        // Whole milliseconds: frames 16.7 ms apart lie 16 or 17 ms apart.
        for (size_t i = 1; i < paints.size(); ++i)
            EXPECT_GE(paints[i] - paints[i - 1], 16u) << "paints at " << paints[i - 1] << " and " << paints[i];
        form.Timer1->SetEnabled(false);
        host.AdvanceTime(17);
        TRecordingCanvas now;
        form.PaintWindow(now);
        EXPECT_EQ(now.Calls(), window.LastPaint());

        FApplication.reset();
        SetHost(previous);
    }
}

TEST_F(FormMain, AnyKeyClosesTheProgramAndLeavesTheKeyAlone) {
    struct KeyCase {
        uint16_t Key = 0;
        TShiftState Shift;
    };
    const KeyCase cases[] = {
        {'A', {}}, {vkEscape, {}}, {vkShift, {TShift::ssShift}}, {vkControl, {TShift::ssCtrl}}, {vkMenu, {TShift::ssAlt}}, {'Q', {TShift::ssCtrl, TShift::ssShift}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " shift " << c.Shift.Bits());
        FApplication.reset();
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(::FormMain);
        uint16_t key = c.Key;
        ::FormMain->KeyDown(key, c.Shift);
        EXPECT_EQ(c.Key, key);
        EXPECT_TRUE(FApplication->Terminated());
    }
}

TEST_F(FormMain, ShutDownDrawsNothingAndEndsTheTimer) {
    FApplication->CreateForm(::FormMain);
    EXPECT_EQ(1, FHost.Host().RunningTimers());
    const TRandomState state = GetRandomState();
    FApplication.reset();
    EXPECT_EQ(state, GetRandomState());
    EXPECT_EQ(0, FHost.Host().RunningTimers());
}

TEST_F(FormMain, NoTimerFailsTheStartUpWithTheTimerError) {
    FHost.Host().SetTimersAvailable(false);
    ::FormMain = nullptr;
    try {
        FApplication->CreateForm(::FormMain);
        FAIL() << "CreateForm did not throw";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Not enough timers available"), std::string::npos) << e.what();
    }
    EXPECT_EQ(nullptr, FApplication->MainForm());
    EXPECT_EQ(0, FApplication->ComponentCount());
}
