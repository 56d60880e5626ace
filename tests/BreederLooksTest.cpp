#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BreederFixture.h"
#include "Breeder/io/WormPicture.h"
#include "Breeder/model/WormLooks.h"
#include "Breeder/ui/LineageTreeWindow.h"
#include "Breeder/ui/LockMark.h"
#include "Breeder/ui/LongGenes.h"
#include "Breeder/ui/LookPainting.h"
#include "Breeder/ui/WormColouring.h"
#include "Breeder/ui/WormStillView.h"
#include "Ui/RasterCanvas.h"
#include "Ui/RecordingCanvas.h"
#include "Worms/core/Gene.h"

// The worms' looks on the screen, painted headless by the pixel rules (the raster canvas), where
// every colour drawn is exact.
namespace {

// The colours of the pixels of aRect (device coordinates) of aRaster.
std::vector<TColor> Pixels(const TRasterCanvas& aRaster, const TRect& aRect) {
    std::vector<TColor> pixels;
    for (int y = aRect.Top; y < aRect.Bottom; ++y)
        for (int x = aRect.Left; x < aRect.Right; ++x) pixels.push_back(aRaster.Pixel(x, y));
    return pixels;
}

std::set<TColor> Colours(const std::vector<TColor>& aPixels) { return {aPixels.begin(), aPixels.end()}; }

// The grid as the screen shows it.
std::unique_ptr<TRasterCanvas> PaintedGrid(TWormPanel& aPanel) {
    auto raster = std::make_unique<TRasterCanvas>(TSize{aPanel.Width(), aPanel.Height()}, clFuchsia);
    aPanel.PaintTo(*raster);
    return raster;
}

// Where worm anIndex lies in the grid's painting.
TRect WormRect(const TWormPanel& aPanel, int32_t anIndex) {
    const TWorm& worm = *aPanel.Worm(anIndex);
    const int border = aPanel.BorderSize();
    return TRect::FromBounds(border + worm.Left(), border + worm.Top(), worm.Width(), worm.Height());
}

}  // namespace

class BreederLooks : public Breeder {
protected:
    void SetLook(TWormColouring aLook) {
        TBreederSettings settings = Form->Settings();
        settings.Look = aLook;
        Form->ChangeSettings(settings);
    }
};

// Each look's worm on the screen is, pixel for pixel, the still picture that the export writes of
// the same gene in the same look at the worm's size; the looks differ from each other.
TEST_F(BreederLooks, TheGridShowsEachLookAsTheStillPictureExportPaintsIt) {
    const int32_t index = 3;
    const TWorm& worm = *Panel->Worm(index);
    ASSERT_FALSE(worm.Audible() || worm.Frozen()) << "the export leaves the marks out";
    std::set<std::vector<TColor>> looks;
    for (const TWormColouring look : WormColourings) {
        SetLook(look);
        const auto screenPainting = PaintedGrid(*Panel);
        const TRasterCanvas& screen = *screenPainting;
        TRasterCanvas picture({worm.Width(), worm.Height()}, clFuchsia);
        TWormPictureStyle style;
        style.Colouring = look;
        TWormPicture::PaintWorm(picture, worm, worm.Width(), style);
        // The worm paints from (1, 1): its first row and column are the grid's on the screen, the
        // picture's ground in the file.
        const TRect rect = WormRect(*Panel, index);
        const std::vector<TColor> shown = Pixels(screen, {rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom});
        EXPECT_EQ(shown, Pixels(picture, {1, 1, worm.Width(), worm.Height()})) << ColouringWord(look);
        looks.insert(shown);
        const std::set<TColor> colours = Colours(shown);
        EXPECT_EQ(look == TWormColouring::Line, colours.count(worm.PenColor()) > 0) << ColouringWord(look);
        EXPECT_EQ(look == TWormColouring::Gene, colours.count(GeneColour(*worm.Gene())) > 0) << ColouringWord(look);
        EXPECT_EQ(look == TWormColouring::Walk, colours.count(WalkColour(0.0)) > 0) << ColouringWord(look);
    }
    EXPECT_EQ(3u, looks.size());
}

// The parent's and the partner's borders and the padlock keep their colours in every look.
TEST_F(BreederLooks, TheMarksAndThePadlockShowInEveryLook) {
    Panel->SetAudible(0);
    Panel->SetFrozen(1);
    ASSERT_TRUE(Form->Locks().Toggle(2));
    TLockMark* lock = nullptr;
    for (int i = 0; i < Panel->ControlCount(); ++i)
        if (auto* mark = dynamic_cast<TLockMark*>(Panel->Controls(i))) lock = mark;
    ASSERT_NE(nullptr, lock);
    for (const TWormColouring look : WormColourings) {
        SetLook(look);
        const auto screenPainting = PaintedGrid(*Panel);
        const TRasterCanvas& screen = *screenPainting;
        const auto border = [&](int32_t anIndex) {
            const TRect rect = WormRect(*Panel, anIndex);
            return screen.Pixel(rect.Left + 2, rect.Top + rect.Height() / 2);
        };
        EXPECT_EQ(Panel->BorderColorAudible(), border(0)) << ColouringWord(look);
        EXPECT_EQ(Panel->BorderColorFrozen(), border(1)) << ColouringWord(look);
        EXPECT_EQ(Panel->BorderColorNormal(), border(2)) << ColouringWord(look);
        const int left = Panel->BorderSize() + lock->Left();
        const int top = Panel->BorderSize() + lock->Top();
        EXPECT_EQ(TLockMark::Color, screen.Pixel(left + 4, top + 9)) << "the padlock's body, " << ColouringWord(look);
        EXPECT_EQ(clBlack, screen.Pixel(left + 8, top + 11)) << "its keyhole, " << ColouringWord(look);
    }
}

