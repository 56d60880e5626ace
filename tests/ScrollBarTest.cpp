/*
 * Drives one TScrollBar without a display and checks its range arithmetic, the thumb it paints,
 * the errors it throws and the order in which its view and its OnChange listener hear of a change.
 * The fixture builds a fresh bar for every test and collects the position after each OnChange in
 * Changes. The table tests apply their rows to that same bar, so what one row sets is still there
 * for the next. The last test puts its own handler in place of the fixture's to see what the view
 * had heard by then.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Rtl/Exceptions.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/RecordingCanvas.h"
#include "Ui/ScrollBar.h"

namespace {

class ScrollBarTest : public ::testing::Test {
protected:
    ScrollBarTest() {
        Bar->OnChange = [this](TObject* Sender) {
            EXPECT_EQ(Bar.get(), Sender);
            Changes.push_back(Bar->Position());
        };
    }

    // Declared before Bar, so it is constructed first and destroyed last: the bar lives wholly
    // within the host scope.
    THeadlessHostScope HostScope;
    std::unique_ptr<TScrollBar> Bar = CreateUnowned<TScrollBar>();
    std::vector<int32_t> Changes;
};

}  // namespace

TEST_F(ScrollBarTest, ThePositionStaysWithinTheRangeThroughEveryStepAndEachChangeIsReported) {
    struct Step {
        const char* what;
        void (*run)(TScrollBar&);
        int32_t min, max, position;
        std::vector<int32_t> changes;
    };
    // The rows build on one another and must stay in this order. With a line of 4 and a page of
    // 10, 70 goes to 70 + 2 * 4 = 78, then to 68; 50 pages on would be 568, but the bar stops at
    // 100. An empty list of changes means that the handler must stay silent.
    const Step steps[] = {
        {"Position 70", [](TScrollBar& b) { b.SetPosition(70); }, 0, 100, 70, {70}},
        {"Position 70 again", [](TScrollBar& b) { b.SetPosition(70); }, 0, 100, 70, {}},
        {"two lines of 4", [](TScrollBar& b) { b.StepLines(2); }, 0, 100, 78, {78}},
        {"a page of 10 back", [](TScrollBar& b) { b.StepPages(-1); }, 0, 100, 68, {68}},
        {"pages past the end stop there", [](TScrollBar& b) { b.StepPages(50); }, 0, 100, 100, {100}},
        {"a smaller range pulls it in", [](TScrollBar& b) { b.SetRange(0, 30); }, 0, 30, 30, {30}},
        {"nothing to scroll", [](TScrollBar& b) { b.SetRange(0, 0); }, 0, 0, 0, {0}},
        {"a range around it keeps it", [](TScrollBar& b) { b.SetRange(-5, 5); }, -5, 5, 0, {}},
        {"the whole of int", [](TScrollBar& b) { b.SetRange(INT32_MIN, INT32_MAX); }, INT32_MIN, INT32_MAX, 0, {}},
        {"huge steps do not overflow", [](TScrollBar& b) { b.StepLines(INT32_MAX); }, INT32_MIN, INT32_MAX, INT32_MAX, {INT32_MAX}},
        {"nor back", [](TScrollBar& b) { b.StepPages(INT32_MIN); }, INT32_MIN, INT32_MAX, INT32_MIN, {INT32_MIN}},
    };
    Bar->SetLineSize(4);
    Bar->SetPageSize(10);
    for (const Step& step : steps) {
        Changes.clear();
        step.run(*Bar);
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.min, Bar->Min());
        EXPECT_EQ(step.max, Bar->Max());
        EXPECT_EQ(step.position, Bar->Position());
        EXPECT_EQ(step.changes, Changes);
    }
}

TEST_F(ScrollBarTest, BadRangesAndStepsAreRefusedAndChangeNothing) {
    Bar->SetPosition(4);
    EXPECT_THROW(Bar->SetRange(5, 1), ERangeError);
    EXPECT_THROW(Bar->SetLineSize(0), ERangeError);
    EXPECT_THROW(Bar->SetPageSize(-1), ERangeError);
    EXPECT_EQ(0, Bar->Min());
    EXPECT_EQ(100, Bar->Max());
    EXPECT_EQ(4, Bar->Position());
    EXPECT_EQ(1, Bar->LineSize());
    EXPECT_EQ(10, Bar->PageSize());
}

TEST_F(ScrollBarTest, TheThumbShowsThePagesShareAtThePositionAlongEitherKind) {
    // The thumb's length is the track times page / (range + page): 200 * 100 / 400 = 50. Its start
    // moves over the remaining 150, so position 150 of 300 puts it at 75. A page of 10 in a
    // million would come to less than a pixel, and ThumbMinimum takes over.
    struct Case {
        TScrollBarKind kind = TScrollBarKind::sbHorizontal;
        int32_t max = 0;
        int32_t page = 1;
        int32_t position = 0;
        TRect thumb;
    };
    // A bar 200 long and 16 across.
    const Case cases[] = {
        {TScrollBarKind::sbHorizontal, 300, 100, 0, {0, 0, 50, 16}},      // a quarter of the whole
        {TScrollBarKind::sbHorizontal, 300, 100, 300, {150, 0, 200, 16}}, // at the end
        {TScrollBarKind::sbHorizontal, 300, 100, 150, {75, 0, 125, 16}},
        {TScrollBarKind::sbVertical, 300, 100, 150, {0, 75, 16, 125}},
        // A page that is a sliver of a long whole still has a thumb to grab.
        {TScrollBarKind::sbVertical, 1000000, 10, 0, {0, 0, 16, TScrollBar::ThumbMinimum}},
        {TScrollBarKind::sbVertical, 1000000, 10, 1000000, {0, 200 - TScrollBar::ThumbMinimum, 16, 200}},
        {TScrollBarKind::sbHorizontal, 0, 100, 0, {}},  // nothing to scroll: no thumb
    };
    for (const Case& c : cases) {
        Bar->SetKind(c.kind);
        if (c.kind == TScrollBarKind::sbHorizontal)
            Bar->SetBounds(0, 0, 200, 16);
        else
            Bar->SetBounds(0, 0, 16, 200);
        // The range is set before the position, since a position beyond the range left by the
        // previous row would be cut to that range.
        Bar->SetRange(0, c.max);
        Bar->SetPageSize(c.page);
        Bar->SetPosition(c.position);
        SCOPED_TRACE(::testing::Message() << "max " << c.max << " page " << c.page << " at " << c.position);
        EXPECT_EQ(c.thumb, Bar->ThumbRect());
        TRecordingCanvas canvas;
        Bar->PaintWindow(canvas);
        const std::string thumbFill = "FillRect(" + std::to_string(c.thumb.Left) + ", " + std::to_string(c.thumb.Top) + ", " +
                                      std::to_string(c.thumb.Right) + ", " + std::to_string(c.thumb.Bottom) + ")";
        EXPECT_EQ(c.max > 0, canvas.Dump().find(thumbFill) != std::string::npos) << canvas.Dump();
    }
}

TEST_F(ScrollBarTest, TheViewHearsEveryChangeBeforeOnChangeFires) {
    Bar->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Bar->Handle());
    view.ClearEvents();
    // Repaint requests are left out: they say nothing about the order of the value and range
    // notices.
    const auto notices = [&view] {
        std::vector<std::string> found;
        for (const std::string& event : view.Events())
            if (event.rfind("Invalidate", 0) != 0) found.push_back(event);
        return found;
    };
    std::vector<std::string> log;
    // Notes the newest notice at the moment OnChange runs. back() needs one to be there, which
    // holds because the view is told first.
    Bar->OnChange = [&](TObject*) { log.push_back(std::to_string(Bar->Position()) + " after " + notices().back()); };
    Bar->SetPosition(80);
    Bar->SetRange(0, 40);  // the position follows
    Bar->SetPageSize(20);
    Bar->SetKind(TScrollBarKind::sbVertical);
    Bar->SetPosition(40);  // no change
    EXPECT_EQ((std::vector<std::string>{"ValueChanged", "RangeChanged", "ValueChanged", "RangeChanged", "RangeChanged"}),
              notices());
    EXPECT_EQ((std::vector<std::string>{"80 after ValueChanged", "40 after ValueChanged"}), log);
}
