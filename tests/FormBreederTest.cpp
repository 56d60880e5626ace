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

#include "Breeder/FormBreeder.h"
#include "Breeder/WormPicture.h"
#include "HeadlessHostScope.h"
#include "TempFolder.h"
#include "tests/GeneBytes.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/Keys.h"
#include "Ui/forms/PropertyTable.h"
#include "Worms/WormsUnit.h"

namespace {

const TShiftState NoShift;
const TShiftState Shift{TShift::ssShift};
const TShiftState Ctrl{TShift::ssCtrl};
const TShiftState CtrlShift{TShift::ssCtrl, TShift::ssShift};
const TShiftState Alt{TShift::ssAlt};

std::vector<Bytes> Genes(const TWormPanel& aPanel) {
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytes(aPanel.Worm(i)->Gene()));
    return genes;
}

// Which worms differ between two sets of genes: "x" for a changed worm, "-" for a kept one.
std::string Changed(const std::vector<Bytes>& aBefore, const std::vector<Bytes>& anAfter) {
    std::string pattern;
    for (size_t i = 0; i < anAfter.size(); ++i) pattern += i < aBefore.size() && aBefore[i] == anAfter[i] ? '-' : 'x';
    return pattern;
}

bool Contains(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }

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

// The breeding program's form on a headless 1920 x 1080 screen, its gene file in a temporary
// folder (not there yet), and a drag manager for the mouse.
class Breeder : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        if (FindPropertyTable("TFormBreeder") == nullptr) RegisterFormBreeder();
    }

    Breeder() { MakeForm(); }

    // A fresh application and form reading aFileName (default: genes.txt in the folder).
    void MakeForm(const std::string& aFileName = "") {
        FApplication.reset();
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(Form);
        Panel = Form->WormPanel;
        Box = Form->GeneBox;
        Form->OpenGeneFile(aFileName.empty() ? GeneFile : aFileName);
        Form->Show();
    }

    THeadlessHost& Host() { return FHost.Host(); }

    // Presses a key on the form; the key as the form left it for the focused control.
    uint16_t Press(uint16_t aKey, TShiftState aShift = {}) {
        Form->KeyDown(aKey, aShift);
        return aKey;
    }

    static TPoint MiddleOf(const TControl& aControl) {
        return aControl.ClientToScreen({aControl.Width() / 2, aControl.Height() / 2});
    }

    // A left press at aFrom, a move past the drag threshold, on to aTo and a release there.
    void Drag(TPoint aFrom, TPoint aTo) {
        Mouse.MouseDown(TMouseButton::mbLeft, {}, aFrom);
        Mouse.MouseMove({}, {aFrom.X + TDragManager::DefaultThreshold + 2, aFrom.Y});
        Mouse.MouseMove({}, aTo);
        Mouse.MouseUp(TMouseButton::mbLeft, {}, aTo);
    }

    std::string Status() const { return Form->StatusLabel->Caption(); }

    THeadlessHostScope FHost{{1920, 1080}};
    TempFolder Folder;
    const std::string GeneFile = Folder.File("genes.txt");
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* Form = nullptr;
    TWormPanel* Panel = nullptr;
    TGeneBox* Box = nullptr;
    TDragManager Mouse{[this](TPoint aPoint) { return Form->ControlAtScreenPos(aPoint); }};
};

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
    for (const TLabel* label : {Form->StatusLabel, Form->KeysLabel1, Form->KeysLabel2, Form->ListLabel}) {
        EXPECT_GT(label->Height(), 0);
        EXPECT_LE(Host().TextExtent(label->Font(), label->Caption()).Width, label->Width()) << label->Caption();
    }

    EXPECT_TRUE(Contains(Status(), "Parent: none")) << Status();
    EXPECT_TRUE(Contains(Status(), "Partner: none")) << Status();
    const std::string keys = Form->KeysLabel1->Caption() + " " + Form->KeysLabel2->Caption();
    for (const char* key : {"Arrows: parent", "Shift+arrows: partner", "Enter", "F:", "M:", "O:", "L: lock", "S/W:", "B:",
                            "R:", "PgUp/PgDn", "+/-", "Ctrl+Z", "Ctrl+S", "Ctrl+E", "Ctrl+Q"})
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
        {"Enter mates", vkReturn, NoShift, 0, 5, 3, 4, "-xxxx-xxxxxx"},
        {"F fills", 'F', NoShift, 0, 5, 3, 4, "xxxxx-xxxxxx"},
        {"M mutates", 'M', NoShift, 0, 5, 3, 4, "xxxxx-xxxxxx"},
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
        {"a key without a command", 'A', NoShift, 0, 5, 3, 4, "------------", 0, false},
        {"Alt+F", 'F', Alt, 0, 5, 3, 4, "------------", 0, false},
        {"Ctrl+F", 'F', Ctrl, 0, 5, 3, 4, "------------", 0, false},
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
            EXPECT_TRUE(Panel->Worm(c.Frozen)->Frozen());
            EXPECT_EQ(c.Rows, Panel->RowCount());
            EXPECT_EQ(c.Cols, Panel->ColCount());
            EXPECT_EQ(-1, MisplacedWorm(*Panel));
            EXPECT_EQ(c.Changed, Changed(before, Genes(*Panel)));
            EXPECT_EQ(c.Selected, Box->ItemIndex());
            EXPECT_EQ(2, Box->Count());
            EXPECT_TRUE(Contains(Status(), "Parent: " + std::to_string(c.Audible))) << Status();
            EXPECT_TRUE(Contains(Status(), "Partner: " + std::to_string(c.Frozen))) << Status();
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
    EXPECT_TRUE(Contains(Status(), "Partner: 8")) << Status();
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

