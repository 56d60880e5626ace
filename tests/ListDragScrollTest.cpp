#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/CustomListBox.h"
#include "Ui/ListDragScroll.h"

namespace {

// Twenty rows of 20 pixels in a list 100 pixels high: five rows shown, the edge zones 20 pixels
// (the outer 10 of them fast).
class ListDragScrollTest : public ::testing::Test {
protected:
    ListDragScrollTest() {
        Box->SetBorderStyle(TBorderStyle::bsNone);
        Box->SetItemHeight(20);
        Box->SetBounds(0, 0, 100, 100);
        for (int i = 0; i < 20; ++i) Box->Items().Add("item" + std::to_string(i));
        Scroll->OnScrolled = [this](TPoint aPoint) { Heard.push_back(aPoint.Y); };
    }

    THeadlessHostScope HostScope;
    std::unique_ptr<TCustomListBox> Box = CreateUnowned<TCustomListBox>();
    TListDragScroll* Scroll = Create<TListDragScroll>(Box.get(), *Box);
    std::vector<int> Heard;
};

}  // namespace

// Where the drag hovers and for how long: the list scrolls a row per interval towards the edge
// it is near (faster at the edge), not in the middle, outside or where the list cannot go
// further, and stops at the first or last row in full view.
TEST_F(ListDragScrollTest, ScrollsARowAtATimeNearAnEdge) {
    struct Case {
        const char* what = "";
        int top = 0;
        int y = 0;
        const char* filter = "";
        uint32_t wait = 0;
        int topAfter = 0;
        bool scrolling = false;
    };
    const Case cases[] = {
        {"middle", 5, 50, "", 1000, 5, false},
        {"bottom zone, before the first interval", 0, 84, "", TListDragScroll::Interval - 1, 0, true},
        {"bottom zone, one interval", 0, 84, "", TListDragScroll::Interval, 1, true},
        {"bottom zone, three intervals", 0, 81, "", 3 * TListDragScroll::Interval, 3, true},
        {"bottom edge, fast", 0, 98, "", 3 * TListDragScroll::FastInterval, 3, true},
        {"bottom edge until the last row shows", 0, 99, "", 5000, 15, false},
        {"top zone", 10, 15, "", 2 * TListDragScroll::Interval, 8, true},
        {"top edge, fast", 10, 0, "", 4 * TListDragScroll::FastInterval, 6, true},
        {"top edge until the first row", 10, 2, "", 5000, 0, false},
        {"top edge at the first row", 0, 2, "", 1000, 0, false},
        {"bottom edge with every row shown", 0, 98, "item5", 1000, 0, false},
        {"bottom edge of the rows a filter shows", 0, 98, "1", 5000, 6, false},
        {"below the list", 5, 100, "", 1000, 5, false},
        {"above the list", 5, -1, "", 1000, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scroll->Stop();
        Box->SetFilter(c.filter);
        Box->SetTopIndex(c.top);
        Heard.clear();
        Scroll->Hover({30, c.y});
        HostScope.Host().AdvanceTime(c.wait);
        EXPECT_EQ(c.topAfter, Box->TopIndex());
        EXPECT_EQ(c.scrolling, Scroll->Scrolling());
        EXPECT_EQ(static_cast<size_t>(std::abs(c.topAfter - c.top)), Heard.size()) << "a notice for each step";
        for (const int y : Heard) EXPECT_EQ(c.y, y);
    }
}

// Moves within a zone keep the pace (a trembling hand still scrolls); a move to the middle, out
// of the list or Stop ends the scrolling and frees the timer.
TEST_F(ListDragScrollTest, MovesKeepThePaceAndLeavingStops) {
    THeadlessHost& host = HostScope.Host();
    const int timers = host.RunningTimers();
    Scroll->Hover({30, 84});
    host.AdvanceTime(TListDragScroll::Interval - 20);
    Scroll->Hover({32, 86});
    host.AdvanceTime(20);
    EXPECT_EQ(1, Box->TopIndex()) << "the move did not start the wait again";
    EXPECT_EQ(timers + 1, host.RunningTimers());

    Scroll->Hover({30, 50});
    host.AdvanceTime(1000);
    EXPECT_EQ(1, Box->TopIndex());
    EXPECT_EQ(timers, host.RunningTimers());

    for (const TPoint out : {TPoint{30, 100}, TPoint{-1, 90}}) {
        Scroll->Hover({30, 95});
        host.AdvanceTime(TListDragScroll::FastInterval);
        const int top = Box->TopIndex();
        Scroll->Hover(out);
        host.AdvanceTime(1000);
        EXPECT_EQ(top, Box->TopIndex());
        EXPECT_EQ(timers, host.RunningTimers());
    }

    Scroll->Hover({30, 95});
    Scroll->Stop();
    host.AdvanceTime(1000);
    EXPECT_FALSE(Scroll->Scrolling());
    EXPECT_EQ(timers, host.RunningTimers());
}

// A host without timers: the drag goes on, the list does not scroll by itself.
TEST_F(ListDragScrollTest, WithoutTimersNothingScrolls) {
    HostScope.Host().SetTimersAvailable(false);
    EXPECT_NO_THROW(Scroll->Hover({30, 95}));
    HostScope.Host().AdvanceTime(1000);
    EXPECT_FALSE(Scroll->Scrolling());
    EXPECT_EQ(0, Box->TopIndex());
}
