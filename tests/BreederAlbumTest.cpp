#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Breeder/ui/LongGenes.h"
#include "BreederFixture.h"
#include "Ui/ListDragScroll.h"
#include "Ui/RecordingCanvas.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"

namespace {

class BreederAlbum : public Breeder {
protected:
    // Stores "a", "b", "c", "d" (each a different worm's gene) and saves them.
    void StoreFour() { StoreEachAndSave({"a", "b", "c", "d"}); }
};

}  // namespace

// Ctrl+Up and Ctrl+Down move the picked gene with its gene; each move is a step that undo takes
// back, and the list counts as changed until it is as saved again.
TEST_F(BreederAlbum, MovingAGeneIsAnUndoableStep) {
    StoreFour();
    const std::vector<Bytes> saved = GenesInList();
    struct Case {
        int picked;
        uint16_t key;
        std::string names;   // after the key
        int selected;        // after the key
        const char* status;  // a part of the status line
    };
    const Case cases[] = {
        {1, vkUp, "b a c d", 0, "Moved 'b' up to place 1"},
        {0, vkUp, "b a c d", 0, "'b' is first in the list already"},
        {0, vkDown, "a b c d", 1, "Moved 'b' down to place 2"},
        {3, vkDown, "a b c d", 3, "'d' is last in the list already"},
        {2, vkDown, "a b d c", 3, "Moved 'c' down to place 4"},
        {-1, vkDown, "a b d c", -1, "Move: pick a gene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("picked " + std::to_string(c.picked) + (c.key == vkUp ? ", Ctrl+Up" : ", Ctrl+Down"));
        Box->SetItemIndex(c.picked);
        EXPECT_EQ(0, Press(c.key, Ctrl));
        EXPECT_EQ(c.names, Names());
        EXPECT_EQ(c.selected, Box->ItemIndex());
        EXPECT_TRUE(Contains(Status(), c.status)) << Status();
    }
    // The genes moved with their names.
    EXPECT_EQ(saved[2], GeneBytes(Box->GeneAt(3)));
    EXPECT_TRUE(Form->Modified());
    Press('Z', Ctrl);  // c back up
    Press('Z', Ctrl);  // b back down ... the list as saved
    Press('Z', Ctrl);
    EXPECT_EQ("a b c d", Names());
    EXPECT_EQ(saved, GenesInList());
    EXPECT_FALSE(Form->Modified());
    Press('Y', Ctrl);
    EXPECT_EQ("b a c d", Names());
}

// Ctrl+D stores a copy of the picked gene below it under a name asked for (a free one is
// suggested); a name in use is refused and asked again; Escape duplicates nothing.
TEST_F(BreederAlbum, DuplicatingAGeneAsksANameAndUndoes) {
    StoreFour();
    Box->SetItemIndex(1);
    Host().QueueInputAnswer(std::nullopt);
    Press('D', Ctrl);
    EXPECT_EQ("a b c d", Names());
    EXPECT_TRUE(Contains(Status(), "Not duplicated")) << Status();

    const size_t messages = Host().Messages().size();
    for (const char* answer : {"c", "no,name", "b2"}) Host().QueueInputAnswer(std::string(answer));
    Press('D', Ctrl);
    EXPECT_EQ("a b b2 c d", Names());
    EXPECT_EQ(2, Box->ItemIndex());
    EXPECT_EQ(GeneBytes(Box->GeneAt(1)), GeneBytes(Box->GeneAt(2)));
    EXPECT_EQ(messages + 2, Host().Messages().size());
    EXPECT_TRUE(Contains(Host().Questions().back(), "Duplicate gene")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Status(), "Duplicated 'b' as 'b2'")) << Status();
    // The copy is a gene of its own.
    EXPECT_NE(Box->GeneAt(1), Box->GeneAt(2));
    Press('Z', Ctrl);
    EXPECT_EQ("a b c d", Names());
    EXPECT_FALSE(Form->Modified());

    // The suggestion is the first free name of the form "<name>-<n>".
    Box->SetItemIndex(0);
    Host().QueueInputAnswer(std::string("a-2"));
    Press('D', Ctrl);
    EXPECT_EQ("a-2", Host().OfferedAnswers.back());
    Box->SetItemIndex(0);
    Host().QueueInputAnswer(std::nullopt);
    Press('D', Ctrl);
    EXPECT_EQ("a a-2 b c d", Names());
    EXPECT_EQ("a-3", Host().OfferedAnswers.back());
}

