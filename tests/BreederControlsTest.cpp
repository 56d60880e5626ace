#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/GridLayout.h"
#include "Breeder/ui/LockMark.h"
#include "Breeder/io/SettingsFile.h"
#include "HeadlessHostScope.h"
#include "TempFolder.h"
#include "tests/GeneBytes.h"
#include "Ui/Application.h"
#include "Ui/DragManager.h"
#include "Ui/HeadlessWindow.h"
#include "Ui/Keys.h"
#include "Ui/forms/PropertyTable.h"
#include "Worms/WormsUnit.h"
#include "Worms/core/GenePath.h"

namespace {

const TShiftState NoShift;
const TShiftState Ctrl{TShift::ssCtrl};

std::vector<Bytes> Genes(const TWormPanel& aPanel) {
    std::vector<Bytes> genes;
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytes(aPanel.Worm(i)->Gene()));
    return genes;
}

bool Contains(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }

// The breeding program's form on a headless screen, its gene file and settings file in a
// temporary folder, and a drag manager for the mouse.
class Controls : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        InitializeWormsUnit();
        if (FindPropertyTable("TFormBreeder") == nullptr) RegisterFormBreeder();
    }

    Controls() { MakeForm(); }

    // A fresh application and form; with aSettings it keeps its settings in SettingsPath.
    void MakeForm(bool aSettings = false) {
        FApplication.reset();
        FApplication = std::make_unique<TApplication>();
        FApplication->CreateForm(Form);
        Panel = Form->WormPanel;
        Form->OpenGeneFile(Folder.File("genes.txt"));
        if (aSettings) Form->UseSettingsFile(SettingsPath);
        Form->Show();
    }

    void Press(uint16_t aKey, TShiftState aShift = {}) { Form->KeyDown(aKey, aShift); }

    TPoint MiddleOfWorm(int32_t anIndex) const {
        const TWorm& worm = *Panel->Worm(anIndex);
        return worm.ClientToScreen({worm.Width() / 2, worm.Height() / 2});
    }
    void Click(int32_t anIndex, TMouseButton aButton, TShiftState aShift = {}) {
        Mouse.MouseDown(aButton, aShift, MiddleOfWorm(anIndex));
        Mouse.MouseUp(aButton, aShift, MiddleOfWorm(anIndex));
    }

    // The whole status line (the label may show it cut, with the whole line as its tooltip).
    std::string Status() const { return Form->StatusText(); }
    std::set<int32_t> Locked() const {
        const TLockedWorms& locked = Form->Locks().Locked();
        return {locked.begin(), locked.end()};
    }

    THeadlessHostScope FHost{{1280, 1024}};
    TempFolder Folder;
    const std::string SettingsPath = Folder.File("config/worms-breeder/settings.conf");
    std::unique_ptr<TApplication> FApplication;
    TFormBreeder* Form = nullptr;
    TWormPanel* Panel = nullptr;
    TDragManager Mouse{[this](TPoint aPoint) { return Form->ControlAtScreenPos(aPoint); }};
};

