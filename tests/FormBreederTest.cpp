#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Breeder/ui/PanelGrid.h"
#include "BreederFixture.h"

namespace {

// Every worm of the panel sits in its cell of the grid with the panel's worm size; the first
// misplaced worm, or -1.
int32_t MisplacedWorm(const TWormPanel& aPanel) {
    const int step = aPanel.Spacing() + aPanel.WormWidth();
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        const TWorm& worm = *aPanel.Worm(i);
        const TRect cell = TRect::FromBounds(aPanel.Spacing() + step * (i % aPanel.ColCount()),
                                             aPanel.Spacing() + step * (i / aPanel.ColCount()), aPanel.WormWidth(),
                                             aPanel.WormHeight());
        if (worm.BoundsRect() != cell || worm.BackColor() != aPanel.BackColor()) return i;
    }
    return -1;
}

}  // namespace

TEST_F(Breeder, TheFormIsReadFromItsDescriptionAndFitsTheGrid) {
    EXPECT_EQ(Form, FApplication->MainForm());
    EXPECT_TRUE(Form->KeyPreview());
    EXPECT_EQ(TFormBorderStyle::bsSizeable, Form->BorderStyle());
    EXPECT_EQ(TWindowState::wsNormal, Form->WindowState());
    EXPECT_EQ("genes.txt - Breeder", Form->Caption());

    ASSERT_NE(nullptr, Panel);
    EXPECT_EQ(3, Panel->RowCount());
    EXPECT_EQ(4, Panel->ColCount());
    EXPECT_EQ(12, Panel->WormCount());
    EXPECT_GE(Panel->Worm(0)->Width(), 120);
    EXPECT_EQ(Panel->Worm(0)->Width(), Panel->Worm(11)->Height());
    ASSERT_NE(nullptr, Box);
    ASSERT_NE(nullptr, Form->ListPanel);
    EXPECT_EQ(Form->ListPanel, Box->Parent());
    EXPECT_EQ(TAlign::alRight, Form->ListPanel->Align());
    EXPECT_GE(Box->Width(), 200);
    EXPECT_LE(Form->ListLabel->BoundsRect().Bottom, Box->Top());
    ASSERT_NE(nullptr, Form->StatusPanel);
    EXPECT_EQ(TAlign::alBottom, Form->StatusPanel->Align());

    // Nothing overlaps, and the window holds the grid, the list and the status lines.
    const TRect grid = Panel->BoundsRect();
    const TRect list = Form->ListPanel->BoundsRect();
    const TRect status = Form->StatusPanel->BoundsRect();
    EXPECT_LE(grid.Right, list.Left);
    EXPECT_LE(grid.Bottom, status.Top);
    EXPECT_LE(list.Bottom, status.Top);
    EXPECT_EQ(Form->ClientHeight(), status.Bottom);
    EXPECT_LE(list.Right, Form->SettingsPanel->Left());
    EXPECT_EQ(Form->ClientWidth(), Form->SettingsPanel->BoundsRect().Right);
    for (const TLabel* label : {Form->StatusLabel, Form->KeysLabel1, Form->KeysLabel2, Form->ListLabel, Form->LineageLabel}) {
        EXPECT_GT(label->Height(), 0);
        EXPECT_LE(Host().TextExtent(label->Font(), label->Caption()).Width, label->Width()) << label->Caption();
    }

    EXPECT_TRUE(Contains(Status(), "Parent: none")) << Status();
    EXPECT_TRUE(Contains(Status(), "Partner: none")) << Status();
    const std::string keys = Form->KeysLabel1->Caption() + " " + Form->KeysLabel2->Caption();
    for (const char* key : {"Arrows: parent", "Shift+arrows: partner", "Enter", "F:", "M:", "O:", "L: lock", "S/W:", "B:",
                            "R:", "PgUp/PgDn", "Ctrl+F", "+/-", "Ctrl+Z", "Ctrl+S", "Ctrl+Shift+S: save as", "Ctrl+O", "Ctrl+E",
                            "Ctrl+Q"})
        EXPECT_TRUE(Contains(keys, key)) << key << " missing in " << keys;
}

