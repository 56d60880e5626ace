#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessHostScope.h"
#include "Ui/CustomListBox.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/RecordingCanvas.h"

namespace {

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
    const Case cases[] = {
        {{"b", "a", "c"}, {0, 0, 2}, {"a", "b", "c"}},
        {{"beta", "Alpha", "alpha", "ALPHA"}, {0, 0, 1, 2}, {"Alpha", "alpha", "ALPHA", "beta"}},
        {{"ab", "a", "abc", ""}, {0, 0, 2, 0}, {"", "a", "ab", "abc"}},
        {{"Z", "a", "_"}, {0, 0, 0}, {"_", "a", "Z"}},  // letters compare lower-cased, after '_'
    };
    for (const Case& c : cases) {
        TListItems items;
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

    items.SetString(0, "z");  // moves to its sorted place with its object
    EXPECT_EQ((std::vector<std::string>{"x", "z"}), Texts(items));
    EXPECT_EQ(&second, items.Objects(1));
    EXPECT_THROW(items.InsertObject(0, "q", nullptr), EListError);

    for (int bad : {-1, 2}) {
        EXPECT_THROW(items.Strings(bad), EListError) << bad;
        EXPECT_THROW(items.Objects(bad), EListError) << bad;
        EXPECT_THROW(items.SetObject(bad, nullptr), EListError) << bad;
        EXPECT_THROW(items.Delete(bad), EListError) << bad;
    }
    try {
        items.Strings(5);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ("List index out of bounds (5)", e.what());
    }
}

class ListBoxTest : public ::testing::Test {
protected:
    ListBoxTest() {
        Box->SetBorderStyle(TBorderStyle::bsNone);
        Box->SetBounds(0, 0, 100, 50);  // three rows of 16 pixels, the third cut off at 48
        for (const char* text : {"zero", "one", "two", "three", "four"}) Box->Items().Add(text);
    }

    THeadlessHostScope HostScope;
    std::unique_ptr<TCustomListBox> Box = CreateUnowned<TCustomListBox>();
};

TEST_F(ListBoxTest, ItemAtPosFindsTheItemUnderThePoint) {
    struct Case {
        TPoint point;
        int topIndex = 0;
        int existing = 0;
        int anywhere = 0;
    };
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

TEST_F(ListBoxTest, ItemAtPosCountsTheFrameOutsideTheClientArea) {
    Box->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ((TRect{0, 0, 96, 46}), Box->ClientRect());
    EXPECT_EQ(-1, Box->ItemAtPos({5, 46}, true));
    EXPECT_EQ(2, Box->ItemAtPos({5, 45}, true));
}

TEST_F(ListBoxTest, SelectionFollowsItsItemAndScrollsIntoView) {
    Box->SetItemIndex(4);
    EXPECT_EQ(2, Box->TopIndex()) << "rows 2 to 4 shown";
    Box->Items().Delete(0);
    EXPECT_EQ(3, Box->ItemIndex());
    Box->Items().InsertObject(0, "new", nullptr);
    EXPECT_EQ(4, Box->ItemIndex());
    Box->Items().Delete(4);
    EXPECT_EQ(-1, Box->ItemIndex());

    Box->SetItemIndex(0);
    EXPECT_EQ(0, Box->TopIndex());
    EXPECT_THROW(Box->SetItemIndex(4), EListError);
    EXPECT_THROW(Box->SetItemIndex(-2), EListError);
    EXPECT_EQ(0, Box->ItemIndex());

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
    Box->SetItemIndex(5);
    Box->Items().SetString(0, "nil");
    Box->Items().Delete(5);
    Box->SetSorted(true);
    Box->Clear();
    std::vector<std::string> notices;
    for (const std::string& event : view.Events())
        if (event.rfind("Invalidate", 0) != 0) notices.push_back(event);
    EXPECT_EQ((std::vector<std::string>{"ItemInserted 5", "TopIndexChanged", "SelectionChanged", "ItemChanged 0",
                                        "ItemDeleted 5", "SelectionChanged", "ItemsReset", "ItemsReset",
                                        "TopIndexChanged"}),
              notices);
}

TEST_F(ListBoxTest, PaintsBackgroundAndTheShownItemsWithTheSelectionHighlighted) {
    Box->SetItemIndex(1);
    Box->SetTopIndex(1);
    TRecordingCanvas canvas;
    Box->PaintWindow(canvas);
    EXPECT_EQ("FillRect(0, 0, 100, 50) brush=$FF000005 pen=$000000/1\n"
              "FillRect(0, 0, 100, 16) brush=$FF00000D pen=$000000/1\n"
              "TextOut(2, 1, \"one\") brush=clear pen=$000000/1 font=$FF00000E\n"
              "TextOut(2, 17, \"two\") brush=clear pen=$000000/1 font=$FF000008\n"
              "TextOut(2, 33, \"three\") brush=clear pen=$000000/1 font=$FF000008\n"
              "TextOut(2, 49, \"four\") brush=clear pen=$000000/1 font=$FF000008\n",
              canvas.Dump());
}