// Each control of the strip, moved as a user moves it: the setting follows, the grid's worms
// breed with it, the file keeps it; only a new gene length changes worms, as one undoable step.
TEST_F(Controls, TheStripsControlsChangeTheSettings) {
    struct TCase {
        const char* Name = "";
        std::function<void(TSettingsStrip&)> Move;
        std::function<int32_t(const TBreederSettings&)> Setting;
        int32_t Expected = 0;
        bool ChangesWorms = false;
    };
    const TCase cases[] = {
        {"mutation probability slider", [](TSettingsStrip& s) { s.Row("mutation-probability").Bar->SetPosition(80); },
         [](const TBreederSettings& s) { return s.Breeding.MutationProbability; }, 80},
        {"mutation range number", [](TSettingsStrip& s) { s.Row("mutation-range").Edit->SetValue(12); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(s.Breeding.MutationRange); }, 12},
        {"crossover slider", [](TSettingsStrip& s) { s.Row("crossover-probability").Bar->SetPosition(70); },
         [](const TBreederSettings& s) { return s.Breeding.CrossOverProbability; }, 70},
        {"morph number", [](TSettingsStrip& s) { s.Row("morph-percentage").Edit->SetValue(45); },
         [](const TBreederSettings& s) { return s.Breeding.MorphPercentage; }, 45},
        {"short way box", [](TSettingsStrip& s) { s.Row("morph").Check->SetChecked(false); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(s.ShortWayMorph); }, 0},
        {"gene length", [](TSettingsStrip& s) { s.Row("gene-length").Edit->SetValue(200); },
         [](const TBreederSettings& s) { return s.GeneLength; }, 200, true},
        {"breeding kind slider to the described mutation", [](TSettingsStrip& s) { s.Row("breeding-kind").Bar->SetPosition(0); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(s.Kind); }, static_cast<int32_t>(TBreedingKind::Described)},
        {"breeding kind slider to mixed", [](TSettingsStrip& s) { s.Row("breeding-kind").Bar->SetPosition(2); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(s.Kind); }, static_cast<int32_t>(TBreedingKind::Mixed)},
        {"candidates number", [](TSettingsStrip& s) { s.Row("candidates").Edit->SetValue(5); },
         [](const TBreederSettings& s) { return s.Candidates; }, 5},
        {"search stop number, in thousandths", [](TSettingsStrip& s) { s.Row("search-stop-below").Edit->SetValue(50); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(std::lround(s.SearchStopBelow * 1000)); }, 50},
        {"search time limit number", [](TSettingsStrip& s) { s.Row("search-time-limit").Edit->SetValue(90); },
         [](const TBreederSettings& s) { return static_cast<int32_t>(SearchTimeLimitSeconds(s)); }, 90},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeForm(true);
        Panel->SetFrozen(5);
        const std::vector<Bytes> before = Genes(*Panel);

        c.Move(Form->Strip());

        EXPECT_EQ(c.Expected, c.Setting(Form->Settings()));
        EXPECT_EQ(c.Expected, c.Setting(Form->Strip().Settings()));
        EXPECT_EQ(c.Expected, c.Setting(SettingsFile::Read(SettingsPath).Settings)) << "kept in the file";
        const TBreedingParams& breeding = Form->Settings().Breeding;
        for (const TWorm* worm : {Panel->Worm(0), Panel->Worm(11)}) {
            EXPECT_EQ(breeding.MutationProbability, worm->Breeding().MutationProbability);
            EXPECT_EQ(breeding.MutationRange, worm->Breeding().MutationRange);
            EXPECT_EQ(breeding.CrossOverProbability, worm->Breeding().CrossOverProbability);
            EXPECT_EQ(breeding.MorphPercentage, worm->Breeding().MorphPercentage);
        }
        // The slider and the number of a value show the same.
        for (const TSettingsStrip::TRowControls& row : Form->Strip().Rows())
            if (row.Bar != nullptr && row.Edit != nullptr) {
                EXPECT_EQ(row.Bar->Position(), row.Edit->Value()) << row.Setting->Name;
            }
        EXPECT_EQ(c.ChangesWorms ? 1u : 0u, Form->History().UndoCount());
        if (c.ChangesWorms) {
            for (int32_t i = 0; i < Panel->WormCount(); ++i)
                EXPECT_EQ(i == 5 ? 120 : 200, Panel->Worm(i)->Gene()->Size()) << "worm " << i << " (5 is the partner)";
            Press('Z', Ctrl);
            EXPECT_EQ(before, Genes(*Panel));
            // Undo and redo take the setting with the worms, on the strip and in the file.
            EXPECT_EQ(120, Form->Settings().GeneLength);
            EXPECT_EQ(120, Form->Strip().Row("gene-length").Edit->Value());
            EXPECT_EQ(120, SettingsFile::Read(SettingsPath).Settings.GeneLength);
            Press('Y', Ctrl);
            EXPECT_EQ(200, Form->Settings().GeneLength);
            EXPECT_EQ(200, Form->Strip().Row("gene-length").Edit->Value());
            EXPECT_EQ(200, Panel->Worm(0)->Gene()->Size());
        } else {
            EXPECT_EQ(before, Genes(*Panel));
        }
    }
}

// The search's limits are on the strip: in thousandths of a distance and in seconds there, as
// decimals and seconds in the file, said in the status line, and shown when set otherwise.
TEST_F(Controls, TheSearchLimitsAreSetOnTheStrip) {
    MakeForm(true);
    const TSettingsStrip::TRowControls& stop = Form->Strip().Row("search-stop-below");
    const TSettingsStrip::TRowControls& limit = Form->Strip().Row("search-time-limit");
    EXPECT_EQ(20, stop.Edit->Value());
    EXPECT_EQ(20, limit.Edit->Value());
    EXPECT_EQ(0, stop.Edit->MinValue());
    EXPECT_EQ(1000, stop.Edit->MaxValue());
    EXPECT_EQ(3600, limit.Edit->MaxValue());

    stop.Edit->SetValue(35);
    EXPECT_EQ(0.035, Form->Settings().SearchStopBelow) << "exactly the decimal, not 35 times 0.001";
    EXPECT_TRUE(Contains(Status(), "closer than 0.035 to it or after 20 s")) << Status();
    limit.Edit->SetValue(0);
    EXPECT_TRUE(Contains(Status(), "closer than 0.035 to it, with no time limit")) << Status();
    const std::string file = TempFolder::ReadBytes(SettingsPath);
    EXPECT_TRUE(Contains(file, "search-stop-below = 0.035\nsearch-time-limit = 0\n")) << file;

    Form->SetSearchLimits({.StopBelow = 0.1, .TimeLimit = std::chrono::seconds(5)});
    EXPECT_EQ(100, stop.Edit->Value());
    EXPECT_EQ(5, limit.Edit->Value());
}