// Each case on a fresh form whose worm 0 is audible and worm 5 frozen (of 3 x 4), with two genes
// in the list and the first selected: the marks, grid, genes and selection after one key, and
// whether the key was taken (zeroed, so that the focused control does not hear it as well). A key
// means the same whether the grid or the list has the focus.
TEST_F(Breeder, KeysRunTheirCommands) {
    struct TKeyCase {
        const char* Name = "";
        uint16_t Key = 0;
        TShiftState Shift{};
        int32_t Audible = 0;
        int32_t Frozen = 5;
        int32_t Rows = 3;
        int32_t Cols = 4;
        const char* Changed = "------------";
        int Selected = 0;
        bool Taken = true;
        bool Partner = true;
    };
    const TKeyCase cases[] = {
        {"Right", vkRight, NoShift, 1},
        {"Left", vkLeft, NoShift, 11},
        {"Down", vkDown, NoShift, 4},
        {"Up", vkUp, NoShift, 11},
        {"Shift+Right", vkRight, Shift, 0, 6},
        {"Shift+Left", vkLeft, Shift, 0, 4},
        {"Shift+Down", vkDown, Shift, 0, 9},
        {"Shift+Up", vkUp, Shift, 0, 1},
        // The panel keeps the partner's index on record; the worm no longer carries the mark.
        {"Shift+Escape clears the partner", vkEscape, Shift, 0, 5, 3, 4, "------------", 0, true, false},
        {"Enter mates", vkReturn, NoShift, 0, 5, 3, 4, "-xxxx-xxxxxx"},
        {"F fills", 'F', NoShift, 0, 5, 3, 4, "xxxxx-xxxxxx"},
        {"M mutates", 'M', NoShift, 0, 5, 3, 4, "xxxxx-xxxxxx"},
        {"Shift+M too (Shift with a key of no command of its own)", 'M', Shift, 0, 5, 3, 4, "xxxxx-xxxxxx"},
        {"O morphs", 'O', NoShift, 0, 5, 3, 4, "x-----------"},
        {"R restores the selected gene", 'R', NoShift, 0, 5, 3, 4, "x-----------"},
        // Worms keep their places, so that those after the first row move to other indexes;
        // the partner at row 1, column 1 moves with its worm.
        {"+ adds a column", vkOemPlus, NoShift, 0, 6, 3, 5, "----xxxxxxxxxxx"},
        {"shifted + too", vkOemPlus, Shift, 0, 6, 3, 5, "----xxxxxxxxxxx"},
        {"keypad +", vkAdd, NoShift, 0, 6, 3, 5, "----xxxxxxxxxxx"},
        {"- removes a column", vkOemMinus, NoShift, 0, 4, 3, 3, "---xxxxxx"},
        {"Ctrl++ adds a row", vkOemPlus, Ctrl, 0, 5, 4, 4, "------------xxxx"},
        {"Ctrl+- removes a row", vkOemMinus, Ctrl, 0, 5, 2, 4, "--------"},
        {"Page Down picks the next gene", vkNext, NoShift, 0, 5, 3, 4, "------------", 1},
        {"Page Up stays on the first", vkPrior, NoShift},
        {"B without an answer stores nothing", 'B'},
        {"V shows the parent large, leaving the grid", 'V'},
        {"Shift+V shows it wriggling, leaving the grid", 'V', Shift},
        {"a key without a command", 'A', NoShift, 0, 5, 3, 4, "------------", 0, false},
        {"Alt+F opens the File menu", 'F', Alt},
        {"Alt with a letter no menu has", 'X', Alt, 0, 5, 3, 4, "------------", 0, false},
        {"Ctrl+G", 'G', Ctrl, 0, 5, 3, 4, "------------", 0, false},
        {"Ctrl+F goes to the filter", 'F', Ctrl},
        {"Tab", vkTab, NoShift, 0, 5, 3, 4, "------------", 0, false},
    };
    for (const bool listFocused : {false, true}) {
        for (const TKeyCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << (listFocused ? " (list focused)" : ""));
            MakeForm();
            Panel->SetAudible(0);
            Panel->SetFrozen(5);
            Box->AddGeneItem("stored", GeneOf({1, 2, 3}));
            Box->AddGeneItem("other", GeneOf({4, 5}));
            Box->SetItemIndex(0);
            Form->SetActiveControl(listFocused ? static_cast<TWinControl*>(Box) : nullptr);
            const std::vector<Bytes> before = Genes(*Panel);

            const uint16_t left = Press(c.Key, c.Shift);

            EXPECT_EQ(c.Taken, left == 0);
            EXPECT_EQ(c.Audible, Panel->Audible());
            EXPECT_EQ(c.Frozen, Panel->Frozen());
            EXPECT_TRUE(Panel->Worm(c.Audible)->Audible());
            EXPECT_EQ(c.Partner, Panel->Worm(c.Frozen)->Frozen());
            EXPECT_EQ(c.Rows, Panel->RowCount());
            EXPECT_EQ(c.Cols, Panel->ColCount());
            EXPECT_EQ(-1, MisplacedWorm(*Panel));
            EXPECT_EQ(c.Changed, Changed(before, Genes(*Panel)));
            EXPECT_EQ(c.Selected, Box->ItemIndex());
            EXPECT_EQ(2, Box->Count());
            // Worms are counted from 1 in the status line.
            EXPECT_TRUE(Contains(Status(), "Parent: " + std::to_string(c.Audible + 1) + " ")) << Status();
            EXPECT_TRUE(Contains(Status(), "Partner: " + (c.Partner ? std::to_string(c.Frozen + 1) : "none") + " ")) << Status();
        }
    }
}

