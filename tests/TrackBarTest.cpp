/*
 * Drives a track bar on a headless host through its setters, key handling and painting, and checks
 * the range, the position, the events and the drawing that result. The fixture builds a fresh bar
 * for each test and records the position seen at every OnChange in Changes. Table tests share one
 * bar between their rows, so a row either builds on the state left by the one before or sets range
 * and position anew.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/TrackBar.h"

namespace {

class TrackBarTest : public ::testing::Test {
protected:
    TrackBarTest() {
        // Members with initializers are built before this body runs, so Bar exists here. Reading
        // the position inside the handler shows that the new value is already in place when
        // OnChange fires.
        Bar->OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Bar.get(), Sender);
            Changes.push_back(Bar->Position());
        };
    }

    // Declared before Bar so that the host exists when the bar is created and outlives it, since
    // members are destroyed in reverse order.
    THeadlessHostScope HostScope;
    std::unique_ptr<TTrackBar> Bar = CreateUnowned<TTrackBar>();
    std::vector<int32_t> Changes;
};

}  // namespace

TEST_F(TrackBarTest, ThePositionStaysWithinTheRangeAndEveryChangeIsReported) {
    EXPECT_EQ(0, Bar->Min());
    EXPECT_EQ(10, Bar->Max());
    EXPECT_EQ(0, Bar->Position());
    struct Step {
        const char* what;
        void (*run)(TTrackBar&);
        int32_t min, max, position;
        std::vector<int32_t> changes;
    };
    // The rows are cumulative and their order matters. With the position at 5 in 0..5, Min 8
    // passes Max, so Max and position both become 8; Max 3 then pulls all three down to 3.
    // Widening to -50..50 leaves the position at 3, hence no change is expected.
    const Step steps[] = {
        {"Position 7", [](TTrackBar& b) { b.SetPosition(7); }, 0, 10, 7, {7}},
        {"Position 7 again", [](TTrackBar& b) { b.SetPosition(7); }, 0, 10, 7, {}},
        {"Position 99 clamps", [](TTrackBar& b) { b.SetPosition(99); }, 0, 10, 10, {10}},
        {"Max 5 pulls it in", [](TTrackBar& b) { b.SetMax(5); }, 0, 5, 5, {5}},
        {"Min 8 lifts Max", [](TTrackBar& b) { b.SetMin(8); }, 8, 8, 8, {8}},
        {"Max 3 lowers Min", [](TTrackBar& b) { b.SetMax(3); }, 3, 3, 3, {3}},
        {"Range -50..50", [](TTrackBar& b) { b.SetRange(-50, 50); }, -50, 50, 3, {}},
        {"Position INT_MIN clamps", [](TTrackBar& b) { b.SetPosition(INT32_MIN); }, -50, 50, -50, {-50}},
    };
    for (const Step& step : steps) {
        // Each row compares only the changes it caused itself.
        Changes.clear();
        step.run(*Bar);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.min, Bar->Min());
        EXPECT_EQ(step.max, Bar->Max());
        EXPECT_EQ(step.position, Bar->Position());
        EXPECT_EQ(step.changes, Changes);
    }
}

TEST_F(TrackBarTest, BadRangesAndStepsAreRefusedAndChangeNothing) {
    Bar->SetPosition(4);
    // SetRange refuses a reversed pair, whereas SetMin and SetMax push the opposite end along.
    EXPECT_THROW(Bar->SetRange(5, 1), ERangeError);
    EXPECT_THROW(Bar->SetLineSize(0), ERangeError);
    EXPECT_THROW(Bar->SetPageSize(-1), ERangeError);
    EXPECT_EQ(0, Bar->Min());
    EXPECT_EQ(10, Bar->Max());
    EXPECT_EQ(4, Bar->Position());
    EXPECT_EQ(1, Bar->LineSize());
    EXPECT_EQ(2, Bar->PageSize());
}

TEST_F(TrackBarTest, KeysMoveByLinesAndPagesToTheEndsAndAreUsedUp) {
    struct Case {
        int32_t min, max, from;
        uint16_t key;
        int32_t to;
        bool used;
    };
    // With a line of 3 and a page of 20, Right and Up raise the position and so does vkPrior: 50
    // becomes 53 or 70. A step past an end stops there, so 99 + 3 gives 100.
    const Case cases[] = {
        {0, 100, 50, vkRight, 53, true},    {0, 100, 50, vkUp, 53, true},    {0, 100, 50, vkLeft, 47, true},
        {0, 100, 50, vkDown, 47, true},     {0, 100, 50, vkPrior, 70, true}, {0, 100, 50, vkNext, 30, true},
        {0, 100, 50, vkHome, 0, true},      {0, 100, 50, vkEnd, 100, true},  {0, 100, 99, vkRight, 100, true},
        {0, 100, 1, vkLeft, 0, true},       {0, 100, 95, vkPrior, 100, true}, {0, 100, 50, 'A', 50, false},
        {0, 100, 50, vkReturn, 50, false},
        // Steps near the ends of int do not overflow.
        {INT32_MIN, INT32_MAX, INT32_MAX - 1, vkPrior, INT32_MAX, true},
        {INT32_MIN, INT32_MAX, INT32_MIN + 1, vkNext, INT32_MIN, true},
    };
    Bar->SetLineSize(3);
    Bar->SetPageSize(20);
    for (const Case& c : cases) {
        Bar->SetRange(c.min, c.max);
        Bar->SetPosition(c.from);
        // KeyDown takes the key by reference and may change it, so it gets a copy of the const
        // row.
        uint16_t key = c.key;
        Bar->KeyDown(key, {});
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " from " << c.from);
        EXPECT_EQ(c.to, Bar->Position());
        // A used key comes back as 0; one the bar does not handle keeps its code.
        EXPECT_EQ(c.used ? 0 : c.key, key);
    }
}

TEST_F(TrackBarTest, AnOnKeyDownHandlerHearsTheKeyFirstAndMayKeepIt) {
    std::vector<uint16_t> heard;
    // Key is a reference to the caller's variable, and setting it to 0 marks the key as used
    // before the bar acts on it.
    Bar->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
        heard.push_back(Key);
        if (Key == vkHome) Key = 0;
    };
    Bar->SetPosition(5);
    for (uint16_t key : {vkHome, vkEnd}) Bar->KeyDown(key, {});
    EXPECT_EQ((std::vector<uint16_t>{vkHome, vkEnd}), heard);
    EXPECT_EQ(10, Bar->Position()) << "Home was kept by the handler, End moved";
}

TEST_F(TrackBarTest, TheViewHearsEveryChangeBeforeOnChangeFires) {
    // The window must exist before its events can be read; the events of creating it are then
    // cleared away.
    Bar->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Bar->Handle());
    view.ClearEvents();
    // Repaint requests are filtered out, so the comparison covers just the value and range notices
    // in their order.
    const auto notices = [&view] {
        std::vector<std::string> found;
        for (const std::string& event : view.Events())
            if (event.rfind("Invalidate", 0) != 0) found.push_back(event);
        return found;
    };
    std::vector<std::string> log;
    Bar->OnChange = [&](TObject*) { log.push_back(std::to_string(Bar->Position()) + " after " + notices().back()); };
    Bar->SetPosition(8);
    Bar->SetMax(4);  // the position follows
    Bar->SetLineSize(2);
    Bar->SetPosition(4);  // no change
    // SetPosition(8) gives the first notice, SetMax(4) the next two, as the position drops from 8
    // to 4, and SetLineSize the last. Setting position 4 again adds nothing.
    EXPECT_EQ((std::vector<std::string>{"ValueChanged", "RangeChanged", "ValueChanged", "RangeChanged"}), notices());
    EXPECT_EQ((std::vector<std::string>{"8 after ValueChanged", "4 after ValueChanged"}), log);
}

TEST_F(TrackBarTest, PaintsTheGrooveAndTheThumbAtThePosition) {
    Bar->SetBounds(0, 0, 110, 25);
    Bar->SetRange(0, 100);
    // A thumb 10 pixels wide in a bar of 110 leaves 100 pixels of travel for 100 positions, so its
    // left edge equals the position.
    for (const auto& [position, left] : std::vector<std::pair<int32_t, int>>{{0, 0}, {50, 50}, {100, 100}}) {
        Bar->SetPosition(position);
        TRecordingCanvas canvas;
        Bar->PaintWindow(canvas);
        const std::string thumb = "Rectangle(" + std::to_string(left) + ", 3, " + std::to_string(left + 10) + ", 21)";
        EXPECT_NE(std::string::npos, canvas.Dump().find(thumb)) << position << "\n" << canvas.Dump();
    }
}
