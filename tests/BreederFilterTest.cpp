#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BreederFixture.h"

namespace {

// The album with six genes, three of them named with "ant" in some case.
class BreederFilter : public Breeder {
protected:
    static constexpr const char* Six = "ant Bee anteater cat Plant dog";

    void StoreSix() { StoreEachAndSave({"ant", "Bee", "anteater", "cat", "Plant", "dog"}); }
    // Ctrl+Z brings back the six genes as they were stored (aSaved), Ctrl+Y the names aNames.
    void ExpectUndoneAndRedone(const std::string& aNames, const std::vector<Bytes>& aSaved) {
        Press('Z', Ctrl);
        EXPECT_EQ(Six, Names());
        EXPECT_EQ(aSaved, GenesInList());
        Press('Y', Ctrl);
        EXPECT_EQ(aNames, Names());
    }
    // The names the list shows, joined by spaces.
    std::string Shown() const {
        std::string names;
        for (int row = 0; row < Box->RowCount(); ++row) names += (row > 0 ? " " : "") + Box->Items().Strings(Box->ItemOfRow(row));
        return names;
    }
};

}  // namespace

// While the message about a file that is no gene file is shown, the emptied list's heading
// counts no genes of the list before it.
TEST_F(BreederFilter, TheHeadingOfAnEmptiedListCountsNothing) {
    StoreSix();
    Press('F', Ctrl);
    Type("ant");
    ASSERT_TRUE(Contains(Form->ListLabel->Caption(), "3 of 6 shown")) << Form->ListLabel->Caption();
    const std::string picture = Folder.File("picture.png");
    {
        std::ofstream file(picture, std::ios::binary);
        file << "\x89PNG\r\n\x1a\n not genes";
    }
    Form->OpenGeneFile(picture);
    ASSERT_FALSE(Host().ListHeadingsAtMessages.empty());
    EXPECT_TRUE(Contains(Host().Messages().back(), "is not a gene file")) << Host().Messages().back();
    EXPECT_EQ(" Stored genes: drop a worm here", Host().ListHeadingsAtMessages.back());
    EXPECT_EQ(" Stored genes: drop a worm here", Form->ListLabel->Caption());
}