// The keys for stronger and weaker mutation step probability and range together, show the
// values in the status line and on the strip, and say so at either end.
TEST_F(Controls, MutationKeysStepTheStrength) {
    struct TCase {
        std::vector<uint16_t> Keys;
        int32_t Probability = 0, Range = 0;
        const char* Said = "";
    };
    const TCase cases[] = {
        {{'S'}, 65, 8, "Mutation: 65 %, range 8"},
        {{'S', 'S', 'S'}, 100, 20, "Mutation: 100 %, range 20"},
        {{'S', 'S', 'S', 'S'}, 100, 20, "at its strongest"},
        {{'W'}, 35, 4, "Mutation: 35 %, range 4"},
        {{'W', 'W', 'W', 'W', 'W'}, 5, 1, "at its weakest"},
        {{'S', 'W'}, 50, 5, "Mutation: 50 %, range 5"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Keys.size() << " keys, ending " << static_cast<char>(c.Keys.back()));
        MakeForm();
        for (const uint16_t key : c.Keys) Press(key);
        EXPECT_EQ(c.Probability, Form->Settings().Breeding.MutationProbability);
        EXPECT_EQ(c.Range, Form->Settings().Breeding.MutationRange);
        EXPECT_EQ(c.Probability, Form->Strip().Row("mutation-probability").Bar->Position());
        EXPECT_EQ(c.Range, Form->Strip().Row("mutation-range").Edit->Value());
        EXPECT_EQ(c.Probability, Panel->Worm(3)->Breeding().MutationProbability);
        EXPECT_TRUE(Contains(Status(), c.Said)) << Status();
        EXPECT_EQ(0u, Form->History().UndoCount()) << "no worm changed";
    }
}

// With the keyboard on a slider of the strip, the keys it uses move it and not the marks; a
// click on a worm gives the keys back to the grid.
TEST_F(Controls, ASliderKeepsItsKeysUntilTheGridIsClicked) {
    Panel->SetAudible(0);
    Form->SetActiveControl(Form->Strip().Row("morph-percentage").Bar);
    Press(vkRight);
    EXPECT_EQ(0, Panel->Audible());
    EXPECT_EQ(21, Form->Settings().Breeding.MorphPercentage) << "the slider took the key";
    Press('S');
    EXPECT_EQ(65, Form->Settings().Breeding.MutationProbability) << "letters still command";

    Click(6, TMouseButton::mbLeft);
    EXPECT_EQ(nullptr, Form->ActiveControl());
    Press(vkRight);
    EXPECT_EQ(7, Panel->Audible());
}

// Enter breeds wherever the keys are, also on a slider, a number or the check box, which keep
// their focus.
TEST_F(Controls, EnterBreedsFromTheSettingsToo) {
    const TSettingsStrip& strip = Form->Strip();
    const std::vector<TWinControl*> controls{strip.Row("mutation-range").Bar, strip.Row("mutation-range").Edit,
                                             strip.Row("gene-length").Edit, strip.Row("morph").Check};
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << i);
        TWinControl* control = controls[i];
        Panel->SetAudible(0);
        Form->SetActiveControl(control);
        const std::vector<Bytes> before = Genes(*Panel);
        const size_t generations = Form->Lineage().Generations().size();
        Press(vkReturn);
        EXPECT_NE(before, Genes(*Panel));
        EXPECT_LT(generations, Form->Lineage().Generations().size());
        EXPECT_EQ(control, Form->ActiveControl());
    }
}

