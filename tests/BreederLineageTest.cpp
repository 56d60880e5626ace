#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Breeder/ui/LineageTreeWindow.h"
#include "BreederFixture.h"
#include "Rtl/Random.h"
#include "Ui/RecordingCanvas.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/ShapeSteps.h"
#include "Worms/core/VariedBreeding.h"

namespace {

class BreederLineage : public Breeder {
protected:
    int32_t Current() const { return Form->Lineage().Current(); }
    // The strip's heading, with the number of the generation the grid belongs to.
    std::string Heading() const { return Form->LineageLabel->Caption(); }
    // Clicks the strip's row of generation anIndex (the newest is at the top).
    void ClickGeneration(int32_t anIndex) {
        Form->LineageBox->SelectByUser(Form->LineageBox->Count() - 1 - anIndex);
    }
    std::vector<std::string> StripTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Form->LineageBox->Count(); ++i) texts.push_back(Form->LineageBox->Items().Strings(i));
        return texts;
    }
};

}  // namespace

// Each breeding is a generation; undo and redo move between them with the grid; a click on a
// past generation brings its grid back, and breeding from there starts a branch that leaves
// the old one as it was.
TEST_F(BreederLineage, GenerationsBranchesUndoAndGoingBack) {
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    const std::vector<Bytes> start = Genes(*Panel);
    EXPECT_TRUE(Contains(Heading(), "Generation 0")) << Heading();
    EXPECT_EQ(0, Form->LineageBox->Count());

    Press(vkReturn);
    const std::vector<Bytes> first = Genes(*Panel);
    EXPECT_EQ("--xxxxxxxxxx", Changed(start, first));
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 1 and partner 2 (the partner kept): generation 1")) << Status();
    EXPECT_TRUE(Contains(Heading(), "Generation 1")) << Heading();
    Panel->SetAudible(5);
    Press(vkReturn);
    const std::vector<Bytes> second = Genes(*Panel);
    EXPECT_EQ((std::vector<std::string>{"#2", "#1", "#0"}), StripTexts());
    EXPECT_EQ(0, Form->LineageBox->ItemIndex());
    {
        // Each generation's picture is its parent's worm, drawn smooth as the grid is.
        TRecordingCanvas canvas;
        Form->LineageBox->PaintItemPicture(0, canvas);
        ASSERT_FALSE(canvas.Calls().empty());
        EXPECT_TRUE(canvas.Calls().back().Options.Antialiased);
    }

    // Undo and redo within the line.
    Press('Z', Ctrl);
    EXPECT_EQ(first, Genes(*Panel));
    EXPECT_EQ(1, Current());
    EXPECT_TRUE(Contains(Heading(), "Generation 1")) << Heading();
    Press('Y', Ctrl);
    EXPECT_EQ(second, Genes(*Panel));
    EXPECT_EQ(2, Current());

    // Back to generation 1: its grid as bred, its parents marked.
    ClickGeneration(1);
    EXPECT_EQ(first, Genes(*Panel));
    EXPECT_EQ(0, Panel->Audible());
    EXPECT_EQ(1, Panel->Frozen());
    // The note tells what undo does: it brings back the grid left, of generation 2.
    EXPECT_TRUE(Contains(Status(), "Back to generation 1 (breeding from it starts a branch; Ctrl+Z brings back the grid before "
                                   "it, of generation 2)"))
        << Status();
    EXPECT_EQ(1, Form->LineageBox->Count() - 1 - Form->LineageBox->ItemIndex());
    // Going back is a step of its own.
    Press('Z', Ctrl);
    EXPECT_EQ(second, Genes(*Panel));
    EXPECT_EQ(2, Current());
    Press('Y', Ctrl);
    EXPECT_EQ(first, Genes(*Panel));

    // Breeding from there: a branch; the old generation 2 stays.
    Panel->SetAudible(7);
    Press(vkReturn);
    const std::vector<Bytes> branch = Genes(*Panel);
    EXPECT_TRUE(Contains(Status(), "generation 2, a new branch")) << Status();
    Panel->SetAudible(8);
    Press(vkReturn);
    const std::vector<Bytes> onBranch = Genes(*Panel);
    EXPECT_EQ((std::vector<std::string>{"  #3  branch 1", "  #2  branch 1 from #1", "#2", "#1", "#0"}), StripTexts());
    EXPECT_EQ(0, Form->LineageBox->ItemIndex());
    EXPECT_TRUE(Contains(Heading(), "Generation 3")) << Heading();
    ClickGeneration(2);
    EXPECT_EQ(second, Genes(*Panel));
    EXPECT_EQ(2, Form->LineageBox->ItemIndex()) << "the row of generation index 2 of five";
    ClickGeneration(3);
    EXPECT_EQ(branch, Genes(*Panel));
    ClickGeneration(4);
    EXPECT_EQ(onBranch, Genes(*Panel));
    ClickGeneration(0);
    EXPECT_EQ(start, Genes(*Panel));
}