// Each stored gene shows its worm's picture; a double click renames as F2 does.
TEST_F(BreederAlbum, GenesShowPicturesAndADoubleClickRenames) {
    StoreFour();
    ASSERT_TRUE(Box->ShowsItemPictures());
    for (int i = 0; i < 2; ++i) {
        TRecordingCanvas canvas;
        Box->PaintItemPicture(i, canvas);
        EXPECT_FALSE(canvas.Calls().empty()) << "item " << i;
        // Drawn smooth, as the grid is.
        EXPECT_TRUE(canvas.Calls().back().Options.Antialiased) << "item " << i;
    }
    // The points of the pictures' drawing calls: two genes, two pictures.
    const auto points = [this](int anItem) {
        TRecordingCanvas canvas;
        Box->PaintItemPicture(anItem, canvas);
        std::vector<int> args;
        for (const TCanvasCall& call : canvas.Calls()) args.insert(args.end(), call.Args.begin(), call.Args.end());
        return args;
    };
    EXPECT_NE(points(0), points(1));

    Box->SetItemIndex(2);
    Host().QueueInputAnswer(std::string("cee"));
    Box->DblClick();
    EXPECT_EQ("a b cee d", Names());
    Press('Z', Ctrl);
    EXPECT_EQ("a b c d", Names());
    // Without a picked gene a double click asks nothing.
    Box->SetItemIndex(-1);
    const size_t questions = Host().Questions().size();
    Box->DblClick();
    EXPECT_EQ(questions, Host().Questions().size());
}

// A double click with the mouse renames as well; the question takes the second press's release,
// so nothing waits for it afterwards: the keys command at once, without another click.
TEST_F(BreederAlbum, AfterADoubleClickRenameTheKeysWorkAtOnce) {
    StoreFour();
    const TPoint row = Box->ClientToScreen({10, Box->ItemRect(1).Top + Box->ItemHeight() / 2});
    Mouse.MouseDown(TMouseButton::mbLeft, {}, row);
    Mouse.MouseUp(TMouseButton::mbLeft, {}, row);
    Host().QueueInputAnswer(std::string("bee"));
    Mouse.DoublePress(TMouseButton::mbLeft, {TShift::ssDouble}, row);
    EXPECT_EQ("a bee c d", Names());
    EXPECT_FALSE(Mouse.DragPending());
    EXPECT_EQ(nullptr, Mouse.CaptureControl());

    Panel->SetAudible(0);
    const std::vector<Bytes> before = Genes(*Panel);
    EXPECT_EQ(0, Press('F'));
    EXPECT_NE(before, Genes(*Panel)) << "F filled the grid";
    Press(vkNext);
    EXPECT_EQ(2, Box->ItemIndex());
}