// The grid keeps between 1 and its maximum rows and columns.
TEST_F(Breeder, GridSizeKeysStopAtTheLimits) {
    for (int i = 0; i < 20; ++i) Press(vkOemPlus);
    for (int i = 0; i < 20; ++i) Press(vkOemPlus, Ctrl);
    EXPECT_EQ(TFormBreeder::MaxRows, Panel->RowCount());
    EXPECT_EQ(TFormBreeder::MaxColumns, Panel->ColCount());
    EXPECT_GE(Form->ClientWidth(), Panel->Width() + Form->ListPanel->Width());
    EXPECT_GE(Form->ClientHeight(), Panel->Height() + Form->StatusPanel->Height());
    for (int i = 0; i < 20; ++i) Press(vkOemMinus);
    for (int i = 0; i < 20; ++i) Press(vkOemMinus, Ctrl);
    EXPECT_EQ(1, Panel->RowCount());
    EXPECT_EQ(1, Panel->ColCount());
    EXPECT_EQ(1, Panel->WormCount());
}

// Steps made by keys undo and redo with the marks they were made with; a new step after undo
// drops the redo steps; a step that changes nothing is not kept.
TEST_F(Breeder, KeyStepsUndoAndRedoWithTheirMarks) {
    Panel->SetAudible(0);
    Panel->SetFrozen(5);
    const std::vector<Bytes> start = Genes(*Panel);
    Press(vkReturn);
    const std::vector<Bytes> mated = Genes(*Panel);
    Press(vkRight);
    Press(vkLeft, Shift);
    Press('F');
    const std::vector<Bytes> filled = Genes(*Panel);
    EXPECT_EQ(2u, Form->History().UndoCount());

    Press('Z', Ctrl);
    EXPECT_EQ(mated, Genes(*Panel));
    EXPECT_EQ(1, Panel->Audible()) << "the marks of the moment before the fill";
    EXPECT_EQ(4, Panel->Frozen());
    Press('Z', Ctrl);
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(0, Panel->Audible());
    EXPECT_EQ(5, Panel->Frozen());
    EXPECT_TRUE(Panel->Worm(0)->Audible());
    EXPECT_FALSE(Panel->Worm(1)->Audible());
    EXPECT_TRUE(Contains(Status(), "Undo: 0   Redo: 2")) << Status();
    Press('Z', Ctrl);
    EXPECT_TRUE(Contains(Status(), "Nothing to undo")) << Status();

    Press('Y', Ctrl);
    EXPECT_EQ(mated, Genes(*Panel));
    Press('Z', CtrlShift);
    EXPECT_EQ(filled, Genes(*Panel));
    EXPECT_EQ(1, Panel->Audible());

    Press('Z', Ctrl);
    Press('M');
    EXPECT_EQ(0u, Form->History().RedoCount());
    Press('Y', Ctrl);
    EXPECT_TRUE(Contains(Status(), "Nothing to redo")) << Status();

    // Without marks neither mating nor morphing has anything to act on: no step is kept.
    MakeForm();
    Press(vkReturn);
    EXPECT_TRUE(Contains(Status(), "mark a parent first")) << Status();
    Panel->SetAudible(2);
    Press('O');
    EXPECT_TRUE(Contains(Status(), "mark a parent and a partner first")) << Status();
    EXPECT_EQ(0u, Form->History().UndoCount());
}