TEST_F(BreederLineage, DropsAndOneParentBreedingMakeGenerationsThatComeBack) {
    Panel->SetAudible(2);
    Press(vkReturn);  // one parent, no partner
    const std::vector<Bytes> alone = Genes(*Panel);
    EXPECT_TRUE(Contains(Status(), "alone: copies changed by shape steps")) << Status();
    Panel->SetFrozen(3);
    Drag(MiddleOf(*Panel->Worm(0)), MiddleOf(*Panel->Worm(6)));
    EXPECT_EQ(6, Panel->Audible());
    EXPECT_EQ("-xxxxx-xxxxx", Changed(alone, Genes(*Panel)));
    EXPECT_TRUE(Contains(Status(), "Mated the grid from parent 7 and partner 1, the worm dropped on it (the partner kept): generation 2"))
        << Status();
    const std::vector<Bytes> dropped = Genes(*Panel);
    ClickGeneration(1);
    EXPECT_EQ(alone, Genes(*Panel));
    ClickGeneration(2);
    EXPECT_EQ(dropped, Genes(*Panel));
    // A click on the generation the grid shows changes nothing and keeps no step.
    const size_t steps = Form->History().UndoCount();
    EXPECT_FALSE(Form->GoToGeneration(2));
    EXPECT_EQ(steps, Form->History().UndoCount());
}

TEST_F(BreederLineage, LockedWormsAreKeptAndTheLineageSurvivesARestart) {
    const std::filesystem::path session = Folder.Path() / "session.json";
    Form->UseSessionFile(session, false);
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    Panel->SetAudible(4);
    Press('L');
    Panel->SetAudible(0);
    const std::vector<Bytes> start = Genes(*Panel);
    Press(vkReturn);
    EXPECT_EQ("--xx-xxxxxxx", Changed(start, Genes(*Panel)));
    Panel->SetAudible(9);
    Press(vkReturn);
    ClickGeneration(1);
    Panel->SetAudible(10);
    Press(vkReturn);
    std::vector<std::vector<Bytes>> grids;
    for (int32_t g = 0; g < 4; ++g) {
        ClickGeneration(g);
        grids.push_back(Genes(*Panel));
    }
    const std::vector<std::string> texts = StripTexts();
    Press('Q', Ctrl);
    ASSERT_TRUE(FApplication->Terminated());

    MakeForm();
    Form->UseSessionFile(session, false);
    EXPECT_EQ(texts, StripTexts());
    EXPECT_EQ(3, Current());
    EXPECT_EQ(grids[3], Genes(*Panel));
    for (int32_t g = 0; g < 4; ++g) {
        ClickGeneration(g);
        EXPECT_EQ(grids[static_cast<size_t>(g)], Genes(*Panel)) << "generation index " << g;
    }
}