// A stored gene dragged near the list's top or bottom edge scrolls the list a row at a time while
// the drag stays there, the drop mark following; in the middle nothing scrolls. The drop then
// moves the gene as one undoable step, and the scrolling stops with the drag.
TEST_F(BreederAlbum, DraggingNearAnEdgeScrollsTheList) {
    const std::vector<std::string> names = {"g00", "g01", "g02", "g03", "g04", "g05",
                                            "g06", "g07", "g08", "g09", "g10", "g11"};
    StoreEachAndSave(names);
    const std::string all = Names();
    const int shown = Box->ClientHeight() / Box->ItemHeight();
    ASSERT_LT(shown, Box->RowCount()) << "the list must scroll for this test";
    const int lastTop = Box->RowCount() - shown;
    struct Case {
        const char* what;
        int top;         // the list's first row when the drag starts
        int fromRow;     // the row dragged, among the shown ones
        const char* at;  // where the drag stays: "top" edge, "bottom" edge or "middle"
        int topAfter;
        int gap;  // marked while it stays there, and dropped in
        std::string names;
    };
    const Case cases[] = {
        {"to the bottom", 0, 0, "bottom", lastTop, 12, "g01 g02 g03 g04 g05 g06 g07 g08 g09 g10 g11 g00"},
        {"to the top", lastTop, shown - 1, "top", 0, 0, "g11 g00 g01 g02 g03 g04 g05 g06 g07 g08 g09 g10"},
        {"in the middle", 0, 0, "middle", 0, 3, "g01 g02 g00 g03 g04 g05 g06 g07 g08 g09 g10 g11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeForm();
        Box->SetTopIndex(c.top);
        const std::string at = c.at;
        const TPoint stay = at == "top"      ? TPoint{30, 2}
                            : at == "bottom" ? TPoint{30, Box->ClientHeight() - 3}
                                             : TPoint{30, Box->RowRect(2).Bottom - 4};
        const TRect from = Box->RowRect(c.top + c.fromRow);
        const TPoint start = Box->ClientToScreen({from.Left + 30, (from.Top + from.Bottom) / 2});
        const int timers = Host().RunningTimers();
        Mouse.MouseDown(TMouseButton::mbLeft, {}, start);
        Mouse.MouseMove({}, {start.X + TDragManager::DefaultThreshold + 2, start.Y});
        Mouse.MouseMove({}, Box->ClientToScreen(stay));
        ASSERT_TRUE(Mouse.Dragging());
        // At the very edge, the faster pace.
        Host().AdvanceTime(TListDragScroll::FastInterval);
        const int firstStep = c.topAfter == c.top ? 0 : c.topAfter > c.top ? 1 : -1;
        EXPECT_EQ(c.top + firstStep, Box->TopIndex()) << "a row at a time";
        Host().AdvanceTime(5000);
        EXPECT_EQ(c.topAfter, Box->TopIndex());
        EXPECT_EQ(c.gap, Box->DropGap()) << "the mark follows the rows";
        EXPECT_EQ(timers, Host().RunningTimers()) << "no timer left running at the end of the list";

        const size_t undo = Form->History().UndoCount();
        Mouse.MouseUp(TMouseButton::mbLeft, {}, Box->ClientToScreen(stay));
        EXPECT_EQ(c.names, Names());
        EXPECT_EQ(-1, Box->DropGap());
        EXPECT_EQ(undo + 1, Form->History().UndoCount());
        Press('Z', Ctrl);
        EXPECT_EQ(all, Names());
    }
}

// Leaving the list, or a drag that ends, stops the scrolling at once.
TEST_F(BreederAlbum, ScrollingStopsWhenTheDragLeavesOrEnds) {
    StoreEachAndSave({"g00", "g01", "g02", "g03", "g04", "g05", "g06", "g07", "g08", "g09", "g10", "g11"});
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "left for a worm" : "cancelled");
        MakeForm();
        Box->SetTopIndex(0);
        const int timers = Host().RunningTimers();
        const TPoint start = Box->ClientToScreen({30, Box->ItemHeight() / 2});
        const TPoint edge = Box->ClientToScreen({30, Box->ClientHeight() - 3});
        Mouse.MouseDown(TMouseButton::mbLeft, {}, start);
        Mouse.MouseMove({}, {start.X + TDragManager::DefaultThreshold + 2, start.Y});
        Mouse.MouseMove({}, edge);
        Host().AdvanceTime(TListDragScroll::FastInterval);
        ASSERT_EQ(1, Box->TopIndex());
        if (leave)
            Mouse.MouseMove({}, MiddleOf(*Panel->Worm(0)));
        else
            Mouse.CancelDrag();
        EXPECT_EQ(leave, Mouse.Dragging());
        Host().AdvanceTime(5000);
        EXPECT_EQ(1, Box->TopIndex());
        EXPECT_EQ(-1, Box->DropGap());
        EXPECT_EQ(timers, Host().RunningTimers());
        if (leave) Mouse.CancelDrag();
        EXPECT_EQ("g00 g01 g02 g03 g04 g05 g06 g07 g08 g09 g10 g11", Names());
    }
}