// A worm dragged onto a worm breeds the grid: that is one step, undone with the marks from
// before the press. A plain click is no step. Worms added by growing the grid are watched too,
// and so is a gene dragged out of the list.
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
    EXPECT_EQ("xxx-xx-xxxxx", Changed(start, Genes(*Panel)));
    EXPECT_EQ(1u, Form->History().UndoCount());
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 6")) << Status();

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
    EXPECT_TRUE(Contains(Status(), "Gave worm 4 a stored gene")) << Status();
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
    EXPECT_EQ(0u, Form->History().UndoCount()) << "storing does not change the grid";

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

// Saved genes are read again by the next start; a missing file starts an empty list quietly.
TEST_F(Breeder, SavedGenesComeBackAtTheNextStart) {
    EXPECT_EQ(0, Box->Count());
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(GeneFile));
    Panel->SetAudible(4);
    Host().QueueInputAnswer(std::string("keeper"));
    Press('B');
    const Bytes kept = GeneBytes(Panel->Worm(4)->Gene());

    Press('S', Ctrl);
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ("genes.txt - Breeder", Form->Caption());
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), "keeper"));
    EXPECT_TRUE(Contains(Status(), "Saved 1 gene to " + GeneFile)) << Status();

    MakeForm();
    ASSERT_EQ(1, Box->Count());
    EXPECT_EQ("keeper", Box->Items().Strings(0));
    EXPECT_EQ(kept, GeneBytes(Box->GeneAt(0)));
    EXPECT_FALSE(Form->Modified());
    EXPECT_TRUE(Host().Messages().empty());
}