// Shrinking the grid is a step: undoing it brings the removed worms back with their genes and
// marks; growing it adds random worms and is undone the same way.
TEST_F(Breeder, GridSizeChangesUndo) {
    Panel->SetFrozen(11);
    Panel->SetAudible(7);
    const std::vector<Bytes> start = Genes(*Panel);
    Press(vkOemMinus);
    EXPECT_EQ(9, Panel->WormCount());
    // The marked worms' column went: the marks move to the nearest worms, in the last column.
    EXPECT_EQ(8, Panel->Frozen());
    EXPECT_EQ(5, Panel->Audible());
    EXPECT_TRUE(Panel->Worm(8)->Frozen());
    EXPECT_TRUE(Contains(Status(), "Partner: 9 ")) << Status();
    Press('Z', Ctrl);
    EXPECT_EQ(12, Panel->WormCount());
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(Panel->Worm(11), Panel->FrozenWorm());
    EXPECT_TRUE(Panel->Worm(11)->Frozen());
    EXPECT_EQ(7, Panel->Audible());

    Press(vkOemPlus, Ctrl);
    EXPECT_EQ(16, Panel->WormCount());
    Press('Z', Ctrl);
    EXPECT_EQ(start, Genes(*Panel));
    Press('Y', Ctrl);
    EXPECT_EQ(4, Panel->RowCount());
    Press(vkOemMinus, Ctrl);
    Press(vkOemMinus);
    Press('Z', Ctrl);
    Press('Z', Ctrl);
    EXPECT_EQ(16, Panel->WormCount());
    EXPECT_EQ(-1, MisplacedWorm(*Panel));
}

// A worm dragged onto a worm breeds the grid: the worm dropped on is the parent, the dragged one
// the partner (its gene kept, and mated with), every other worm their offspring. That is one
// step, undone with the marks from before the press. A plain click is no step. Worms added by
// growing the grid are watched too, and so is a gene dragged out of the list.
TEST_F(Breeder, MouseStepsAreKeptForUndo) {
    Panel->SetAudible(2);
    Panel->SetFrozen(3);
    const std::vector<Bytes> start = Genes(*Panel);

    Mouse.MouseDown(TMouseButton::mbLeft, {}, MiddleOf(*Panel->Worm(9)));
    Mouse.MouseUp(TMouseButton::mbLeft, {}, MiddleOf(*Panel->Worm(9)));
    EXPECT_EQ(9, Panel->Audible());
    EXPECT_EQ(0u, Form->History().UndoCount());

    Drag(MiddleOf(*Panel->Worm(0)), MiddleOf(*Panel->Worm(6)));
    EXPECT_EQ(6, Panel->Audible());
    EXPECT_EQ(0, Panel->Frozen());
    EXPECT_TRUE(Panel->Worm(0)->Frozen());
    EXPECT_EQ("-xxxxx-xxxxx", Changed(start, Genes(*Panel))) << "the partner marked before is bred, the dragged worm kept";
    const TLineage::TGeneration& bred = Form->Lineage().Generation(Form->Lineage().Current());
    EXPECT_EQ(6, bred.Parent);
    EXPECT_EQ(0, bred.Partner) << "the dragged worm is the mating's partner";
    EXPECT_EQ(1u, Form->History().UndoCount());
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 7 and partner 1, the worm dropped on it")) << Status();

    Press('Z', Ctrl);
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(9, Panel->Audible()) << "the mark from before the drag's press";
    EXPECT_EQ(3, Panel->Frozen());

    Press(vkOemPlus);
    const std::vector<Bytes> grown = Genes(*Panel);
    Drag(MiddleOf(*Panel->Worm(1)), MiddleOf(*Panel->Worm(14)));
    EXPECT_EQ(14, Panel->Audible());
    EXPECT_EQ(2u, Form->History().UndoCount());
    Press('Z', Ctrl);
    EXPECT_EQ(grown, Genes(*Panel));

    Box->AddGeneItem("stored", GeneOf({9, 8, 7, 6}));
    Drag(Box->ClientToScreen({10, Box->ItemRect(0).Top + Box->ItemHeight() / 2}), MiddleOf(*Panel->Worm(4)));
    EXPECT_EQ((Bytes{9, 8, 7, 6}), GeneBytes(Panel->Worm(4)->Gene()));
    EXPECT_EQ(4, Panel->Audible());
    EXPECT_TRUE(Contains(Status(), "Gave worm 5 a stored gene")) << Status();
    Press('Z', Ctrl);
    EXPECT_EQ(grown, Genes(*Panel));
    EXPECT_EQ(11, Panel->Audible()) << "as the undone drag from worm 1 left it: worm 9 moved to 11 with its column";
}