// Ctrl+F takes the keys to the box; what is typed there filters the album as it is typed and
// commands nothing, whatever letter it is; Escape clears the filter and, in an empty box, goes
// back to the grid, as Enter does (keeping the filter), after which the letters command again.
TEST_F(BreederFilter, TypingFiltersLiveAndCommandsNothing) {
    StoreSix();
    const std::vector<Bytes> grid = Genes(*Panel);
    const size_t undo = Form->History().UndoCount();
    const size_t questions = Host().Questions().size();
    // The box lies between the list's heading and the list.
    EXPECT_LE(Form->ListLabel->BoundsRect().Bottom, Form->FilterEdit->Top());
    EXPECT_LE(Form->FilterEdit->BoundsRect().Bottom, Box->Top());
    EXPECT_EQ(Box->Width(), Form->FilterEdit->Width());
    EXPECT_EQ(0, Press('F', Ctrl));
    ASSERT_EQ(Form->FilterEdit, Form->ActiveControl());

    Type("FMOLSWBR");  // fill, mutate, morph, lock, stronger, weaker, store, restore on the grid
    EXPECT_EQ("FMOLSWBR", Form->FilterEdit->Text());
    EXPECT_EQ(grid, Genes(*Panel));
    EXPECT_EQ(undo, Form->History().UndoCount());
    EXPECT_EQ(questions, Host().Questions().size()) << "B asked no name";
    EXPECT_TRUE(Form->Locks().Locked().empty());
    EXPECT_EQ("", Shown());
    EXPECT_TRUE(Contains(Status(), "No stored gene's name contains 'FMOLSWBR'")) << Status();

    for (int i = 0; i < 8; ++i) EXPECT_EQ(0, Press(vkBack));
    EXPECT_EQ(Six, Shown());
    struct Step {
        std::string typed;
        std::string shown;
        std::string heading;
    };
    const Step steps[] = {
        {"a", "ant anteater cat Plant", " Stored genes: 4 of 6 shown"},
        {"N", "ant anteater Plant", " Stored genes: 3 of 6 shown"},
        {"t", "ant anteater Plant", " Stored genes: 3 of 6 shown"},
        {"e", "anteater", " Stored genes: 1 of 6 shown"},
    };
    for (const Step& step : steps) {
        Type(step.typed);
        SCOPED_TRACE("typed " + Form->FilterEdit->Text());
        EXPECT_EQ(step.shown, Shown());
        EXPECT_EQ(step.heading, Form->ListLabel->Caption());
    }
    // Delete and the arrows edit the text; they delete no gene and move no mark.
    const int32_t parent = Panel->Audible();
    Press(vkLeft);
    Press(vkDelete);
    EXPECT_EQ("aNt", Form->FilterEdit->Text());
    EXPECT_EQ(6, Box->Count());
    EXPECT_EQ(parent, Panel->Audible());

    Press(vkEscape);
    EXPECT_EQ("", Form->FilterEdit->Text());
    EXPECT_EQ(Six, Shown());
    EXPECT_EQ(Form->FilterEdit, Form->ActiveControl());
    Press(vkEscape);
    EXPECT_EQ(nullptr, Form->ActiveControl());

    Press('F', Ctrl);
    Type("ant");
    EXPECT_EQ(0, Press(vkReturn));
    EXPECT_EQ(nullptr, Form->ActiveControl());
    EXPECT_EQ(grid, Genes(*Panel)) << "Enter in the box mated nothing";
    EXPECT_EQ("ant anteater Plant", Shown()) << "the filter stays";
    Press('F');
    EXPECT_NE(grid, Genes(*Panel)) << "F fills the grid again";

    // A click on a worm gives the keys back to the grid too.
    Press('F', Ctrl);
    const TPoint worm = MiddleOf(*Panel->Worm(3));
    Mouse.MouseDown(TMouseButton::mbLeft, {}, worm);
    Mouse.MouseUp(TMouseButton::mbLeft, {}, worm);
    EXPECT_EQ(nullptr, Form->ActiveControl());
    EXPECT_EQ(3, Panel->Audible());
}