// A save that fails says so and loses nothing: the list keeps its genes and stays unsaved.
TEST_F(Breeder, AFailedSaveIsReportedAndKeepsTheGenes) {
    std::vector<std::string> targets = {Folder.File("no such folder/genes.txt")};
    const std::filesystem::path readOnly = Folder.Path() / "read-only";
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A read-only folder stops every user but the superuser.
    if (::access(readOnly.c_str(), W_OK) != 0) targets.push_back((readOnly / "genes.txt").string());

    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        MakeForm(target);
        Box->AddGeneItem("a", GeneOf({1}));
        Panel->SetAudible(0);
        Host().QueueInputAnswer(std::string("b"));
        Press('B');
        const size_t messages = Host().Messages().size();

        Press('S', Ctrl);
        ASSERT_EQ(messages + 1, Host().Messages().size());
        EXPECT_TRUE(Contains(Host().Messages().back(), target)) << Host().Messages().back();
        EXPECT_TRUE(Form->Modified());
        EXPECT_EQ("*genes.txt - Breeder", Form->Caption());
        EXPECT_EQ(2, Box->Count());
        EXPECT_EQ((Bytes{1}), GeneBytes(Box->GeneAt(0)));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// A file that cannot be read is reported, the list starts empty, and the file is written over
// only once the user agrees.
TEST_F(Breeder, ABadFileAtStartIsNotWrittenOverWithoutAsking) {
    const std::string bad = "2\r\nrex = 3, 1, 2, 3;\r\nbad = 2, 1, 999;\r\n";
    TempFolder::WriteBytes(GeneFile, bad);
    MakeForm();
    ASSERT_EQ(1u, Host().Messages().size());
    EXPECT_TRUE(Contains(Host().Messages()[0], GeneFile)) << Host().Messages()[0];
    EXPECT_EQ(0, Box->Count()) << "what was read before the fault is not kept either";
    EXPECT_FALSE(Form->Modified());

    Panel->SetAudible(1);
    Host().QueueInputAnswer(std::string("fresh"));
    Press('B');
    Host().QueueConfirmAnswer(false);
    Press('S', Ctrl);
    EXPECT_EQ(bad, TempFolder::ReadBytes(GeneFile));
    EXPECT_TRUE(Form->Modified());
    EXPECT_TRUE(Contains(Host().Questions().back(), "could not be read")) << Host().Questions().back();

    Host().QueueConfirmAnswer(true);
    Press('S', Ctrl);
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), "fresh"));
    EXPECT_FALSE(Contains(TempFolder::ReadBytes(GeneFile), "rex"));
    EXPECT_FALSE(Form->Modified());

    // Once written, later saves ask no more.
    const size_t questions = Host().Questions().size();
    Press('S', Ctrl);
    EXPECT_EQ(questions, Host().Questions().size());
}

// Ctrl+Q closes at once without changes; with changes it offers to save them, and a save that
// fails keeps the window open. Closed another way, the program offers to save at the end, and
// another file when the gene file cannot be written.
TEST_F(Breeder, ClosingOffersToSaveUnsavedGenes) {
    Press('Q', Ctrl);
    EXPECT_TRUE(FApplication->Terminated());
    EXPECT_TRUE(Host().Questions().empty());

    struct TCloseCase {
        const char* Name;
        std::string File;
        bool SaveAnswer;
        bool Closed;
        bool Written;
    };
    const TCloseCase cases[] = {
        {"No: closes without saving", GeneFile, false, true, false},
        {"Yes: saves and closes", GeneFile, true, true, true},
        {"Yes, but the save fails: stays open", Folder.File("missing/genes.txt"), true, false, false},
    };
    for (const TCloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(c.File);
        MakeForm(c.File);
        Box->AddGeneItem("a", GeneOf({1}));
        Panel->SetAudible(0);
        Host().QueueInputAnswer(std::string("b"));
        Press('B');
        Host().QueueConfirmAnswer(c.SaveAnswer);
        Press('Q', Ctrl);
        EXPECT_EQ(c.Closed, FApplication->Terminated());
        EXPECT_EQ(c.Written, std::filesystem::exists(c.File));
        EXPECT_TRUE(Contains(Host().Questions().back(), "before closing")) << Host().Questions().back();
        // Closed through Ctrl+Q, nothing more is asked at the end.
        if (c.Closed) {
            const size_t questions = Host().Questions().size();
            Form->SaveBeforeExit();
            EXPECT_EQ(questions, Host().Questions().size());
        }
    }

    const std::string elsewhere = Folder.File("elsewhere.txt");
    MakeForm(Folder.File("missing/genes.txt"));
    Panel->SetAudible(0);
    Host().QueueInputAnswer(std::string("b"));
    Press('B');
    Host().QueueConfirmAnswer(true);
    Host().QueueInputAnswer(Folder.File("missing/again.txt"));
    Host().QueueInputAnswer(elsewhere);
    Form->SaveBeforeExit();
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(elsewhere), "b"));
    EXPECT_FALSE(Form->Modified());
}