// A worm dropped on the list is stored under the name asked for (asked again while it is not
// one word); B stores the audible worm the same way; R gives the gene picked in the list back to
// the audible worm, as an undoable step.
TEST_F(Breeder, GenesAreStoredAndRestoredThroughTheList) {
    // Names the file would not give back as they are: two words, and characters its code page
    // lacks (日本), which it would write as "??".
    Host().QueueInputAnswer(std::string("two words"));
    Host().QueueInputAnswer(std::string("\xE6\x97\xA5\xE6\x9C\xAC"));
    Host().QueueInputAnswer(std::string("rex"));
    Drag(MiddleOf(*Panel->Worm(3)), MiddleOf(*Box));
    ASSERT_EQ(1, Box->Count());
    EXPECT_EQ("rex", Box->Items().Strings(0));
    EXPECT_EQ(GeneBytes(Panel->Worm(3)->Gene()), GeneBytes(Box->GeneAt(0)));
    EXPECT_EQ(3u, Host().Questions().size());
    ASSERT_EQ(2u, Host().Messages().size());
    EXPECT_TRUE(Contains(Host().Messages()[0], "'two words'")) << Host().Messages()[0];
    EXPECT_TRUE(Contains(Host().Messages()[1], "cannot hold \xE6\x97\xA5 \xE6\x9C\xAC")) << Host().Messages()[1];
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ("*genes.txt - Breeder", Form->Caption());
    EXPECT_EQ(1u, Form->History().UndoCount()) << "storing is a step";

    Drag(MiddleOf(*Panel->Worm(5)), MiddleOf(*Box));
    EXPECT_EQ(1, Box->Count()) << "a cancelled name stores nothing";

    Press('B');
    EXPECT_EQ(1, Box->Count()) << "B stores the audible worm: worm 5 since the drag";
    Host().QueueInputAnswer(std::string("spot"));
    Press('B');
    ASSERT_EQ(2, Box->Count());
    EXPECT_EQ("spot", Box->Items().Strings(1));
    EXPECT_EQ(1, Box->ItemIndex());
    EXPECT_EQ(GeneBytes(Panel->Worm(5)->Gene()), GeneBytes(Box->GeneAt(1)));

    Panel->SetAudible(8);
    const std::vector<Bytes> before = Genes(*Panel);
    Press(vkPrior);
    EXPECT_EQ(0, Box->ItemIndex());
    Press('R');
    EXPECT_EQ(GeneBytes(Box->GeneAt(0)), GeneBytes(Panel->Worm(8)->Gene()));
    EXPECT_EQ("--------x---", Changed(before, Genes(*Panel)));
    Press('Z', Ctrl);
    EXPECT_EQ(before, Genes(*Panel));
}