// A session kept before the shape steps' version was: its shape generation cannot be bred again
// by today's steps, so going back to it leaves the grid and says why; the grid the session kept
// comes back whole, and so do the generations that keep their parents' genes.
TEST_F(BreederLineage, AShapeGenerationOfEarlierStepsIsNotBredAgain) {
    const std::filesystem::path session = Folder.Path() / "session.json";
    Form->UseSessionFile(session, false);
    Panel->SetAudible(0);
    const std::vector<Bytes> start = Genes(*Panel);
    TBreederSettings settings = Form->Settings();
    settings.Kind = TBreedingKind::Shape;
    Form->ChangeSettings(settings);
    Press(vkReturn);  // generation 1, by shape steps
    settings.Kind = TBreedingKind::Described;
    Form->ChangeSettings(settings);
    Panel->SetAudible(3);
    Press(vkReturn);  // generation 2 from it, as described
    const std::vector<Bytes> second = Genes(*Panel);
    Press('Q', Ctrl);
    ASSERT_TRUE(FApplication->Terminated());
    // As the program wrote it before the version was kept.
    std::string text = TempFolder::ReadBytes(session.string());
    const std::string version = ",\"steps-version\":" + std::to_string(kShapeStepsVersion);
    ASSERT_NE(text.find(version), std::string::npos) << text;
    text.erase(text.find(version), version.size());
    ASSERT_EQ(std::string::npos, text.find("steps-version"));
    TempFolder::WriteBytes(session.string(), text);

    MakeForm();
    Form->UseSessionFile(session, false);
    EXPECT_EQ(2, Current());
    EXPECT_EQ(second, Genes(*Panel));
    const size_t steps = Form->History().UndoCount();
    ClickGeneration(1);
    EXPECT_EQ(second, Genes(*Panel));
    EXPECT_EQ(2, Current());
    EXPECT_EQ(steps, Form->History().UndoCount());
    EXPECT_TRUE(Contains(Status(), "Generation 1 was bred by an earlier version of the shape steps and cannot be bred again: the grid is left as it was"))
        << Status();
    EXPECT_TRUE(Contains(Heading(), "Generation 2")) << Heading();
    ClickGeneration(0);
    EXPECT_EQ(start, Genes(*Panel));
    ClickGeneration(2);
    EXPECT_EQ(second, Genes(*Panel));
}

// Varied children: with four candidates a cell, the bred grid's figures lie farther apart (their
// mean nearest-neighbour shape distance, over a few seeds) than with one, while the parent, the
// partner and a locked worm keep their genes; the lineage brings a generation bred so back whole,
// by the candidates it was bred with, whatever the settings are now.
TEST_F(BreederLineage, VariedChildrenDifferMoreKeepTheMarksAndComeBack) {
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    Panel->SetAudible(4);
    Press('L');
    Panel->SetAudible(0);
    const std::vector<Bytes> start = Genes(*Panel);
    const auto useCandidates = [this](int32_t aCount) {
        TBreederSettings settings = Form->Settings();
        settings.Kind = TBreedingKind::Shape;
        settings.Candidates = aCount;
        Form->ChangeSettings(settings);
    };
    // The summed variety of the bred cells over five seeds, each step undone after it.
    const auto variety = [&](int32_t aCount) {
        useCandidates(aCount);
        double sum = 0;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            RandSeed(seed);
            Press(vkReturn);
            const std::vector<Bytes> bred = Genes(*Panel);
            EXPECT_EQ("--xx-xxxxxxx", Changed(start, bred));
            std::vector<TShapeOutline> outlines;
            for (size_t i = 0; i < bred.size(); ++i)
                if (i != 0 && i != 1 && i != 4) outlines.push_back(ShapeOutline(bred[i].data(), static_cast<int32_t>(bred[i].size())));
            sum += MeanNearestDistance(outlines);
            Press('Z', Ctrl);
            EXPECT_EQ(start, Genes(*Panel));
        }
        return sum;
    };
    const double one = variety(1);
    const double four = variety(4);
    EXPECT_GT(four, one * 1.2) << "one candidate: " << one << ", four: " << four;

    useCandidates(4);
    RandSeed(9);
    Press(vkReturn);
    const int32_t varied = Current();
    const std::vector<Bytes> grid = Genes(*Panel);
    EXPECT_EQ(4, Form->Lineage().Generation(varied).Candidates);
    EXPECT_EQ(TBreedingKind::Shape, Form->Lineage().Generation(varied).Kind);
    useCandidates(1);
    ClickGeneration(0);
    EXPECT_EQ(start, Genes(*Panel));
    ClickGeneration(varied);
    EXPECT_EQ(grid, Genes(*Panel));
}