// Ctrl+E asks for two files and paints the audible worm at 2000 x 2000 and the grid with each
// worm about 600 pixels across, with the worms' own paint; the status line says where they went.
TEST_F(Breeder, ExportPaintsTheAudibleWormAndTheGrid) {
    Panel->SetAudible(6);
    const std::string worm = Folder.File("w.png");
    const std::string grid = Folder.File("g.png");
    Host().QueueInputAnswer(worm);
    Host().QueueInputAnswer(grid);
    Press('E', Ctrl);

    const auto& pictures = Host().SavedPictures();
    ASSERT_EQ(2u, pictures.size());
    EXPECT_EQ(worm, pictures[0].Path);
    EXPECT_EQ(2000, pictures[0].Size.Width);
    EXPECT_EQ(2000, pictures[0].Size.Height);
    const auto lines = [](const THeadlessHost::TSavedPicture& aPicture, TCanvasOp anOp) {
        return std::count_if(aPicture.Calls.begin(), aPicture.Calls.end(), [anOp](const TCanvasCall& c) { return c.Op == anOp; });
    };
    const auto frame = std::find_if(pictures[0].Calls.begin(), pictures[0].Calls.end(),
                                    [](const TCanvasCall& c) { return c.Op == TCanvasOp::Rectangle; });
    ASSERT_NE(pictures[0].Calls.end(), frame);
    EXPECT_EQ((std::vector<int>{1, 1, 2000, 2000}), frame->Args);
    EXPECT_EQ(clGray, frame->PenColor) << "pictures leave the marks out";
    EXPECT_EQ(Panel->Worm(6)->Size(), lines(pictures[0], TCanvasOp::LineTo));

    EXPECT_EQ(grid, pictures[1].Path);
    // Each worm about GridWormPixels wide in the picture, whatever the window's cells.
    const int scale = TWormPicture::GridScale(*Panel);
    EXPECT_LE(std::abs(scale * Panel->WormWidth() - TWormPicture::GridWormPixels), Panel->WormWidth() / 2 + 1) << scale;
    EXPECT_EQ(Panel->Width() * scale, pictures[1].Size.Width);
    EXPECT_EQ(Panel->Height() * scale, pictures[1].Size.Height);
    const auto frames = std::count_if(pictures[1].Calls.begin(), pictures[1].Calls.end(),
                                      [](const TCanvasCall& c) { return c.Op == TCanvasOp::Rectangle && c.PenWidth == 4; });
    EXPECT_EQ(12, frames);
    EXPECT_EQ(12 * 120, lines(pictures[1], TCanvasOp::LineTo));
    EXPECT_TRUE(Contains(Status(), worm)) << Status();
    EXPECT_TRUE(Contains(Status(), grid)) << Status();

    // Without an audible worm only the grid is asked for; an existing file is replaced only
    // when the user agrees.
    MakeForm();
    TempFolder::WriteBytes(grid, "old");
    Host().QueueInputAnswer(grid);
    Host().QueueConfirmAnswer(false);
    Press('E', Ctrl);
    EXPECT_EQ(2u, Host().SavedPictures().size());
    EXPECT_TRUE(Contains(Host().Questions().back(), "Replace")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Status(), "No picture written")) << Status();
}