// Storing a gene is a step like a grid step: undone, the list is as it was and counts as
// saved again when it was; redone, it comes back. A name already in the list asks whether to
// replace that gene (undone, the old gene returns) or to choose another name.
TEST_F(Breeder, StoringAGeneIsAnUndoableStepAndANameIsNotTakenTwiceUnasked) {
    Panel->SetAudible(1);
    Store("rex");
    const Bytes first = GeneBytes(Panel->Worm(1)->Gene());
    EXPECT_EQ("rex", Names());
    EXPECT_EQ("*genes.txt - Breeder", Form->Caption());
    Press('Z', Ctrl);
    EXPECT_EQ("", Names());
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ("genes.txt - Breeder", Form->Caption());
    EXPECT_TRUE(Contains(Status(), "Undone: Stored worm 2 as 'rex'")) << Status();
    Press('Y', Ctrl);
    EXPECT_EQ("rex", Names());
    EXPECT_EQ(first, GeneBytes(Box->GeneAt(0)));
    EXPECT_TRUE(Form->Modified());

    Press('S', Ctrl);
    EXPECT_FALSE(Form->Modified());
    Press('Z', Ctrl);
    EXPECT_TRUE(Form->Modified()) << "the list no longer matches the file";
    Press('Y', Ctrl);
    EXPECT_FALSE(Form->Modified()) << "it matches again";

    // The same name for worm 2: No asks again (here: "spot"), Yes replaces the gene.
    Panel->SetAudible(2);
    Host().QueueInputAnswer(std::string("rex"));
    Host().QueueConfirmAnswer(false);
    Host().QueueInputAnswer(std::string("spot"));
    Press('B');
    EXPECT_EQ("rex spot", Names());
    EXPECT_TRUE(Contains(Host().Questions()[Host().Questions().size() - 2], "'rex' is already in the list"));
    Host().QueueInputAnswer(std::string("rex"));
    Host().QueueConfirmAnswer(true);
    Press('B');
    EXPECT_EQ("rex spot", Names());
    EXPECT_EQ(GeneBytes(Panel->Worm(2)->Gene()), GeneBytes(Box->GeneAt(0)));
    Press('Z', Ctrl);
    EXPECT_EQ("rex spot", Names());
    EXPECT_EQ(first, GeneBytes(Box->GeneAt(0))) << "the replaced gene is back";

    // A worm dropped on the list is stored the same way, as a step.
    const size_t steps = Form->History().UndoCount();
    Host().QueueInputAnswer(std::string("dropped"));
    Drag(MiddleOf(*Panel->Worm(7)), MiddleOf(*Box));
    EXPECT_EQ("rex spot dropped", Names());
    EXPECT_EQ(steps + 1, Form->History().UndoCount());
    Press('Z', Ctrl);
    EXPECT_EQ("rex spot", Names());
}

// Delete and F2 delete and rename the selected gene, with the list focused or not, as steps that
// undo and redo like any other and count as changes of the list. A new name is checked as a
// stored one is; a name in use by another gene is refused, and the question comes again.
TEST_F(Breeder, DeletingAndRenamingAGeneAreUndoableSteps) {
    for (const bool listFocused : {false, true}) {
        SCOPED_TRACE(listFocused ? "list focused" : "grid focused");
        MakeForm();
        Form->SetActiveControl(listFocused ? static_cast<TWinControl*>(Box) : nullptr);
        for (const char* name : {"a", "b", "c"}) Store(name);
        Press('S', Ctrl);
        const Bytes second = GeneBytes(Box->GeneAt(1));

        Box->SetItemIndex(-1);
        Press(vkDelete);
        Press(vkF1 + 1);
        EXPECT_EQ("a b c", Names()) << "nothing selected: nothing to delete or rename";
        EXPECT_TRUE(Contains(Status(), "Rename: pick a gene")) << Status();

        Box->SetItemIndex(1);
        EXPECT_EQ(0, Press(vkDelete));
        EXPECT_EQ("a c", Names());
        EXPECT_EQ(1, Box->ItemIndex());
        EXPECT_TRUE(Form->Modified());
        EXPECT_TRUE(Contains(Status(), "Deleted 'b'")) << Status();
        Press('Z', Ctrl);
        EXPECT_EQ("a b c", Names());
        EXPECT_EQ(second, GeneBytes(Box->GeneAt(1)));
        EXPECT_FALSE(Form->Modified());
        Press('Y', Ctrl);
        EXPECT_EQ("a c", Names());
        Press('Z', Ctrl);

        // Renaming: "c" is taken (refused, asked again), "x y" is no name (refused), "bee" is.
        Box->SetItemIndex(1);
        const size_t messages = Host().Messages().size();
        for (const char* answer : {"c", "x y", "bee"}) Host().QueueInputAnswer(std::string(answer));
        EXPECT_EQ(0, Press(vkF1 + 1));
        EXPECT_EQ("a bee c", Names());
        ASSERT_EQ(messages + 2, Host().Messages().size());
        EXPECT_TRUE(Contains(Host().Messages()[messages], "'c' is already in the list")) << Host().Messages()[messages];
        EXPECT_TRUE(Contains(Host().Questions().back(), "Rename gene")) << Host().Questions().back();
        EXPECT_EQ(second, GeneBytes(Box->GeneAt(1)));
        EXPECT_TRUE(Form->Modified());
        Press('Z', Ctrl);
        EXPECT_EQ("a b c", Names());
        EXPECT_FALSE(Form->Modified());
        Press('Y', Ctrl);
        EXPECT_EQ("a bee c", Names());

        // Cancelled, or the same name: no step.
        const size_t steps = Form->History().UndoCount();
        Press(vkF1 + 1);
        Host().QueueInputAnswer(std::string("bee"));
        Press(vkF1 + 1);
        EXPECT_EQ(steps, Form->History().UndoCount());
        EXPECT_EQ("a bee c", Names());
    }
}