// A gene length typed and not yet settled when Enter is pressed there is a step of its own, named
// as such (not after the mating that follows it), and each undo names the step it takes back.
TEST_F(Controls, AGeneLengthTypedBeforeEnterIsAStepOfItsOwnName) {
    TSpinEdit* length = Form->Strip().Row("gene-length").Edit;
    Panel->SetAudible(0);
    Form->SetActiveControl(length);
    dynamic_cast<THeadlessWindow&>(*length->Handle()).TypeUnsettled(200);
    Press(vkReturn);
    EXPECT_EQ(200, Form->Settings().GeneLength);
    ASSERT_EQ(2u, Form->History().UndoCount());
    EXPECT_EQ("Mate", Form->History().UndoTitle());
    Press('Z', Ctrl);
    EXPECT_EQ("Gene length", Form->History().UndoTitle());
    EXPECT_EQ("Mate", Form->History().RedoTitle());
    Press('Z', Ctrl);
    EXPECT_EQ(120, Form->Settings().GeneLength);
    EXPECT_EQ("Gene length", Form->History().RedoTitle());
}

// F fills every worm it changes at the gene length of the settings, also a worm that kept its
// old length as the partner when the length changed.
TEST_F(Controls, FillingGivesTheGeneLengthOfTheSettings) {
    Panel->SetFrozen(3);
    TBreederSettings settings = Form->Settings();
    settings.GeneLength = 200;
    Form->ChangeSettings(settings);
    ASSERT_EQ(TWorm::DefaultSize, Panel->Worm(3)->Size()) << "the partner kept its gene";
    Panel->SetFrozen(5);
    const Bytes partner = GeneBytes(Panel->Worm(5)->Gene());
    Press('F');
    for (int32_t i = 0; i < Panel->WormCount(); ++i) EXPECT_EQ(200, Panel->Worm(i)->Size()) << "worm " << i;
    EXPECT_EQ(partner, GeneBytes(Panel->Worm(5)->Gene())) << "the partner is spared";
    // Without a partner F fills every worm but the locked ones.
    Press(vkEscape, TShiftState{TShift::ssShift});
    Form->Locks().Toggle(2);
    const std::vector<Bytes> before = Genes(*Panel);
    Press('F');
    std::string changed;
    const std::vector<Bytes> after = Genes(*Panel);
    for (size_t i = 0; i < after.size(); ++i) changed += before[i] == after[i] ? '-' : 'x';
    EXPECT_EQ("xx-xxxxxxxxx", changed);
    EXPECT_TRUE(Contains(Status(), "Filled the grid at random (1 locked worm kept)")) << Status();
}

// Locked worms are spared by each step over the grid, whatever their number; the other worms
// (but the parent and partner where the step spares them) change. Locks survive undo and redo.
TEST_F(Controls, LockedWormsAreSparedByEveryStepOverTheGrid) {
    struct TCase {
        const char* Name = "";
        std::function<void(Controls&)> Step;
        std::set<int32_t> Kept;  // besides the locked worms
    };
    const TCase cases[] = {
        {"F fills", [](Controls& t) { t.Press('F'); }, {5}},
        {"M mutates", [](Controls& t) { t.Press('M'); }, {5}},
        {"Enter mates", [](Controls& t) { t.Press(vkReturn); }, {0, 5}},
        {"a new gene length refills", [](Controls& t) { t.Form->Strip().Row("gene-length").Edit->SetValue(60); }, {5}},
    };
    for (const TCase& c : cases) {
        for (const std::set<int32_t>& locks : {std::set<int32_t>{2}, std::set<int32_t>{2, 7, 11}}) {
            SCOPED_TRACE(testing::Message() << c.Name << " with " << locks.size() << " locked");
            MakeForm();
            Form->ChangeSettings([&] {
                TBreederSettings s = Form->Settings();
                s.Breeding.MutationProbability = 100;  // every byte of a mutated worm changes
                return s;
            }());
            Panel->SetFrozen(5);
            for (const int32_t index : locks) {
                Panel->SetAudible(index);
                Press('L');
            }
            Panel->SetAudible(0);
            ASSERT_EQ(locks, Locked());
            const std::vector<Bytes> before = Genes(*Panel);

            c.Step(*this);

            const std::vector<Bytes> after = Genes(*Panel);
            for (int32_t i = 0; i < Panel->WormCount(); ++i) {
                const bool kept = locks.count(i) > 0 || c.Kept.count(i) > 0;
                EXPECT_EQ(kept, before[static_cast<size_t>(i)] == after[static_cast<size_t>(i)]) << "worm " << i;
            }
            EXPECT_TRUE(Contains(Status(), std::to_string(locks.size()) + " locked worm")) << Status();
            Press('Z', Ctrl);
            EXPECT_EQ(before, Genes(*Panel));
            EXPECT_EQ(locks, Locked());
            Press('Y', Ctrl);
            EXPECT_EQ(after, Genes(*Panel));
            EXPECT_EQ(locks, Locked());
        }
    }
}