// C goes through the looks and back to the line; the status line names each, the settings keep
// it, and the next picture exports offer it (until one is chosen there).
TEST_F(BreederLooks, CGoesThroughTheLooksWhichTheNextExportsOffer) {
    const std::vector<TWormColouring> expected{TWormColouring::Walk, TWormColouring::Gene, TWormColouring::Line};
    for (const TWormColouring look : expected) {
        Press('C');
        EXPECT_EQ(look, Form->Settings().Look);
        EXPECT_TRUE(Contains(Form->LastAction(), ColouringText(look))) << Form->LastAction();
        EXPECT_EQ(static_cast<int>(look), Form->Session().Pictures.Worm.Look);
        EXPECT_EQ(static_cast<int>(look), Form->Session().Pictures.Grid.Look);
        EXPECT_EQ(static_cast<int>(look), Form->Session().Animations.Morph.Look);
        EXPECT_EQ(static_cast<int>(look), Form->Session().Animations.Wriggle.Look);
    }
    EXPECT_EQ(TWormColouring::Line, Form->Settings().Look);
    // Undo has nothing of it to take back: a look changes no worm.
    EXPECT_TRUE(Form->History().UndoTitle().empty()) << Form->History().UndoTitle();
}

// A look read from the settings file at the start is what the first picture exports offer, as
// a look set by C is.
TEST_F(BreederLooks, TheLookOfTheSettingsFileIsWhatTheFirstExportsOffer) {
    const std::string settings = Folder.File("settings.conf");
    TempFolder::WriteBytes(settings, "look = walk\n");
    Form->UseSettingsFile(settings);
    ASSERT_EQ(TWormColouring::Walk, Form->Settings().Look);
    const int walk = static_cast<int>(TWormColouring::Walk);
    EXPECT_EQ(walk, Form->Session().Pictures.Worm.Look);
    EXPECT_EQ(walk, Form->Session().Pictures.Grid.Look);
    EXPECT_EQ(walk, Form->Session().Animations.Morph.Look);
    EXPECT_EQ(walk, Form->Session().Animations.Wriggle.Look);
}

// The stored genes' pictures, the picked gene's preview, the generations' pictures and the large
// view take the look: their figures in the gene's colour in the gene look, in the pen's in the line.
TEST_F(BreederLooks, TheAlbumThePreviewTheGenerationsAndTheLargeViewTakeTheLook) {
    Panel->SetAudible(0);
    Store("first");
    Press(vkReturn);
    Box->SetItemIndex(0);
    Form->RunCommand(TBreederCommand::NextGene);
    const TGene& gene = *Box->GeneAt(0);
    const TColor geneColour = GeneColour(gene);
    for (const TWormColouring look : {TWormColouring::Gene, TWormColouring::Line}) {
        SetLook(look);
        const TColor figure = look == TWormColouring::Gene ? geneColour : Panel->PenColor();
        const TColor other = look == TWormColouring::Gene ? Panel->PenColor() : geneColour;
        const TSize size = Box->ItemPictureSize();
        TRasterCanvas album(size);
        Box->PaintItemPicture(0, album);
        EXPECT_EQ(1u, Colours(Pixels(album, {0, 0, size.Width, size.Height})).count(figure)) << ColouringWord(look);
        EXPECT_EQ(0u, Colours(Pixels(album, {0, 0, size.Width, size.Height})).count(other)) << ColouringWord(look);

        ASSERT_NE(nullptr, Form->GenePreview->Gene());
        EXPECT_EQ(look, Form->GenePreview->Colouring());
        TRasterCanvas preview({Form->GenePreview->Width(), Form->GenePreview->Height()});
        Form->GenePreview->PaintTo(preview);
        const std::set<TColor> previewColours = Colours(Pixels(preview, Form->GenePreview->PictureRect()));
        EXPECT_EQ(1u, previewColours.count(figure)) << ColouringWord(look);
        EXPECT_EQ(0u, previewColours.count(other)) << ColouringWord(look);

        const TSize strip = Form->LineageBox->ItemPictureSize();
        const TColor parentColour = GeneColour(*Panel->Worm(0)->Gene());
        TRasterCanvas generation(strip);
        Form->LineageBox->PaintItemPicture(0, generation);
        EXPECT_EQ(look == TWormColouring::Gene,
                  Colours(Pixels(generation, {0, 0, strip.Width, strip.Height})).count(parentColour) > 0)
            << ColouringWord(look);

        ASSERT_TRUE(Form->ShowWorm(0, TFormBreeder::TWormView::Still));
        auto* still = dynamic_cast<TWormStillView*>(Form->ShownView());
        ASSERT_NE(nullptr, still);
        TRasterCanvas large({still->Width(), still->Height()});
        still->PaintTo(large);
        const TWorm& shown = *still->Worm;
        const std::set<TColor> largeColours =
            Colours(Pixels(large, TRect::FromBounds(shown.Left(), shown.Top(), shown.Width(), shown.Height())));
        EXPECT_EQ(look == TWormColouring::Gene, largeColours.count(parentColour) > 0) << ColouringWord(look);
        EXPECT_EQ(look == TWormColouring::Line, largeColours.count(Panel->PenColor()) > 0) << ColouringWord(look);
        still->Close();
        ASSERT_EQ(nullptr, Form->ShownView());
    }
}