// T shows the lineage's tree in a window of its own, the branches side by side; a click on a
// generation there brings its grid back as one step that undo takes back, the tree follows
// every breeding, and Ctrl+S there writes the whole tree as an SVG picture.
TEST_F(BreederLineage, TheTreeShowsTheBranchesAndAClickThereGoesBack) {
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    Press(vkReturn);  // generation 1
    const std::vector<Bytes> first = Genes(*Panel);
    Press(vkReturn);  // 2
    ClickGeneration(1);
    Press(vkReturn);  // 3: a branch from generation 1
    const std::vector<Bytes> branch = Genes(*Panel);
    ASSERT_EQ(4u, Form->Lineage().Generations().size());

    EXPECT_EQ(nullptr, Form->LineageTreeWindow());
    Press('T');
    TLineageTreeWindow* window = Form->LineageTreeWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->Visible());
    const TLineageTreeLayout& layout = window->View->Layout();
    ASSERT_EQ(4, layout.Count());
    EXPECT_EQ(layout.Lane(1), layout.Lane(2));
    EXPECT_EQ(layout.Row(2), layout.Row(3));
    EXPECT_NE(layout.Lane(2), layout.Lane(3));
    {
        // Each generation painted with its number; the two of number 2 told apart by the branch.
        TRecordingCanvas canvas;
        window->View->PaintTo(canvas);
        std::vector<std::string> texts;
        for (const TCanvasCall& call : canvas.Calls())
            if (call.Op == TCanvasOp::TextOut) texts.push_back(call.Text);
        EXPECT_EQ((std::vector<std::string>{"#0", "#1", "#2", "#2", "branch 1"}), texts);
    }

    // A click on generation 2's picture in the tree.
    TDragManager treeMouse{[window](TPoint aPoint) { return window->ControlAtScreenPos(aPoint); }};
    const TRect two = layout.PictureRect(2);
    const TPoint at = window->View->ClientToScreen(TPoint{two.Left + 5, two.Top + 5} - window->View->Scroll());
    treeMouse.MouseDown(TMouseButton::mbLeft, {}, at);
    treeMouse.MouseUp(TMouseButton::mbLeft, {}, at);
    EXPECT_EQ(2, Current());
    EXPECT_TRUE(Contains(Status(), "Back to generation 2")) << Status();
    EXPECT_EQ(2, Form->LineageBox->Count() - 1 - Form->LineageBox->ItemIndex());
    Press('Z', Ctrl);
    EXPECT_EQ(branch, Genes(*Panel));
    EXPECT_EQ(3, Current());

    // A press dragged moves the tree and picks nothing.
    window->SetBounds(0, 0, 200, 150);
    window->View->SetScroll({0, 0});
    const TPoint from = window->View->ClientToScreen({120, 100});
    treeMouse.MouseDown(TMouseButton::mbLeft, {}, from);
    treeMouse.MouseMove({TShift::ssLeft}, {from.X - 30, from.Y - 20});
    treeMouse.MouseUp(TMouseButton::mbLeft, {}, {from.X - 30, from.Y - 20});
    EXPECT_EQ((TPoint{30, 20}), window->View->Scroll());
    EXPECT_EQ(3, Current());

    // Breeding from generation 1 again: a second branch beside the first, in the tree at once.
    ClickGeneration(1);
    EXPECT_EQ(first, Genes(*Panel));
    Press(vkReturn);
    ASSERT_EQ(5, window->View->Layout().Count());
    EXPECT_EQ(window->View->Layout().Lane(3) + 1, window->View->Layout().Lane(4));

    // Ctrl+S in the window: the whole tree as an SVG picture, through the host's picture writing.
    Host().QueueFileAnswer(std::string("tree"));
    uint16_t key = 'S';
    window->KeyDown(key, Ctrl);
    ASSERT_EQ(1u, Host().SavedPictures().size());
    const auto& picture = Host().SavedPictures().back();
    EXPECT_TRUE(picture.Path.ends_with("tree.svg")) << picture.Path;
    EXPECT_EQ(TPictureFormat::Svg, picture.Options.Format);
    EXPECT_EQ(window->View->Layout().Size(), picture.Size);
    EXPECT_EQ(5, std::count_if(picture.Calls.begin(), picture.Calls.end(),
                               [](const TCanvasCall& aCall) { return aCall.Op == TCanvasOp::TextOut && aCall.Text.starts_with("#"); }));
    // Cancelled, nothing is written.
    Host().QueueFileAnswer(std::nullopt);
    key = 'S';
    window->KeyDown(key, Ctrl);
    EXPECT_EQ(1u, Host().SavedPictures().size());

    key = vkEscape;
    window->KeyDown(key, {});
    EXPECT_FALSE(window->Visible());
}