// A middle click, or a left click with Ctrl, locks and unlocks a worm; a plain click does not.
// Each locked worm carries a marking in its top-right corner. A drop that mates the grid spares
// locked worms too, and steps on the parent alone refuse a locked parent.
TEST_F(Controls, TheMouseLocksAndLockedWormsAreMarked) {
    // A lock gesture marks nothing: the parent (worm 0) and the partner (worm 1) stay.
    struct TCase {
        TMouseButton Button = TMouseButton::mbLeft;
        TShiftState Shift;
        bool Toggles = false;
        int32_t Parent = 0;
        int32_t Partner = 1;
    };
    const TCase cases[] = {
        {TMouseButton::mbMiddle, NoShift, true},
        {TMouseButton::mbLeft, Ctrl, true},
        {TMouseButton::mbLeft, NoShift, false, 4},
        {TMouseButton::mbRight, NoShift, false, 0, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Button) << (c.Shift.Contains(TShift::ssCtrl) ? " with Ctrl" : ""));
        MakeForm();
        Panel->SetAudible(0);
        Panel->SetFrozen(1);
        Click(4, c.Button, c.Shift);
        EXPECT_EQ(c.Toggles ? std::set<int32_t>{4} : std::set<int32_t>{}, Locked());
        EXPECT_EQ(c.Parent, Panel->Audible());
        EXPECT_TRUE(Panel->Worm(c.Parent)->Audible());
        EXPECT_EQ(c.Partner, Panel->Frozen());
        Click(4, c.Button, c.Shift);
        EXPECT_TRUE(Locked().empty());
    }

    MakeForm();
    Click(4, TMouseButton::mbMiddle);
    Click(9, TMouseButton::mbMiddle);
    std::vector<TRect> marks;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (const auto* mark = dynamic_cast<const TLockMark*>(Form->Components(i)); mark != nullptr && mark->Parent() == Panel)
            marks.push_back(mark->BoundsRect());
    ASSERT_EQ(2u, marks.size());
    for (const int32_t index : {4, 9}) {
        const TRect worm = Panel->Worm(index)->BoundsRect();
        const bool marked = std::any_of(marks.begin(), marks.end(), [&](const TRect& r) {
            return r.Left >= worm.Left + worm.Width() / 2 && r.Right <= worm.Right && r.Top >= worm.Top &&
                   r.Bottom <= worm.Top + worm.Height() / 2;
        });
        EXPECT_TRUE(marked) << "worm " << index;
    }
    EXPECT_TRUE(Contains(Status(), "Locked: 2")) << Status();

    // Worm 0 dropped on worm 1 mates the grid from worm 1: locked worms 4 and 9 are kept.
    Panel->SetFrozen(5);
    const std::vector<Bytes> before = Genes(*Panel);
    Mouse.MouseDown(TMouseButton::mbLeft, {}, MiddleOfWorm(0));
    Mouse.MouseMove({}, {MiddleOfWorm(0).X + TDragManager::DefaultThreshold + 2, MiddleOfWorm(0).Y});
    Mouse.MouseMove({}, MiddleOfWorm(1));
    Mouse.MouseUp(TMouseButton::mbLeft, {}, MiddleOfWorm(1));
    EXPECT_EQ(1, Panel->Audible());
    EXPECT_EQ(before[4], Genes(*Panel)[4]);
    EXPECT_EQ(before[9], Genes(*Panel)[9]);
    EXPECT_NE(before[2], Genes(*Panel)[2]);
    EXPECT_TRUE(Contains(Status(), "2 locked worms kept")) << Status();

    // Morph and restore would change the parent alone: a locked parent is refused.
    Panel->SetAudible(4);
    const std::vector<Bytes> mated = Genes(*Panel);
    Press('O');
    EXPECT_TRUE(Contains(Status(), "worm 5 is locked")) << Status();
    EXPECT_EQ(mated, Genes(*Panel));
}