// The album's steps under the filter "ant" act on the genes the list shows: the picked gene
// when it is shown (never a hidden one), a move passes the shown gene next to it, a deleted
// gene's row goes to the gene shown after it, and the hidden genes keep their order. Undo
// brings the album back, redo does the step again.
TEST_F(BreederFilter, AlbumStepsActOnTheShownGenes) {
    StoreSix();
    struct Case {
        const char* what;
        int picked;  // an index of the whole album, -1 for none
        uint16_t key;
        TShiftState shift;
        std::optional<std::string> answer;  // a name asked for
        std::string names;                  // the whole album afterwards
        int selected;
        const char* status;
    };
    const Case cases[] = {
        {"Ctrl+Up passes the shown gene above", 2, vkUp, Ctrl, {}, "anteater ant Bee cat Plant dog", 0, "Moved 'anteater' up to place 1"},
        {"Ctrl+Down passes the shown gene below", 2, vkDown, Ctrl, {}, "ant Bee cat Plant anteater dog", 4,
         "Moved 'anteater' down to place 5"},
        {"Ctrl+Down from the last one shown", 4, vkDown, Ctrl, {}, Six, 4, "'Plant' is last in the list already"},
        {"Ctrl+Up from the first one shown", 0, vkUp, Ctrl, {}, Six, 0, "'ant' is first in the list already"},
        {"Ctrl+Up on a hidden gene", 1, vkUp, Ctrl, {}, Six, 1, "Move: pick a gene"},
        {"Delete picks the gene shown next", 2, vkDelete, NoShift, {}, "ant Bee cat Plant dog", 3, "Deleted 'anteater'"},
        {"Delete of the last one shown", 4, vkDelete, NoShift, {}, "ant Bee anteater cat dog", 2, "Deleted 'Plant'"},
        {"Delete of a hidden gene", 3, vkDelete, NoShift, {}, Six, 3, "Delete: pick a gene"},
        {"F2 renames the shown gene", 0, vkF1 + 1, NoShift, "emu", "emu Bee anteater cat Plant dog", 0,
         "Renamed 'ant' to 'emu' (the filter 'ant' hides it)"},
        {"F2 on a hidden gene", 5, vkF1 + 1, NoShift, {}, Six, 5, "Rename: pick a gene"},
        {"Ctrl+D copies below the original", 2, 'D', Ctrl, "pants", "ant Bee anteater pants cat Plant dog", 3,
         "Duplicated 'anteater' as 'pants'"},
        {"Ctrl+D of a name the filter hides", 0, 'D', Ctrl, "copy", "ant copy Bee anteater cat Plant dog", 1,
         "Duplicated 'ant' as 'copy' (the filter 'ant' hides it)"},
        {"B stores at the end", -1, 'B', NoShift, "gnat", "ant Bee anteater cat Plant dog gnat", 6, "as 'gnat'"},
        {"Page Down from none picks the first shown", -1, vkNext, NoShift, {}, Six, 0, "Picked 'ant'"},
        {"Page Down passes the hidden genes", 0, vkNext, NoShift, {}, Six, 2, "Picked 'anteater'"},
        {"Page Up from a hidden gene picks the last shown", 5, vkPrior, NoShift, {}, Six, 4, "Picked 'Plant'"},
    };
    const std::vector<Bytes> saved = GenesInList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeForm();
        Press('F', Ctrl);
        Type("ant");
        Press(vkReturn);
        Panel->SetAudible(0);
        Box->SetItemIndex(c.picked);
        if (c.answer) Host().QueueInputAnswer(*c.answer);
        const size_t undo = Form->History().UndoCount();
        const size_t questions = Host().Questions().size();
        EXPECT_EQ(0, Press(c.key, c.shift));
        EXPECT_EQ(questions + (c.answer ? 1 : 0), Host().Questions().size()) << "a name is asked only when one is needed";
        EXPECT_EQ(c.names, Names());
        EXPECT_EQ(c.selected, Box->ItemIndex());
        EXPECT_TRUE(Contains(Status(), c.status)) << Status();
        if (c.names == Six) {
            EXPECT_EQ(undo, Form->History().UndoCount()) << "no step";
            continue;
        }
        ExpectUndoneAndRedone(c.names, saved);
    }
}

// The gene file holds every gene in the album's order, whatever the filter shows.
TEST_F(BreederFilter, SavingUnderAFilterWritesTheWholeAlbum) {
    StoreSix();
    const std::vector<Bytes> saved = GenesInList();
    Press('F', Ctrl);
    Type("ant");
    Press(vkReturn);
    Box->SetItemIndex(4);
    Press(vkUp, Ctrl);
    Press('S', Ctrl);
    EXPECT_FALSE(Form->Modified());
    MakeForm();
    EXPECT_EQ("ant Bee Plant anteater cat dog", Names());
    EXPECT_EQ(saved[4], GeneBytes(Box->GeneAt(2)));
    EXPECT_EQ(saved[3], GeneBytes(Box->GeneAt(4)));
}