// A stored gene longer than a worm takes (from a gene file made elsewhere) stays in the list and
// is saved whole, but no worm takes it: its pictures are crossed out (a few calls, however long
// it is), and R and a drop on a worm refuse it with the reason, the grid as it was.
TEST_F(BreederAlbum, AGeneTooLongForWormsIsKeptButGivenToNoWorm) {
    std::string longLine = "long = " + std::to_string(MaxWormGeneLength + 1);
    for (int32_t i = 0; i <= MaxWormGeneLength; ++i) longLine += " 7";
    TempFolder::WriteBytes(GeneFile, "2\r\n" + longLine + ";\r\nshort = 3, 1, 2, 3;\r\n");
    MakeForm();
    ASSERT_EQ("long short", Names());
    EXPECT_TRUE(Host().Messages().empty());
    TRecordingCanvas canvas;
    Box->PaintItemPicture(0, canvas);
    EXPECT_FALSE(canvas.Calls().empty());
    EXPECT_LT(canvas.Calls().size(), 20u) << "a picture drawn point by point";

    const auto grid = [this] {
        std::vector<Bytes> genes;
        for (int32_t i = 0; i < Panel->WormCount(); ++i) genes.push_back(GeneBytes(Panel->Worm(i)->Gene()));
        return genes;
    };
    Panel->SetAudible(4);
    const std::vector<Bytes> before = grid();
    const std::string why = "'long' has 100001 bytes: a worm takes at most 100000";
    Press(vkNext);   // picks the first gene
    ASSERT_EQ(0, Box->ItemIndex());
    EXPECT_EQ(MaxWormGeneLength + 1, Form->GenePreview->TooLongGeneSize());
    EXPECT_EQ(nullptr, Form->GenePreview->Gene());
    // The whole line: the caption, or where the column cuts it, its tooltip.
    const std::string picked = Form->PreviewLabel->Hint().empty() ? Form->PreviewLabel->Caption() : Form->PreviewLabel->Hint();
    EXPECT_TRUE(Contains(picked, "too long for a worm")) << picked;
    Press('R');
    EXPECT_TRUE(before == grid()) << "a worm took the gene";
    EXPECT_TRUE(Contains(Status(), why)) << Status();

    Drag(Box->ClientToScreen({10, Box->ItemRect(0).Top + Box->ItemHeight() / 2}), MiddleOf(*Panel->Worm(6)));
    EXPECT_TRUE(before == grid()) << "a worm took the dropped gene";
    EXPECT_EQ(4, Panel->Audible());
    EXPECT_TRUE(Contains(Status(), why)) << Status();

    // A gene within the limit goes to a worm as ever.
    Box->SetItemIndex(1);
    Press('R');
    EXPECT_EQ((Bytes{1, 2, 3}), GeneBytes(Panel->Worm(4)->Gene()));

    Store("fresh");
    Press('S', Ctrl);
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), longLine.substr(0, 7) + "100001, 7, 7, 7")) << "saved whole";
    TGeneCollection saved;
    LoadGenes(saved, GeneFile);
    ASSERT_EQ(3, saved.Count());
    EXPECT_EQ(MaxWormGeneLength + 1, saved.Gene(0)->Size());
}