// Rows and columns come and go; every worm that stays keeps its row and column, and so do the
// locks; new cells have new worms of the set gene length. Undo brings back the grid before.
TEST_F(Controls, ReshapingTheGridKeepsPlaces) {
    struct TCase {
        const char* Name = "";
        uint16_t Key = 0;
        TShiftState Shift;
        int32_t Rows = 0, Cols = 0;
    };
    const TCase cases[] = {
        {"a column more", vkOemPlus, NoShift, 3, 5},
        {"a column fewer", vkOemMinus, NoShift, 3, 3},
        {"a row more", vkOemPlus, Ctrl, 4, 4},
        {"a row fewer", vkOemMinus, Ctrl, 2, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeForm();
        Form->ChangeSettings([&] {
            TBreederSettings s = Form->Settings();
            s.GeneLength = 80;
            return s;
        }());
        for (const int32_t index : {1, 6, 11}) Form->Locks().Toggle(index);
        const std::vector<Bytes> before = Genes(*Panel);
        const int32_t cols = Panel->ColCount();

        Press(c.Key, c.Shift);

        ASSERT_EQ(c.Rows, Panel->RowCount());
        ASSERT_EQ(c.Cols, Panel->ColCount());
        std::set<int32_t> locks;
        const std::vector<Bytes> after = Genes(*Panel);
        for (int32_t r = 0; r < c.Rows; ++r) {
            for (int32_t col = 0; col < c.Cols; ++col) {
                const int32_t index = r * c.Cols + col;
                const Bytes& gene = after[static_cast<size_t>(index)];
                if (r < 3 && col < cols) {
                    EXPECT_EQ(before[static_cast<size_t>(r * cols + col)], gene) << "row " << r << ", column " << col;
                    if (r * cols + col == 1 || r * cols + col == 6 || r * cols + col == 11) locks.insert(index);
                } else {
                    EXPECT_EQ(80u, gene.size()) << "new worm at row " << r << ", column " << col;
                }
            }
        }
        EXPECT_EQ(locks, Locked());
        Press('Z', Ctrl);
        EXPECT_EQ(before, Genes(*Panel));
    }
}

// The window resizes; the grid takes the largest square cells that fit beside the list and
// the settings and above the status lines, whatever the grid's shape.
TEST_F(Controls, TheGridFillsTheWindow) {
    struct TCase {
        int Width = 0, Height = 0;
        int Columns = 0, Rows = 0;
    };
    const TCase cases[] = {
        {1000, 700, 4, 3}, {1200, 900, 4, 3}, {1270, 1000, 8, 6}, {900, 600, 8, 6}, {1270, 1000, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", " << c.Rows << " x " << c.Columns);
        MakeForm();
        while (Panel->ColCount() < c.Columns) Press(vkOemPlus);
        while (Panel->ColCount() > c.Columns) Press(vkOemMinus);
        while (Panel->RowCount() < c.Rows) Press(vkOemPlus, Ctrl);
        while (Panel->RowCount() > c.Rows) Press(vkOemMinus, Ctrl);
        Form->SetClientWidth(c.Width);
        Form->SetClientHeight(c.Height);

        const int spaceWidth = Form->ClientWidth() - Form->ListPanel->Width() - Form->SettingsPanel->Width();
        const int spaceHeight = Form->ClientHeight() - Form->StatusPanel->Height();
        const int cell = Form->CellSize();
        const TRect grid = Panel->BoundsRect();
        EXPECT_EQ(cell, Panel->Worm(0)->Width());
        EXPECT_EQ(cell, Panel->Worm(0)->Height());
        EXPECT_LE(grid.Right, spaceWidth);
        EXPECT_LE(grid.Bottom, spaceHeight);
        // One pixel more per cell would not fit, unless the cells are as large as a worm can be.
        const TSize larger = TGridLayout::PanelSize(cell + 1, c.Rows, c.Columns, Panel->Spacing());
        EXPECT_TRUE(cell == TGridLayout::MaxCell || larger.Width > spaceWidth || larger.Height > spaceHeight);
        EXPECT_LE(grid.Right, Form->ListPanel->Left());
        EXPECT_LE(Form->ListPanel->BoundsRect().Right, Form->SettingsPanel->Left());
    }
}

// At the start the window fits the screen's available area, also at its smallest size, which
// holds the largest grid; on a large screen the worms have at least their usual size.
TEST_F(Controls, TheWindowFitsTheScreen) {
    for (const TSize screen : {TSize{1280, 1024}, TSize{1920, 1080}, TSize{800, 600}}) {
        SCOPED_TRACE(testing::Message() << screen.Width << " x " << screen.Height);
        FApplication.reset();
        THeadlessHostScope host(screen);
        MakeForm();
        EXPECT_LE(Form->Width(), screen.Width);
        EXPECT_LE(Form->Height(), screen.Height);
        const TSizeConstraints limits = Form->Constraints();
        EXPECT_LE(limits.MinWidth, screen.Width);
        EXPECT_LE(limits.MinHeight, screen.Height);
        if (screen.Height >= 1000) {
            EXPECT_GE(Form->CellSize(), 120);
        }
        while (Panel->ColCount() < TFormBreeder::MaxColumns) Press(vkOemPlus);
        while (Panel->RowCount() < TFormBreeder::MaxRows) Press(vkOemPlus, Ctrl);
        EXPECT_LE(Form->Width(), screen.Width);
        EXPECT_LE(Form->Height(), screen.Height);
        EXPECT_LE(Panel->BoundsRect().Bottom, Form->StatusPanel->Top());
        FApplication.reset();
    }
}

// The settings file: read at the start, written on every change, and a broken or unreadable one
// gives the defaults with a note in the status line.
TEST_F(Controls, SettingsAreKeptAcrossRuns) {
    std::filesystem::create_directories(std::filesystem::path(SettingsPath).parent_path());
    TempFolder::WriteBytes(SettingsPath, "mutation-probability = 80\ngene-length = 60\nmorph = straight\n");
    MakeForm(true);
    EXPECT_EQ(80, Form->Settings().Breeding.MutationProbability);
    EXPECT_EQ(80, Form->Strip().Row("mutation-probability").Edit->Value());
    EXPECT_FALSE(Form->Strip().Row("morph").Check->Checked());
    EXPECT_EQ(60, Panel->Worm(7)->Gene()->Size());
    EXPECT_EQ(0u, Form->History().UndoCount());

    Form->Strip().Row("crossover-probability").Bar->SetPosition(70);
    MakeForm(true);
    EXPECT_EQ(70, Form->Settings().Breeding.CrossOverProbability);
    EXPECT_EQ(80, Form->Settings().Breeding.MutationProbability);
    EXPECT_EQ(60, Form->Settings().GeneLength);

    // The kind and the candidates are kept too, and shown as read.
    Form->Strip().Row("breeding-kind").Bar->SetPosition(0);
    Form->Strip().Row("candidates").Edit->SetValue(2);
    MakeForm(true);
    EXPECT_EQ(TBreedingKind::Described, Form->Settings().Kind);
    EXPECT_EQ(2, Form->Settings().Candidates);
    EXPECT_EQ(0, Form->Strip().Row("breeding-kind").Bar->Position());
    EXPECT_EQ("children: mutation", Form->Strip().Row("breeding-kind").Label->Caption());
    EXPECT_EQ(2, Form->Strip().Row("candidates").Edit->Value());

    TempFolder::WriteBytes(SettingsPath, "mutation-probability = lots\n");
    MakeForm(true);
    EXPECT_EQ(TBreederSettings{}, Form->Settings());
    EXPECT_TRUE(Contains(Status(), SettingsPath)) << Status();
    EXPECT_EQ(std::string::npos, Status().find('\n'));
}

// A morph moves the parent's bytes towards the partner's the short way round the 0/255 seam by
// default; the setting brings back the straight blend of the numbers.
TEST_F(Controls, MorphGoesTheShortWayUnlessSetOtherwise) {
    for (const bool shortWay : {true, false}) {
        SCOPED_TRACE(shortWay ? "short way" : "straight");
        MakeForm();
        TBreederSettings settings = Form->Settings();
        settings.ShortWayMorph = shortWay;
        Form->ChangeSettings(settings);
        Panel->Worm(0)->CopyFrom(GeneOf({250, 100}).get());
        Panel->Worm(1)->CopyFrom(GeneOf({5, 104}).get());
        Panel->SetAudible(0);
        Panel->SetFrozen(1);
        Press('O');
        const Bytes morphed = GeneBytes(Panel->Worm(0)->Gene());
        if (shortWay) {
            EXPECT_GT(morphed[0], 250) << "across the seam";
            EXPECT_GT(morphed[1], 100) << "at least one step";
        } else {
            EXPECT_EQ(201, morphed[0]);
            EXPECT_EQ(100, morphed[1]);
        }
        EXPECT_EQ(1u, Form->History().UndoCount());
    }
}

}  // namespace