// A stored gene dragged within the list goes to the gap it is dropped in, as one undoable step
// (the step Ctrl+Up and Ctrl+Down make); dropped beside itself it stays, without a step. Under a
// filter the gaps are those between the genes shown, and the gene lands between those genes.
TEST_F(BreederFilter, DraggingAGeneWithinTheListMovesIt) {
    StoreSix();
    const std::vector<Bytes> saved = GenesInList();
    struct Case {
        const char* what;
        const char* filter;
        int fromRow;
        int gap;  // the gap between shown rows it is dropped in
        std::string names;
    };
    const Case cases[] = {
        {"to the top", "", 3, 0, "cat ant Bee anteater Plant dog"},
        {"to the bottom", "", 0, 6, "Bee anteater cat Plant dog ant"},
        {"down to the middle", "", 1, 4, "ant anteater cat Bee Plant dog"},
        {"up to the middle", "", 5, 2, "ant Bee dog anteater cat Plant"},
        {"onto its own upper half", "", 2, 2, Six},
        {"onto its own lower half", "", 2, 3, Six},
        {"up between shown genes", "ant", 2, 1, "ant Bee Plant anteater cat dog"},
        {"down below the last shown", "ant", 0, 3, "Bee anteater cat Plant ant dog"},
        {"beside itself, hidden genes after it", "ant", 0, 1, Six},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeForm();
        // Tall enough for the list to show every row.
        Form->SetClientHeight(Form->ClientHeight() + 300);
        ASSERT_GE(Box->ClientHeight(), 6 * Box->ItemHeight());
        Box->SetFilter(c.filter);
        const int lastRow = Box->RowCount() - 1;
        // The upper half of the row below the gap, or the lower half of the last row.
        const TRect target = Box->RowRect(std::min(c.gap, lastRow));
        const TPoint drop = Box->ClientToScreen({target.Left + 30, c.gap > lastRow ? target.Bottom - 4 : target.Top + 4});
        const TRect from = Box->RowRect(c.fromRow);
        const size_t undo = Form->History().UndoCount();
        const std::vector<Bytes> grid = Genes(*Panel);
        Drag(Box->ClientToScreen({from.Left + 30, (from.Top + from.Bottom) / 2}), drop);
        EXPECT_EQ(c.names, Names());
        EXPECT_EQ(-1, Box->DropGap()) << "the mark goes with the drop";
        EXPECT_EQ(grid, Genes(*Panel)) << "no worm changed";
        if (c.names == Six) {
            EXPECT_EQ(undo, Form->History().UndoCount()) << "no step";
            continue;
        }
        EXPECT_EQ(undo + 1, Form->History().UndoCount());
        EXPECT_TRUE(Contains(Status(), "Moved '")) << Status();
        ExpectUndoneAndRedone(c.names, saved);
    }
}

// While a stored gene is dragged over the list, the gap it would go to is marked; a gene
// dragged from the list onto a worm still gives the worm that gene.
TEST_F(BreederFilter, TheDropGapIsMarkedAndGenesStillGoToWorms) {
    StoreSix();
    Form->SetClientHeight(Form->ClientHeight() + 300);
    Box->SetTopIndex(0);
    const TRect first = Box->RowRect(0);
    const TPoint start = Box->ClientToScreen({first.Left + 30, first.Top + 20});
    Mouse.MouseDown(TMouseButton::mbLeft, {}, start);
    Mouse.MouseMove({}, {start.X, start.Y + TDragManager::DefaultThreshold + 2});
    ASSERT_TRUE(Mouse.Dragging());
    const TRect third = Box->RowRect(3);
    Mouse.MouseMove({}, Box->ClientToScreen({third.Left + 30, third.Bottom - 4}));
    EXPECT_EQ(4, Box->DropGap());
    Mouse.MouseMove({}, MiddleOf(*Panel->Worm(7)));
    EXPECT_EQ(-1, Box->DropGap()) << "left the list";
    Mouse.MouseUp(TMouseButton::mbLeft, {}, MiddleOf(*Panel->Worm(7)));
    EXPECT_EQ(Six, Names());
    EXPECT_EQ(GenesInList()[0], GeneBytes(Panel->Worm(7)->Gene()));
}