// Without a partner, Enter breeds from the parent alone: every other worm becomes a copy of it
// changed by the settings' breeding (shape steps at first), and the status line says so; a worm dropped on a worm always mates, with the dragged
// worm. With a partner Enter mates. Mutating and filling say whether a frozen worm was kept.
TEST_F(Breeder, BreedingWithoutAPartnerMakesMutatedCopiesAndSaysSo) {
    // A known grid and known draws: a child that happens to come out as its parent or its old
    // gene would make the test's outcome depend on the clock.
    RandSeed(5);
    Press('F');
    Panel->SetAudible(3);
    const std::vector<Bytes> before = Genes(*Panel);
    Press(vkReturn);
    const std::vector<Bytes> bred = Genes(*Panel);
    EXPECT_EQ("xxx-xxxxxxxx", Changed(before, bred));
    for (size_t i = 0; i < bred.size(); ++i) {
        if (i != 3) {
            EXPECT_NE(bred[3], bred[i]) << "worm " << i << " is an exact copy";
        }
    }
    EXPECT_TRUE(Contains(Status(), "Bred the grid from parent 4 alone: copies changed by shape steps")) << Status();
    Press('Z', Ctrl);
    EXPECT_EQ(before, Genes(*Panel));

    Press('M');
    EXPECT_TRUE(Contains(Status(), "Mutated the grid")) << Status();
    Press('F');
    EXPECT_TRUE(Contains(Status(), "Filled the grid at random")) << Status();

    const std::vector<Bytes> beforeDrag = Genes(*Panel);
    Drag(MiddleOf(*Panel->Worm(0)), MiddleOf(*Panel->Worm(5)));
    const std::vector<Bytes> dragged = Genes(*Panel);
    EXPECT_EQ(5, Panel->Audible());
    EXPECT_EQ("-xxxx-xxxxxx", Changed(beforeDrag, dragged)) << "parent and dragged partner kept";
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 6 and partner 1, the worm dropped on it")) << Status();
    Press('Z', Ctrl);
    EXPECT_EQ(beforeDrag, Genes(*Panel)) << "the drop and its mating are one step";
    EXPECT_EQ(-1, PartnerIndex(*Panel)) << "undone with the marks from before the press: no partner";

    // Locked worms are spared by breeding from one parent, by key and by a drop.
    Form->Locks().Toggle(1);
    for (const bool byDrop : {false, true}) {
        const std::vector<Bytes> unlocked = Genes(*Panel);
        if (byDrop)
            Drag(MiddleOf(*Panel->Worm(0)), MiddleOf(*Panel->Worm(3)));
        else
            Press(vkReturn);
        EXPECT_EQ(unlocked[1], Genes(*Panel)[1]) << (byDrop ? "a drop" : "Enter") << " changed the locked worm";
        EXPECT_TRUE(Contains(Status(), byDrop ? "(the partner and 1 locked worm kept)" : "alone: copies changed by shape steps (1 locked worm kept)"))
            << Status();
    }
    Form->Locks().Toggle(1);

    Panel->SetFrozen(7);
    Press(vkReturn);
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 4 and partner 8")) << Status();
    Press('M');
    EXPECT_TRUE(Contains(Status(), "(the partner kept)")) << Status();
}