// The drawing mode: D switches it on and off, Escape leaves it, and the status line says so. In
// it a left stroke on a worm is shown as it is drawn and on release becomes that worm's gene (at
// the gene length of the settings), the worm the parent, as one step undo takes back; a locked
// worm is not drawn over; the right button still marks the partner. Outside it a stroke marks
// and drags as before.
TEST_F(Controls, DrawingAWormWithTheMouse) {
    MakeForm();
    Panel->SetAudible(0);
    const std::vector<Bytes> start = Genes(*Panel);
    const TWorm& worm = *Panel->Worm(6);
    const TPoint origin = worm.ClientToScreen({0, 0});
    // A square drawn clockwise from the top left corner, in the worm's coordinates.
    const std::vector<TPoint> square = {{10, 10}, {40, 10}, {70, 10}, {70, 40}, {70, 70}, {40, 70}, {10, 70}, {10, 40}, {10, 12}};
    const auto stroke = [&](int32_t anIndex, const std::vector<TPoint>& aPoints) {
        const TPoint at = Panel->Worm(anIndex)->ClientToScreen({0, 0});
        Mouse.MouseDown(TMouseButton::mbLeft, {}, at + aPoints.front());
        for (size_t i = 1; i < aPoints.size(); ++i) Mouse.MouseMove({}, at + aPoints[i]);
        Mouse.MouseUp(TMouseButton::mbLeft, {}, at + aPoints.back());
    };

    Press('D');
    EXPECT_TRUE(Form->Drawing());
    EXPECT_TRUE(Contains(Status(), "Drawing mode: a stroke with the left button")) << Status();
    EXPECT_EQ(0U, Status().find("DRAWING (D or Escape leaves)")) << Status();
    const size_t steps = Form->History().UndoCount();

    // Shown while drawn: the worm follows the stroke before the button is released.
    Mouse.MouseDown(TMouseButton::mbLeft, {}, origin + square[0]);
    for (size_t i = 1; i < 4; ++i) Mouse.MouseMove({}, origin + square[i]);
    EXPECT_NE(start[6], GeneBytes(worm.Gene())) << "the stroke so far is shown";
    for (size_t i = 4; i < square.size(); ++i) Mouse.MouseMove({}, origin + square[i]);
    Mouse.MouseUp(TMouseButton::mbLeft, {}, origin + square.back());
    std::vector<TWormPoint> path;
    for (const TPoint& point : square) path.push_back({static_cast<double>(point.X), static_cast<double>(point.Y)});
    const std::unique_ptr<TGene> drawn = GeneFromPath(path, Form->Settings().GeneLength);
    EXPECT_EQ(GeneBytes(drawn.get()), GeneBytes(worm.Gene()));
    EXPECT_EQ(Form->Settings().GeneLength, worm.Gene()->Size());
    EXPECT_EQ(6, Panel->Audible());
    for (int32_t i = 0; i < Panel->WormCount(); ++i)
        if (i != 6) {
            EXPECT_EQ(start[static_cast<size_t>(i)], GeneBytes(Panel->Worm(i)->Gene())) << "worm " << i;
        }
    EXPECT_EQ(steps + 1, Form->History().UndoCount());
    EXPECT_TRUE(Contains(Status(), "Drew worm 7")) << Status();
    EXPECT_FALSE(Mouse.Dragging());

    Press('Z', Ctrl);
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(0, Panel->Audible());

    // A command while a stroke is drawn gives the stroke up first, and the release draws nothing.
    Mouse.MouseDown(TMouseButton::mbLeft, {}, origin + square[0]);
    for (size_t i = 1; i < 4; ++i) Mouse.MouseMove({}, origin + square[i]);
    const int32_t columns = Panel->ColCount();
    const size_t beforeCommand = Form->History().UndoCount();
    Press(vkOemPlus);
    Mouse.MouseUp(TMouseButton::mbLeft, {}, origin + square[3]);
    EXPECT_EQ(columns + 1, Panel->ColCount()) << "the release keeps the new column";
    EXPECT_EQ(beforeCommand + 1, Form->History().UndoCount()) << "the column is the one step";
    Press('Z', Ctrl);
    ASSERT_EQ(start, Genes(*Panel)) << "the column's step began from the grid without the stroke";

    // A locked worm is not drawn over; a click draws nothing; the right button marks the partner.
    Panel->SetAudible(2);
    Press('L');
    const size_t afterLock = Form->History().UndoCount();
    stroke(2, square);
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_TRUE(Contains(Status(), "worm 3 is locked and is not drawn over")) << Status();
    stroke(4, {{20, 20}});
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_TRUE(Contains(Status(), "a click draws nothing")) << Status();
    Click(9, TMouseButton::mbRight);
    EXPECT_EQ(9, Panel->Frozen());
    EXPECT_EQ(afterLock, Form->History().UndoCount()) << "nothing drawn was kept as a step";

    // Escape leaves the mode; a stroke then marks the parent and draws nothing.
    Press(vkEscape);
    EXPECT_FALSE(Form->Drawing());
    EXPECT_TRUE(Contains(Status(), "Drawing mode off")) << Status();
    EXPECT_FALSE(Contains(Status(), "DRAWING")) << Status();
    stroke(5, square);
    EXPECT_EQ(start, Genes(*Panel));
    EXPECT_EQ(5, Panel->Audible());
    Press('D');
    Press('D');
    EXPECT_FALSE(Form->Drawing());
}