// File > Export the lineage tree as SVG writes the whole tree without its window; with nothing
// bred there is no tree: the entry is greyed, and run all the same it says so.
TEST_F(BreederLineage, TheFileMenuExportsTheWholeTreeWithoutItsWindow) {
    Host().QueueMenuPick(std::nullopt);
    Press('F', Alt);
    const std::vector<std::string>& file = Host().Menus().back().Items;
    EXPECT_NE(file.end(), std::find(file.begin(), file.end(), "Export the lineage tree as SVG... [disabled]"));
    Form->Action(TBreederCommand::ExportLineageTree)->Execute();
    EXPECT_TRUE(Host().SavedPictures().empty());
    EXPECT_TRUE(Contains(Status(), "Export lineage tree: no generation yet")) << Status();

    Panel->SetAudible(0);
    Press(vkReturn);
    Press(vkReturn);
    ClickGeneration(1);
    Press(vkReturn);  // a branch
    Host().QueueFileAnswer(std::string("family"));
    Host().QueueMenuPick("Export the lineage tree as SVG...");
    Press('F', Alt);
    ASSERT_EQ(1u, Host().SavedPictures().size());
    const auto& picture = Host().SavedPictures().back();
    EXPECT_TRUE(picture.Path.ends_with("family.svg")) << picture.Path;
    EXPECT_EQ(TPictureFormat::Svg, picture.Options.Format);
    EXPECT_EQ(TLineageTreeLayout::Of(Form->Lineage()).Size(), picture.Size);
    EXPECT_EQ(4, std::count_if(picture.Calls.begin(), picture.Calls.end(),
                               [](const TCanvasCall& aCall) { return aCall.Op == TCanvasOp::TextOut && aCall.Text.starts_with("#"); }));
    EXPECT_TRUE(Contains(Status(), "Saved the lineage tree (4 generations) as ")) << Status();
    EXPECT_TRUE(Form->LineageTreeWindow() == nullptr || !Form->LineageTreeWindow()->Visible());
    // The next question starts at the file saved.
    Host().QueueFileAnswer(std::nullopt);
    Host().QueueMenuPick("Export the lineage tree as SVG...");
    Press('F', Alt);
    EXPECT_TRUE(Contains(Host().Questions().back(), "family.svg")) << Host().Questions().back();
    EXPECT_EQ(1u, Host().SavedPictures().size());
}