// A look that is no line gives each worm's figure steps their colours, and nothing else: a gene
// too long for worms stays crossed out in the pen's colour.
TEST(LookPainting, AGeneTooLongForWormsIsCrossedOutInEveryLook) {
    TGene gene;
    gene.SetSize(MaxWormGeneLength + 1);
    const TWormLook look;
    for (const TWormColouring colouring : WormColourings) {
        TRasterCanvas raster({40, 40});
        PaintStoredGeneInLook(raster, gene, look, colouring, {40, 40});
        EXPECT_EQ(look.BorderColorNormal, raster.Pixel(20, 20)) << ColouringWord(colouring);
    }
}

TEST(WormLooks, TheWordsReadBackAndTheNextLookCycles) {
    for (const TWormColouring look : WormColourings) EXPECT_EQ(look, ColouringOfWord(ColouringWord(look)));
    EXPECT_EQ(std::nullopt, ColouringOfWord("Line"));
    EXPECT_EQ(std::nullopt, ColouringOfWord(""));
    EXPECT_EQ(TWormColouring::Walk, NextColouring(TWormColouring::Line));
    EXPECT_EQ(TWormColouring::Gene, NextColouring(TWormColouring::Walk));
    EXPECT_EQ(TWormColouring::Line, NextColouring(TWormColouring::Gene));
}

// A worm copied for other programs (Ctrl+C, or dragged out) goes in the look the screen shows.
TEST_F(BreederLooks, ACopiedWormsPictureHasTheScreensLook) {
    Panel->SetAudible(4);
    const TWorm& parent = *Panel->Worm(4);
    for (const TWormColouring look : {TWormColouring::Gene, TWormColouring::Line}) {
        SetLook(look);
        Press('C', Ctrl);
        const TColor figure = look == TWormColouring::Gene ? GeneColour(*parent.Gene()) : parent.PenColor();
        std::vector<TColor> lines;
        for (const TCanvasCall& call : Host().Clipboard().Picture)
            if (call.Op == TCanvasOp::LineTo) lines.push_back(call.PenColor);
        EXPECT_EQ(std::vector<TColor>(static_cast<size_t>(parent.Size()), figure), lines) << ColouringWord(look);
    }
}

// The lineage's tree takes the look, on the screen and in the picture saved of it (Ctrl+S there,
// and the File menu's export); a tree window opened later starts in it.
TEST_F(BreederLooks, TheLineageTreeTakesTheLookOnScreenAndInItsPicture) {
    Panel->SetAudible(0);
    Press(vkReturn);
    const TColor parent = GeneColour(*Panel->Worm(0)->Gene());
    SetLook(TWormColouring::Gene);
    Press('T');
    TLineageTreeWindow* window = Form->LineageTreeWindow();
    ASSERT_NE(nullptr, window);
    const auto penColours = [](const std::vector<TCanvasCall>& aCalls) {
        std::set<TColor> colours;
        for (const TCanvasCall& call : aCalls)
            if (call.Op == TCanvasOp::LineTo) colours.insert(call.PenColor);
        return colours;
    };
    for (const TWormColouring look : {TWormColouring::Gene, TWormColouring::Line}) {
        SetLook(look);
        EXPECT_EQ(look, window->View->Colouring());
        TRecordingCanvas canvas;
        window->View->PaintTo(canvas);
        EXPECT_EQ(look == TWormColouring::Gene, penColours(canvas.Calls()).count(parent) > 0) << ColouringWord(look);
        Host().QueueFileAnswer(std::string(std::string("tree-") + ColouringWord(look)));
        uint16_t key = 'S';
        window->KeyDown(key, Ctrl);
        ASSERT_FALSE(Host().SavedPictures().empty());
        EXPECT_EQ(look == TWormColouring::Gene, penColours(Host().SavedPictures().back().Calls).count(parent) > 0)
            << ColouringWord(look);
    }
    SetLook(TWormColouring::Gene);
    Host().QueueFileAnswer(std::string("exported"));
    Form->RunCommand(TBreederCommand::ExportLineageTree);
    ASSERT_TRUE(Host().SavedPictures().back().Path.ends_with("exported.svg")) << Host().SavedPictures().back().Path;
    EXPECT_EQ(1u, penColours(Host().SavedPictures().back().Calls).count(parent));
}
