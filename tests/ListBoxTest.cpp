/*
 * Checks a list of text items and the list box that shows them by comparing indexes, rows, notices
 * and recorded drawing calls with tables of expected values. The item tests use a bare TListItems,
 * while the box tests share a fixture with five items on a headless host, so input and painting
 * need no real screen. Two kinds of number run through the box tests: an item index counts the
 * whole list, a row counts what the filter lets through. Where a view matters, the test makes the
 * handle first, clears the events of its creation, changes the box and then reads the notices the
 * headless window recorded. A small mirror replays such notices to show that they are enough to
 * keep a view's rows right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/CustomListBox.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Panel.h"
#include "Ui/RecordingCanvas.h"

namespace {

// Copies the texts in list order, so that one comparison checks both order and count and a failure
// prints the whole list.
std::vector<std::string> Texts(const TListItems& anItems) {
    std::vector<std::string> texts;
    for (int i = 0; i < anItems.Count(); ++i) texts.push_back(anItems.Strings(i));
    return texts;
}

}  // namespace

TEST(ListItems, SortedAddGoesToItsPlaceIgnoringCaseAfterEqualItems) {
    struct Case {
        std::vector<std::string> added;
        std::vector<int> indexes;  // AddObject's result for each
        std::vector<std::string> result;
    };
    // Reading the second case: "beta" goes to 0, "Alpha" before it to 0, then "alpha" and "ALPHA"
    // each land behind the equals already there, at 1 and 2. In the last case '_' is 0x5F, below
    // 'a' (0x61) but above 'Z' (0x5A), so its place in front shows that letters are compared in
    // lower case.
    const Case cases[] = {
        {{"b", "a", "c"}, {0, 0, 2}, {"a", "b", "c"}},
        {{"beta", "Alpha", "alpha", "ALPHA"}, {0, 0, 1, 2}, {"Alpha", "alpha", "ALPHA", "beta"}},
        {{"ab", "a", "abc", ""}, {0, 0, 2, 0}, {"", "a", "ab", "abc"}},
        {{"Z", "a", "_"}, {0, 0, 0}, {"_", "a", "Z"}},  // letters compare lower-cased, after '_'
    };
    for (const Case& c : cases) {
        TListItems items;
        // Sorting is switched on while the list is still empty, so the indexes returned come from
        // placing each item on its own, not from a later sort of the whole list.
        items.SetSorted(true);
        std::vector<int> indexes;
        for (const std::string& text : c.added) indexes.push_back(items.Add(text));
        EXPECT_EQ(c.indexes, indexes) << ::testing::PrintToString(c.added);
        EXPECT_EQ(c.result, Texts(items)) << ::testing::PrintToString(c.added);
    }
}

TEST(ListItems, ObjectsTravelWithTheirItemsAndBadIndexesThrow) {
    TListItems items;
    TObject first;
    TObject second;
    EXPECT_EQ(0, items.AddObject("x", &first));
    EXPECT_EQ(1, items.AddObject("a", &second));
    items.SetSorted(true);  // sorts what is there
    EXPECT_EQ((std::vector<std::string>{"a", "x"}), Texts(items));
    EXPECT_EQ(&second, items.Objects(0));
    EXPECT_EQ(1, items.IndexOfObject(&first));
    EXPECT_EQ(1, items.IndexOf("X"));

    // The item "a" at 0 becomes "z" and belongs behind "x", so it ends at 1 and its object must be
    // found there too. A caller can't rely on the index it passed to SetString while the list is
    // sorted.
    items.SetString(0, "z");  // moves to its sorted place with its object
    EXPECT_EQ((std::vector<std::string>{"x", "z"}), Texts(items));
    EXPECT_EQ(&second, items.Objects(1));
    // A sorted list chooses the places itself, so inserting at a given index is refused even
    // though 0 is a valid index.
    EXPECT_THROW(items.InsertObject(0, "q", nullptr), EListError);

    // The list holds two items here, so -1 and 2 are the nearest indexes outside it on either
    // side; the count itself is already out of range.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(items.Strings(bad), EListError) << bad;
        EXPECT_THROW(items.Objects(bad), EListError) << bad;
        EXPECT_THROW(items.SetObject(bad, nullptr), EListError) << bad;
        EXPECT_THROW(items.Delete(bad), EListError) << bad;
    }
    // The message carries the index that was asked for. FAIL ends the test if Strings returns
    // normally, so a missing exception can't pass unnoticed.
    try {
        items.Strings(5);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ("List index out of bounds (5)", e.what());
    }
}

// Gives each box test a box of 100 by 50 pixels without a frame, holding items 0 to 4. The host
// scope is declared before the box because members are built in that order and destroyed in
// reverse: the host is there before the box is made and outlives it. Both exist by the time the
// constructor's body fills the box.
class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() {
        // Without a frame the client area is the full 100 by 50, which the coordinates in the
        // tests count on; a single frame would leave 96 by 46.
        Box->SetBorderStyle(TBorderStyle::bsNone);
        Box->SetBounds(0, 0, 100, 50);  // three rows of 16 pixels, the third cut off at 48
        for (const char* text : {"zero", "one", "two", "three", "four"}) Box->Items().Add(text);
    }

    THeadlessHostScope HostScope;
    std::unique_ptr<TCustomListBox> Box = CreateUnowned<TCustomListBox>();
};

TEST(ListItems, MoveTakesTheItemWithItsObjectAndKeyAndClosesUp) {
    struct Case {
        int from;
        int to;
        std::vector<std::string> result;
    };
    // The target is the index the item has afterwards, counted with the item already taken out:
    // moving 0 to 3 leaves b, c, d and puts a at 3. Moving 1 to 2 and 2 to 1 give the same texts;
    // the object, key and notice checks below tell which item was the one that moved.
    const Case cases[] = {
        {0, 3, {"b", "c", "d", "a"}},
        {3, 0, {"d", "a", "b", "c"}},
        {1, 2, {"a", "c", "b", "d"}},
        {2, 1, {"a", "c", "b", "d"}},
        {2, 2, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        TListItems items;
        // The list is given the addresses of these objects, so the vector gets its full size at
        // once; growing it later could move them.
        std::vector<TObject> objects(4);
        for (int i = 0; i < 4; ++i) items.AddObject(std::string(1, static_cast<char>('a' + i)), &objects[static_cast<size_t>(i)]);
        const uint64_t movedKey = items.Key(c.from);
        std::vector<TListItemsChange> heard;
        // Connected after the items are added, so that what is heard comes from Move alone.
        items.OnChange = [&heard](const TListItemsChange& aChange) { heard.push_back(aChange); };
        items.Move(c.from, c.to);
        SCOPED_TRACE(::testing::Message() << "move " << c.from << " to " << c.to);
        EXPECT_EQ(c.result, Texts(items));
        EXPECT_EQ(&objects[static_cast<size_t>(c.from)], items.Objects(c.to));
        EXPECT_EQ(movedKey, items.Key(c.to));
        if (c.from == c.to) {
            EXPECT_TRUE(heard.empty());
        } else {
            // An ASSERT rather than an EXPECT, because the lines below read heard[0], which must
            // not be touched when nothing was heard.
            ASSERT_EQ(1U, heard.size());
            EXPECT_EQ(TListItemsChange::TKind::Moved, heard[0].Kind);
            EXPECT_EQ(c.from, heard[0].Index);
            EXPECT_EQ(c.to, heard[0].NewIndex);
        }
    }
    TListItems items;
    items.Add("a");
    items.Add("b");
    // With two items, 2 is the count and no valid target: Move does not accept the place behind
    // the last item, which is index 1.
    EXPECT_THROW(items.Move(0, 2), EListError);
    EXPECT_THROW(items.Move(-1, 0), EListError);
    // Both indexes are valid in the next call, so its exception comes from the list being sorted:
    // a move by hand would break the order.
    items.SetSorted(true);
    EXPECT_THROW(items.Move(0, 1), EListError);
}

TEST(ListItems, KeysStayWithTheirItemsAndAreNeverGivenTwice) {
    TListItems items;
    for (const char* text : {"c", "a", "b"}) items.Add(text);
    // Read while the list is still in the order c, a, b, hence the indexes 1, 2 and 0. Sorting
    // must then carry the keys along, giving a, b, c from the top.
    const uint64_t a = items.Key(1);
    const uint64_t b = items.Key(2);
    const uint64_t c = items.Key(0);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    items.SetSorted(true);
    EXPECT_EQ((std::vector<uint64_t>{a, b, c}), (std::vector<uint64_t>{items.Key(0), items.Key(1), items.Key(2)}));
    // Takes out "a", which sorting put first. The new "a" returns to index 0 with the same text,
    // so only the key can tell the two apart.
    items.Delete(0);
    items.Add("a");
    EXPECT_NE(a, items.Key(0)) << "an item added anew has a new key";
    items.Clear();
    items.Add("b");
    EXPECT_NE(b, items.Key(0));
    EXPECT_THROW(items.Key(1), EListError);
}

TEST_F(ListBoxTest, ItemAtPosFindsTheItemUnderThePoint) {
    struct Case {
        TPoint point;
        int topIndex = 0;
        int existing = 0;
        int anywhere = 0;
    };
    // Inside the client area the item is the top index plus y / 16 rounded down: y = 49 with top 0
    // gives 3, whose row shows just two pixels. With top 3, y = 33 gives 5, one past the last
    // item, so the answer is -1 when an item must exist and the count, 5, otherwise. Outside the
    // client area both answers are -1; the right and bottom edges, 100 and 50, already count as
    // outside.
    const Case cases[] = {
        {{5, 0}, 0, 0, 0},     {{5, 15}, 0, 0, 0},    {{5, 16}, 0, 1, 1},   {{99, 47}, 0, 2, 2},
        {{5, 49}, 0, 3, 3},    {{5, 15}, 3, 3, 3},    {{5, 33}, 3, -1, 5},  {{5, 50}, 0, -1, -1},
        {{100, 5}, 0, -1, -1}, {{-1, 5}, 0, -1, -1},  {{5, -1}, 0, -1, -1},
    };
    for (const Case& c : cases) {
        Box->SetTopIndex(c.topIndex);
        SCOPED_TRACE(::testing::Message() << "point " << c.point.X << ',' << c.point.Y << " top " << c.topIndex);
        EXPECT_EQ(c.existing, Box->ItemAtPos(c.point, true));
        EXPECT_EQ(c.anywhere, Box->ItemAtPos(c.point, false));
    }
}

// The gap between shown rows nearest to a point: a row's upper half is the gap above it, its
// lower half the gap below; under the last row the gap after it; outside the client area none.
// With a filter the gaps are between the rows shown.
TEST_F(ListBoxTest, RowGapAtFindsTheGapBetweenShownRows) {
    struct Case {
        TPoint point;
        int topIndex = 0;
        const char* filter = "";
        int gap = 0;
    };
    // Inside the client area the gap is the top row plus (y + 8) / 16 rounded down, at most the
    // number of rows. So y = 7 gives 0 and y = 8 gives 1, and with top 3, y = 33 gives 3 + 2 = 5,
    // the gap after the last row. The filter "o" hides "three" and leaves four rows, among which y
    // = 40 falls in gap 3.
    const Case cases[] = {
        {{5, 0}, 0, "", 0},      {{5, 7}, 0, "", 0},       {{5, 8}, 0, "", 1},     {{5, 16}, 0, "", 1},
        {{5, 47}, 0, "", 3},     {{5, 33}, 3, "", 5},      {{5, 20}, 3, "", 4},    {{5, 50}, 0, "", -1},
        {{-1, 5}, 0, "", -1},    {{5, 10}, 0, "o", 1},     {{5, 30}, 0, "o", 2},   {{5, 40}, 0, "o", 3},
        {{5, 5}, 0, "nothing", 0},
    };
    for (const Case& c : cases) {
        // The filter is set first because SetTopIndex keeps its value within the rows that are
        // shown at that moment.
        Box->SetFilter(c.filter);
        Box->SetTopIndex(c.topIndex);
        SCOPED_TRACE(::testing::Message() << "point " << c.point.X << ',' << c.point.Y << " top " << c.topIndex << " filter "
                                          << c.filter);
        EXPECT_EQ(c.gap, Box->RowGapAt(c.point));
    }
}

// The drop mark is kept within the rows, told to the view and painted as a line across the gap.
TEST_F(ListBoxTest, TheDropGapIsKeptWithinTheRowsAndPainted) {
    // Notices go to the window, so it has to exist before the first change; ClearEvents then drops
    // what its creation recorded.
    Box->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Box->Handle());
    view.ClearEvents();
    struct Step {
        int set;
        int gap;
    };
    // Gap 5 lies behind the last of five rows, so 9 is brought down to it, and values below zero
    // become -1, no mark. The second 2 changes nothing and must stay silent, which leaves the four
    // changes to 2, 5, -1 and 0.
    for (const Step step : {Step{2, 2}, Step{2, 2}, Step{9, 5}, Step{-7, -1}, Step{0, 0}}) {
        Box->SetDropGap(step.set);
        EXPECT_EQ(step.gap, Box->DropGap()) << step.set;
    }
    std::vector<std::string> notices;
    for (const std::string& event : view.Events())
        if (event == "DropGapChanged") notices.push_back(event);
    EXPECT_EQ(4U, notices.size()) << "one notice for each change";
    // Paints on a fresh canvas each time, so that calls from an earlier paint can't be found in a
    // later dump.
    const auto paint = [this] {
        TRecordingCanvas canvas;
        Box->PaintWindow(canvas);
        return canvas.Dump();
    };
    // Gap 2 lies between rows 1 and 2, at y = 2 * 16 = 32. The mark reaches one pixel to each side
    // of it, from 31 to 33, over the full width.
    Box->SetDropGap(2);
    EXPECT_NE(std::string::npos, paint().find("FillRect(0, 31, 100, 33)")) << paint();
    Box->SetDropGap(-1);
    EXPECT_EQ(std::string::npos, paint().find("FillRect(0, 31, 100, 33)")) << paint();
}

TEST_F(ListBoxTest, ItemAtPosCountsTheFrameOutsideTheClientArea) {
    Box->SetBorderStyle(TBorderStyle::bsSingle);
    // The frame takes 2 pixels on each side: 100 - 4 = 96 and 50 - 4 = 46. Points are given in
    // client coordinates, so y = 46 is the first one outside, while y = 45 still lies in row 2 (32
    // to 47).
    EXPECT_EQ((TRect{0, 0, 96, 46}), Box->ClientRect());
    EXPECT_EQ(-1, Box->ItemAtPos({5, 46}, true));
    EXPECT_EQ(2, Box->ItemAtPos({5, 45}, true));
}

TEST_F(ListBoxTest, SelectionFollowsItsItemAndScrollsIntoView) {
    // Three whole rows of 16 fit into 50 pixels, so the box scrolls just far enough to make row 4
    // the third one: 4 - 2 = 2.
    Box->SetItemIndex(4);
    EXPECT_EQ(2, Box->TopIndex()) << "rows 2 to 4 shown";
    // The selection belongs to the item, not to the number: deleting in front of it lowers the
    // index, inserting there raises it, and deleting the item itself leaves -1.
    Box->Items().Delete(0);
    EXPECT_EQ(3, Box->ItemIndex());
    Box->Items().InsertObject(0, "new", nullptr);
    EXPECT_EQ(4, Box->ItemIndex());
    Box->Items().Delete(4);
    EXPECT_EQ(-1, Box->ItemIndex());

    Box->SetItemIndex(0);
    EXPECT_EQ(0, Box->TopIndex());
    // Four items are left by now, so 4 is one too many. A refused index leaves the selection as it
    // was, which the check on 0 below confirms.
    EXPECT_THROW(Box->SetItemIndex(4), EListError);
    EXPECT_THROW(Box->SetItemIndex(-2), EListError);
    EXPECT_EQ(0, Box->ItemIndex());

    // The top can go as far as the last row, 3, even though that leaves empty space below it.
    Box->SetTopIndex(99);
    EXPECT_EQ(3, Box->TopIndex());
    Box->Clear();
    EXPECT_EQ(0, Box->Count());
    EXPECT_EQ(-1, Box->ItemIndex());
    EXPECT_EQ(0, Box->TopIndex());
}

TEST_F(ListBoxTest, ALeftPressOnAnItemSelectsItAndClicksBeforeOnMouseDown) {
    std::vector<std::string> log;
    Box->OnClick = [&](TObject*) { log.push_back("click " + std::to_string(Box->ItemIndex())); };
    Box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int Y) {
        log.push_back("down " + std::to_string(Y) + " selected " + std::to_string(Box->ItemIndex()));
    };
    // y = 20 lies in row 1. OnClick runs once the selection has changed and before OnMouseDown, so
    // both handlers already see the new index. The right press at y = 40 is over row 2 but still
    // reports 1, and y = 49 falls in the two visible pixels of row 3.
    Box->MouseDown(TMouseButton::mbLeft, {}, 5, 20);
    Box->MouseDown(TMouseButton::mbLeft, {}, 5, 20);   // same item: no new click
    Box->MouseDown(TMouseButton::mbRight, {}, 5, 40);  // right: no selection
    Box->MouseDown(TMouseButton::mbLeft, {}, 5, 49);   // below the items shown, still item 3
    EXPECT_EQ((std::vector<std::string>{"click 1", "down 20 selected 1", "down 20 selected 1", "down 40 selected 1",
                                        "click 3", "down 49 selected 3"}),
              log);
}

TEST_F(ListBoxTest, TheViewHearsEveryChange) {
    Box->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Box->Handle());
    view.ClearEvents();
    Box->Items().Add("five");
    // Item 5 becomes the third whole row, so the top goes from 0 to 3 and that notice comes before
    // the one for the selection.
    Box->SetItemIndex(5);
    Box->Items().SetString(0, "nil");
    // This is the selected item, hence a SelectionChanged after RowDeleted. Nothing is selected
    // from here on, so Clear reports the rows and the top index but no selection.
    Box->Items().Delete(5);
    Box->SetSorted(true);
    Box->Clear();
    std::vector<std::string> notices;
    // Requests to repaint are left out by their prefix (rfind from position 0 matches only at the
    // start), as the test is about what the view is told of rows, selection and scrolling.
    for (const std::string& event : view.Events())
        if (event.rfind("Invalidate", 0) != 0) notices.push_back(event);
    EXPECT_EQ((std::vector<std::string>{"RowInserted 5", "TopIndexChanged", "SelectionChanged", "RowChanged 0",
                                        "RowDeleted 5", "SelectionChanged", "RowsReset", "RowsReset",
                                        "TopIndexChanged"}),
              notices);
}

TEST_F(ListBoxTest, PaintsBackgroundAndTheShownItemsWithTheSelectionHighlighted) {
    Box->SetItemIndex(1);
    Box->SetTopIndex(1);
    TRecordingCanvas canvas;
    Box->PaintWindow(canvas);
    // The background comes first, then the highlight under row 0, then the texts, so nothing
    // covers what was drawn before it by mistake. With the top at 1, items 1 to 4 start at y = 0,
    // 16, 32 and 48, each text 1 pixel lower; "four" is drawn as well because two pixels of its
    // row show. The selected item has its own font colour.
    EXPECT_EQ("FillRect(0, 0, 100, 50) brush=$FF000005 pen=$000000/1\n"
              "FillRect(0, 0, 100, 16) brush=$FF00000D pen=$000000/1\n"
              "TextOut(2, 1, \"one\") brush=clear pen=$000000/1 font=$FF00000E\n"
              "TextOut(2, 17, \"two\") brush=clear pen=$000000/1 font=$FF000008\n"
              "TextOut(2, 33, \"three\") brush=clear pen=$000000/1 font=$FF000008\n"
              "TextOut(2, 49, \"four\") brush=clear pen=$000000/1 font=$FF000008\n",
              canvas.Dump());
}

namespace {

// The texts of the rows the box shows.
std::vector<std::string> RowTexts(const TCustomListBox& aBox) {
    std::vector<std::string> texts;
    // Rows are turned into items one by one, since the numbers differ under a filter: with "o" row
    // 3 is item 4.
    for (int row = 0; row < aBox.RowCount(); ++row) texts.push_back(aBox.Items().Strings(aBox.ItemOfRow(row)));
    return texts;
}

// Follows the row notices of a box's headless window as a view would, reading a row's text when
// it is told of it: what it ends with is what a view following the notices shows.
class TRowMirror {
public:
    // The old events are cleared and the rows copied at the same point, so that each notice
    // recorded later applies to exactly the rows held here.
    explicit TRowMirror(TCustomListBox& aBox) : FBox(aBox) {
        FBox.HandleNeeded();
        Window().ClearEvents();
        FRows = RowTexts(FBox);
    }

    // Applies the notices since the last call; throws on a notice a view could not follow.
    const std::vector<std::string>& Follow() {
        // Texts are read from the box as it is now, not as it was when the notice was made. Call
        // this after each change: with several changes waiting, a row number from an early notice
        // may by now belong to another item.
        for (const std::string& event : Window().Events()) {
            std::istringstream words(event);
            std::string kind;
            // A number the notice does not carry stays at -1, which the range check below turns
            // into an exception if the notice needs it.
            int a = -1;
            int b = -1;
            words >> kind >> a >> b;
            const auto at = [this](int aRow) {
                // The size itself is allowed because a new row may be inserted behind the last
                // one.
                if (aRow < 0 || aRow > static_cast<int>(FRows.size())) throw std::out_of_range(std::to_string(aRow));
                return FRows.begin() + aRow;
            };
            if (kind == "RowInserted") {
                FRows.insert(at(a), FBox.Items().Strings(FBox.ItemOfRow(a)));
            } else if (kind == "RowDeleted") {
                FRows.erase(at(a));
            } else if (kind == "RowChanged") {
                *at(a) = FBox.Items().Strings(FBox.ItemOfRow(a));
            } else if (kind == "RowMoved") {
                // The text is copied before its row is erased. The target counts the rows without
                // the moved one: moving row 0 of x, y, z to 2 leaves y, z and gives y, z, x.
                std::string moved = *at(a);
                FRows.erase(at(a));
                FRows.insert(at(b), moved);
            } else if (kind == "RowsReset") {
                FRows = RowTexts(FBox);
            }
        }
        // Cleared so that the next call does not apply the same notices twice. The returned
        // reference is to the mirror's own rows and shows later changes too.
        Window().ClearEvents();
        return FRows;
    }

private:
    THeadlessWindow& Window() { return dynamic_cast<THeadlessWindow&>(*FBox.Handle()); }

    // Held by reference, so the box must outlive the mirror.
    TCustomListBox& FBox;
    std::vector<std::string> FRows;
};

}  // namespace

TEST_F(ListBoxTest, AFilterShowsTheItemsThatContainItAndMapsRowsToItems) {
    struct Case {
        std::string filter;
        std::vector<std::string> rows;
        std::vector<int> rowOfItem;  // for items 0..4
    };
    // Letters match in either case: "T" finds "two" and "three". Hidden items have row -1 and the
    // shown ones are numbered without gaps, so under "o" item 4 is in row 3.
    const Case cases[] = {
        {"", {"zero", "one", "two", "three", "four"}, {0, 1, 2, 3, 4}},
        {"o", {"zero", "one", "two", "four"}, {0, 1, 2, -1, 3}},
        {"T", {"two", "three"}, {-1, -1, 0, 1, -1}},
        {"thr", {"three"}, {-1, -1, -1, 0, -1}},
        {"x", {}, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Box->SetFilter(c.filter);
        SCOPED_TRACE("filter '" + c.filter + "'");
        EXPECT_EQ(c.rows, RowTexts(*Box));
        std::vector<int> rowOfItem;
        for (int i = 0; i < Box->Count(); ++i) rowOfItem.push_back(Box->RowOfItem(i));
        EXPECT_EQ(c.rowOfItem, rowOfItem);
        EXPECT_THROW(Box->ItemOfRow(Box->RowCount()), EListError);
        // The second row on the screen shows the second shown item; below the rows, no item.
        EXPECT_EQ(c.rows.size() > 1 ? Box->ItemOfRow(1) : -1, Box->ItemAtPos({5, 20}, true));
        // Below the rows the answer is the number of items, not of rows: with "thr" one row is
        // shown, yet the result is 5.
        EXPECT_EQ(c.rows.size() > 1 ? Box->ItemOfRow(1) : Box->Count(), Box->ItemAtPos({5, 20}, false));
        for (int i = 0; i < Box->Count(); ++i) {
            const int row = Box->RowOfItem(i);
            // A hidden item has an empty rectangle. A shown one has its place even when that lies
            // beyond the box, such as row 4 at y = 64; the tops are 16 * row because the box is
            // not scrolled.
            EXPECT_EQ(row < 0, Box->ItemRect(i).IsEmpty()) << "item " << i;
            if (row >= 0) {
                EXPECT_EQ(16 * row, Box->ItemRect(i).Top) << "item " << i;
            }
        }
    }
}

TEST_F(ListBoxTest, WithAFilterTheRowsFollowEveryChangeAndTheViewIsToldInRows) {
    struct Step {
        const char* name;
        std::function<void(TCustomListBox&)> change;
    };
    // The steps build on each other, so their order and indexes must be changed together. After
    // the two inserts and the added "otto" the list is ton, zero, aaa, one, two, three, four,
    // otto; the deletions and new texts make it xx, one, two, lotto, four, otto. Index 3 in the
    // step that brings a hidden item into view is thus the former "three".
    const Step steps[] = {
        {"insert a shown item first", [](TCustomListBox& b) { b.Items().InsertObject(0, "ton", nullptr); }},
        {"insert a hidden item", [](TCustomListBox& b) { b.Items().InsertObject(2, "aaa", nullptr); }},
        {"add a shown item", [](TCustomListBox& b) { b.Items().Add("otto"); }},
        {"delete a hidden item", [](TCustomListBox& b) { b.Items().Delete(2); }},
        {"delete a shown item", [](TCustomListBox& b) { b.Items().Delete(1); }},
        {"a shown item stays shown", [](TCustomListBox& b) { b.Items().SetString(0, "to"); }},
        {"a shown item becomes hidden", [](TCustomListBox& b) { b.Items().SetString(0, "xx"); }},
        {"a hidden item becomes shown", [](TCustomListBox& b) { b.Items().SetString(3, "lotto"); }},
        {"move a shown item past others", [](TCustomListBox& b) { b.Items().Move(1, b.Count() - 1); }},
        {"move a shown item back", [](TCustomListBox& b) { b.Items().Move(b.Count() - 1, 0); }},
        {"move a hidden item", [](TCustomListBox& b) { b.Items().Move(b.Items().IndexOf("xx"), 0); }},
        {"another filter", [](TCustomListBox& b) { b.SetFilter("TT"); }},
        {"sort", [](TCustomListBox& b) { b.SetSorted(true); }},
        {"no filter", [](TCustomListBox& b) { b.SetFilter(""); }},
        {"clear", [](TCustomListBox& b) { b.Clear(); }},
    };
    // Set before the mirror is made, so that the mirror starts from the filtered rows.
    Box->SetFilter("o");
    TRowMirror mirror(*Box);
    for (const Step& step : steps) {
        step.change(*Box);
        SCOPED_TRACE(step.name);
        // The rows as a fresh filter finds them, and as a view that follows the notices has them.
        std::vector<std::string> expected;
        // The expected rows are worked out from the texts alone, without the box's own mapping, so
        // a mapping that has drifted from the items shows up here.
        for (int i = 0; i < Box->Count(); ++i) {
            std::string lower = Box->Items().Strings(i);
            // The lambda takes unsigned char because tolower is undefined for negative values
            // other than EOF, which a plain char may hold.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
            std::string filter = Box->Filter();
            std::transform(filter.begin(), filter.end(), filter.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (lower.find(filter) != std::string::npos) expected.push_back(Box->Items().Strings(i));
        }
        EXPECT_EQ(expected, RowTexts(*Box));
        EXPECT_EQ(expected, mirror.Follow());
    }
}

TEST_F(ListBoxTest, TheSelectionStaysOnItsItemWhenItMovesOrTheFilterHidesIt) {
    Box->SetItemIndex(3);  // three
    // The list runs three, zero, one, two, four after this, then three, one, two, four, zero, then
    // zero, three, one, two, four. The selected index goes 0, 0, 1 and stays with "three"
    // throughout.
    Box->Items().Move(3, 0);
    EXPECT_EQ(0, Box->ItemIndex());
    Box->Items().Move(1, 4);  // another item past it
    EXPECT_EQ(0, Box->ItemIndex());
    Box->Items().Move(4, 0);
    EXPECT_EQ(1, Box->ItemIndex());
    EXPECT_EQ("three", Box->Items().Strings(Box->ItemIndex()));

    Box->SetFilter("f");  // only "four"
    EXPECT_EQ(1, Box->ItemIndex()) << "a hidden item stays selected";
    EXPECT_EQ(-1, Box->RowOfItem(1));
    Box->SetFilter("");
    EXPECT_EQ(1, Box->ItemIndex());

    // Selecting an item far down shows its row.
    for (int i = 0; i < 20; ++i) Box->Items().Add("extra");
    // Of the 25 items, "zero", "one", "three" and the twenty extras match, which makes 23 rows.
    // The last item, 24, is in row 22, and three whole rows fit, so the top becomes 20: the top
    // index counts rows, not items.
    Box->SetFilter("e");
    Box->SetItemIndex(Box->Count() - 1);
    EXPECT_EQ(Box->RowCount() - 3, Box->TopIndex());
    Box->SetTopIndex(1000);
    EXPECT_EQ(Box->RowCount() - 1, Box->TopIndex()) << "kept within the rows";
}

TEST_F(ListBoxTest, PicturesArePaintedForTheShownRowsOnlyLeftOfTheText) {
    for (int i = 0; i < 100; ++i) Box->Items().Add("more");
    Box->SetItemHeight(20);
    Box->SetItemPictureSize({12, 10});
    Box->SetTopIndex(50);
    std::vector<int> painted;
    // The handler draws from 0, 0 because the canvas origin is moved to the picture's place for
    // each row; the recorded origins 2,5 and 2,25 are one row of 20 apart.
    Box->OnPaintItemPicture = [&painted](TObject*, int anIndex, TCanvas& aCanvas, TSize aSize) {
        painted.push_back(anIndex);
        aCanvas.Brush().Color = clRed;
        aCanvas.FillRect({0, 0, aSize.Width, aSize.Height});
        aCanvas.Brush().Color = clBlue;  // left behind: the row's text must not see it
    };
    TRecordingCanvas canvas;
    Box->PaintWindow(canvas);
    EXPECT_EQ((std::vector<int>{50, 51, 52}), painted) << "rows of 20 pixels in a box 50 pixels high";
    // Keeps the texts and the red picture fills and drops the background, so each of the three
    // rows gives two entries, picture first.
    std::vector<std::string> drawn;
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Op != TCanvasOp::FillRect || call.BrushColor == clRed) drawn.push_back(call.ToString());
    ASSERT_EQ(6U, drawn.size());
    // The picture lies 2 pixels in, centred in its row; the text 4 pixels after it.
    EXPECT_EQ("FillRect(0, 0, 12, 10) brush=$0000FF pen=$000000/1 origin=2,5", drawn[0]);
    // The text starts at 2 + 12 + 4 = 18: the inset, the picture's width and the space after it.
    EXPECT_EQ("TextOut(18, 3, \"more\") brush=clear pen=$000000/1 font=$FF000008", drawn[1]);
    EXPECT_EQ("FillRect(0, 0, 12, 10) brush=$0000FF pen=$000000/1 origin=2,25", drawn[2]);

    // One row is left, so the former top of 50 can't stand and the picture of item 0 is painted.
    Box->SetFilter("zer");
    painted.clear();
    Box->PaintWindow(canvas);
    EXPECT_EQ((std::vector<int>{0}), painted) << "a filtered box paints the pictures of its rows";
}

// A picture is painted with the list box's canvas options, its own or else its parent's (a view
// paints pictures on canvases of their own, which know nothing of the list), and the canvas has
// its own options back afterwards.
TEST_F(ListBoxTest, PicturesArePaintedWithTheListsCanvasOptions) {
    const TCanvasOptions smooth{true, 1.0};
    const TCanvasOptions wide{false, 2.0};
    // An absent value of its own makes the box take its parent's, and when both are absent the
    // default options apply.
    const struct {
        const char* What = nullptr;
        std::optional<TCanvasOptions> Own;
        std::optional<TCanvasOptions> Parents;
        TCanvasOptions Drawn;
    } cases[] = {
        {"none", std::nullopt, std::nullopt, TCanvasOptions{}},
        {"its own", smooth, std::nullopt, smooth},
        {"its parent's", std::nullopt, wide, wide},
        {"its own before its parent's", smooth, wide, smooth},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TPanel> panel = CreateUnowned<TPanel>();
        auto* box = Create<TCustomListBox>(panel.get());
        box->SetParent(panel.get());
        box->Items().Add("one");
        box->SetItemPictureSize({8, 8});
        // Two calls are drawn so that the last recorded one surely comes from this handler; its
        // options are those in force while the picture was painted.
        box->OnPaintItemPicture = [](TObject*, int, TCanvas& aCanvas, TSize) {
            aCanvas.MoveTo(0, 0);
            aCanvas.LineTo(7, 7);
        };
        panel->SetCanvasOptions(c.Parents);
        box->SetCanvasOptions(c.Own);
        TRecordingCanvas canvas;
        box->PaintItemPicture(0, canvas);
        ASSERT_EQ(2U, canvas.Calls().size()) << c.What;
        EXPECT_EQ(c.Drawn, canvas.Calls().back().Options) << c.What;
        // The canvas began with default options, so finding them again proves that the ones set
        // for the picture were taken back.
        EXPECT_EQ(TCanvasOptions{}, canvas.Options()) << c.What << ": the canvas's options come back";
    }
}

TEST_F(ListBoxTest, PictureNoticesNameTheRowOfTheItem) {
    Box->SetFilter("t");  // two, three
    Box->HandleNeeded();
    auto& view = dynamic_cast<THeadlessWindow&>(*Box->Handle());
    view.ClearEvents();
    Box->SetItemPictureSize({8, 8});
    // Item 3 is "three", the second of the two rows shown, so the notice names row 1. A notice
    // with -1 stands for the pictures of the whole list, as after a new size or
    // ItemPicturesChanged; setting the same size again sends none.
    Box->ItemPictureChanged(3);  // row 1
    Box->ItemPictureChanged(0);  // hidden: nothing to paint again
    Box->ItemPicturesChanged();
    Box->SetItemPictureSize({8, 8});
    std::vector<std::string> notices;
    for (const std::string& event : view.Events())
        if (event.rfind("Invalidate", 0) != 0) notices.push_back(event);
    EXPECT_EQ((std::vector<std::string>{"PictureChanged -1", "PictureChanged 1", "PictureChanged -1"}), notices);
    // The refused size leaves 8 by 8 in place, from which the rectangle below follows: 2 pixels
    // in, (16 - 8) / 2 = 4 down, ending at 10 and 12.
    EXPECT_THROW(Box->SetItemPictureSize({-1, 8}), ERangeError);
    EXPECT_THROW(Box->ItemPictureChanged(5), EListError);
    EXPECT_EQ((TRect{2, 4, 10, 12}), Box->ItemPictureRect());
    // A width of zero is accepted, unlike a negative one, and turns the pictures off, so no
    // rectangle is left for them.
    Box->SetItemPictureSize({0, 8});
    EXPECT_FALSE(Box->ShowsItemPictures());
    EXPECT_EQ(TRect{}, Box->ItemPictureRect());
}
