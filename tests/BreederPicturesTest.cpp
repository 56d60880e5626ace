#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BreederFixture.h"
#include "Breeder/io/AnimationExport.h"
#include "Breeder/io/GeneAnimation.h"
#include "Breeder/io/PictureExport.h"
#include "Breeder/io/WormPicture.h"
#include "Ui/RasterCanvas.h"
#include "Ui/RecordingCanvas.h"

// The grid's worms are painted smooth; the rest of the window keeps the canvas's own options.
// The worms' calls themselves are those of any worm (the worm's paint tests hold them).
TEST_F(Breeder, TheGridsWormsArePaintedSmoothAndTheRestOfTheWindowAsBefore) {
    TRecordingCanvas canvas;
    Form->PaintTo(canvas);
    const TCanvasOptions smooth{true, 1.0};
    int wormLines = 0;
    int texts = 0;
    for (const TCanvasCall& call : canvas.Calls()) {
        if (call.Op == TCanvasOp::LineTo && call.PenColor == Panel->PenColor() && call.PenWidth == 1) {
            ++wormLines;
            EXPECT_TRUE(call.Options == smooth) << call.ToString();
        } else if (call.Op == TCanvasOp::TextOut) {
            ++texts;
            EXPECT_TRUE(call.Options == TCanvasOptions{}) << call.ToString();
        }
    }
    EXPECT_EQ(Panel->WormCount() * Panel->Worm(0)->Size(), wormLines);
    EXPECT_GT(texts, 0) << "the status lines' text";
    EXPECT_TRUE(canvas.Options() == TCanvasOptions{}) << "the options end with the grid's painting";
}

namespace {

int Count(const std::vector<TCanvasCall>& aCalls, TCanvasOp anOp) {
    return static_cast<int>(std::count_if(aCalls.begin(), aCalls.end(), [anOp](const TCanvasCall& c) { return c.Op == anOp; }));
}

// A worm of aWidth square whose figure is a straight line down its left side, at its clearance
// (every step the same way, straight down).
std::unique_ptr<TWorm> StraightWorm(int aWidth) {
    auto worm = CreateUnowned<TWorm>();
    worm->SetBounds(0, 0, aWidth, aWidth);
    worm->CopyFrom(GeneOf(Bytes(40, 0)).get());
    return worm;
}

// The pixels of row y from the left, as runs: colour and length.
std::vector<std::pair<TColor, int>> RowRuns(const TRasterCanvas& aRaster, int y) {
    std::vector<std::pair<TColor, int>> runs;
    for (int x = 0; x < aRaster.Size().Width; ++x) {
        const TColor colour = aRaster.Pixel(x, y);
        if (runs.empty() || runs.back().first != colour)
            runs.emplace_back(colour, 1);
        else
            ++runs.back().second;
    }
    return runs;
}

std::string Describe(const std::vector<std::pair<TColor, int>>& aRuns) {
    std::string text;
    for (const auto& [colour, length] : aRuns) text += std::to_string(colour) + "x" + std::to_string(length) + " ";
    return text;
}

}  // namespace

// A worm picture in each style, painted by the pixel rules (the raster canvas draws the pen
// scale, not the smoothing): across the middle row run the frame, the background, the line
// and the background again; the pen and the clearance grow with the picture.
TEST(WormPicture, PaintsTheWormInTheStyleChosenWithItsPenGrownWithThePicture) {
    constexpr TColor Paper = 0x123456;
    const auto worm = StraightWorm(80);
    const struct {
        const char* Name = nullptr;
        int Side = 0;
        TWormPictureStyle Style;
        TColor Frame = 0, Ground = 0, Line = 0;
        int FrameWidth = 0, LineWidth = 0;
    } cases[] = {
        {"as on screen, 2.5 times as large", 200, {}, clGray, clWhite, clBlack, 10, 3},
        {"ten times as large", 800, {}, clGray, clWhite, clBlack, 40, 10},
        {"black ground, white lines", 200, {false, clBlack, clWhite, true}, clGray, clBlack, clWhite, 10, 3},
        {"no frames", 200, {false, std::nullopt, clNavy, false}, clWhite, clWhite, clNavy, 0, 3},
        {"transparent", 200, {true, std::nullopt, std::nullopt, true}, clGray, Paper, clBlack, 10, 3},
        {"transparent without frames", 160, {true, clBlack, clMaroon, false}, Paper, Paper, clMaroon, 0, 2},
    };
    for (const auto& c : cases) {
        TRasterCanvas raster({c.Side, c.Side}, Paper);
        TWormPicture::PaintWorm(raster, *worm, c.Side, c.Style);
        const auto runs = RowRuns(raster, c.Side / 2);
        const auto line = std::find_if(runs.begin(), runs.end(), [&c](const auto& aRun) { return aRun.first == c.Line; });
        ASSERT_NE(line, runs.end()) << c.Name << ": " << Describe(runs);
        int lineLeft = 0;
        for (auto run = runs.begin(); run != line; ++run) lineLeft += run->second;
        // Column 0 lies outside the worm's frame, which starts at (1, 1) as on the screen.
        const TColor ground = c.Style.Transparent ? Paper : c.Ground;
        std::vector<TColor> row(static_cast<size_t>(c.Side), ground);
        for (int y = 1; y <= c.FrameWidth; ++y) {
            row[static_cast<size_t>(y)] = c.Frame;
            row[static_cast<size_t>(c.Side - y)] = c.Frame;
        }
        for (int x = lineLeft; x < lineLeft + c.LineWidth; ++x) row[static_cast<size_t>(x)] = c.Line;
        std::vector<std::pair<TColor, int>> expected;
        for (const TColor colour : row) {
            if (expected.empty() || expected.back().first != colour)
                expected.emplace_back(colour, 1);
            else
                ++expected.back().second;
        }
        EXPECT_EQ(Describe(runs), Describe(expected)) << c.Name;
        // The line's middle pixel lies at the worm's clearance, grown with the picture.
        EXPECT_LE(std::abs(lineLeft + c.LineWidth / 2 - worm->Clearance() * c.Side / 80), 1) << c.Name;
    }
}

// The walk look runs the map from the figure's first step to its last, the gene look gives the
// whole figure its gene's colour; the frame keeps its colour in both, as in every look.
TEST(WormPicture, TheWalkAndGeneLooksColourTheFigureOnly) {
    const auto worm = StraightWorm(80);
    for (const bool lines : {true, false}) {
        worm->SetDrawLines(lines);
        for (const TWormColouring colouring : {TWormColouring::Walk, TWormColouring::Gene}) {
            TRecordingCanvas canvas;
            TWormPictureStyle style;
            style.Colouring = colouring;
            TWormPicture::PaintWorm(canvas, *worm, 200, style);
            std::vector<TColor> steps;
            for (const TCanvasCall& call : canvas.Calls()) {
                if (call.Op == TCanvasOp::Rectangle) {
                    EXPECT_EQ(call.PenColor, clGray) << "the frame";
                }
                if (call.Op == TCanvasOp::LineTo || call.Op == TCanvasOp::Ellipse) steps.push_back(call.PenColor);
            }
            const int32_t expected = lines ? worm->Size() : worm->Size() - 1;
            ASSERT_EQ(static_cast<int32_t>(steps.size()), expected);
            if (colouring == TWormColouring::Gene) {
                EXPECT_EQ(steps, std::vector<TColor>(steps.size(), GeneColour(*worm->Gene())));
                continue;
            }
            EXPECT_EQ(steps.front(), WalkColour(0.0));
            EXPECT_EQ(steps.back(), WalkColour(1.0));
            EXPECT_NE(steps[steps.size() / 2], steps.front());
        }
    }
}

TEST(WormColouring, TheWalkMapRunsFromVioletToYellowAndGenesKeepTheirColour) {
    EXPECT_EQ(WalkColour(0.0), static_cast<TColor>(0x540144));  // 0x00BBGGRR
    EXPECT_EQ(WalkColour(1.0), static_cast<TColor>(0x25E7FD));
    EXPECT_EQ(WalkColour(-3.0), WalkColour(0.0));
    EXPECT_EQ(WalkColour(7.0), WalkColour(1.0));
    // Perceptually even: lighter all the way.
    const auto lightness = [](TColor c) { return 0.3 * (c & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * ((c >> 16) & 0xFF); };
    for (int i = 1; i <= 20; ++i) EXPECT_GT(lightness(WalkColour(i / 20.0)), lightness(WalkColour((i - 1) / 20.0))) << i;
    const auto a = StraightWorm(80);
    const auto b = StraightWorm(80);
    EXPECT_EQ(GeneColour(*a->Gene()), GeneColour(*b->Gene()));
    TGene changed(b->Gene());
    changed.Bytes()[3] ^= 1;
    b->CopyFrom(&changed);
    EXPECT_NE(GeneColour(*a->Gene()), GeneColour(*b->Gene()));
    // No gene's colour is lighter than a middle green: each shows on white. The hues all come.
    std::set<int> hues;
    for (uint8_t first = 0; first < 200; ++first) {
        changed.Bytes()[0] = first;
        const TColor colour = GeneColour(changed);
        EXPECT_LE(lightness(colour), 129.0) << std::hex << colour;
        const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, bl = (colour >> 16) & 0xFF;
        hues.insert(r >= g && r >= bl ? 0 : g >= bl ? 1 : 2);
    }
    EXPECT_EQ(3u, hues.size()) << "reds, greens and blues";
}

// The grid picture lays the worms out as the panel does, each in a cell of the size chosen and
// the gaps grown alike: nothing but the grid, whatever the window's size.
TEST_F(Breeder, TheGridPictureLaysTheWormsOutAsOnScreenAtTheCellSizeChosen) {
    for (const int cell : {TWormPicture::MinSide, 100, 600}) {
        const int gap = static_cast<int>(std::lround(static_cast<double>(Panel->Spacing()) * cell / Panel->WormWidth()));
        const TSize size = TWormPicture::GridSize(*Panel, cell);
        EXPECT_EQ(size.Width, Panel->ColCount() * (cell + gap) + gap) << cell;
        EXPECT_EQ(size.Height, Panel->RowCount() * (cell + gap) + gap) << cell;
    }
    TRecordingCanvas canvas;
    TWormPicture::PaintGrid(canvas, *Panel, 100, {});
    std::vector<std::vector<int>> frames;
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Op == TCanvasOp::Rectangle) frames.push_back({call.Origin.X, call.Origin.Y, call.Args[2], call.Args[3]});
    ASSERT_EQ(static_cast<int>(frames.size()), Panel->WormCount());
    const int gap = static_cast<int>(std::lround(static_cast<double>(Panel->Spacing()) * 100 / Panel->WormWidth()));
    for (int32_t i = 0; i < Panel->WormCount(); ++i) {
        const int col = static_cast<int>(i % Panel->ColCount());
        const int row = static_cast<int>(i / Panel->ColCount());
        EXPECT_EQ(frames[static_cast<size_t>(i)], (std::vector<int>{gap + col * (100 + gap), gap + row * (100 + gap), 100, 100})) << i;
    }
    // A cell larger than the limit allows is not offered.
    const TSize largest = TWormPicture::GridSize(*Panel, TWormPicture::MaxGridCell(*Panel));
    const TSize beyond = TWormPicture::GridSize(*Panel, TWormPicture::MaxGridCell(*Panel) + 1);
    EXPECT_LE(int64_t{largest.Width} * largest.Height, TWormPicture::MaxPixels);
    EXPECT_GT(int64_t{beyond.Width} * beyond.Height, TWormPicture::MaxPixels);
}

// Ctrl+E: which pictures first (the parent's, the grid's or both); then for each a question of
// size, background, lines and frames, then the file (PNG or SVG by its suffix or the kind
// chosen); the choices come back at the next export; a cancelled question ends the export; an
// existing file is replaced only after a Yes.
// Ctrl+E's animations: the morph from the parent to the partner (and back) as the settings
// morph, the parent wriggling; each frame painted as a picture of the parent would be, with
// progress that cancels; no morph without a partner.
TEST_F(Breeder, CtrlEExportsTheMorphAndTheWriggleWithProgressThatCancels) {
    struct TWritten {
        TAnimationTarget Target;
        std::vector<std::vector<TCanvasCall>> Frames;
    };
    std::vector<TWritten> written;
    SetAnimationWriter([&written](const TAnimationTarget& aTarget, int64_t aFrames, const TFramePainter& aPaint,
                                  const TProgress& aProgress) {
        TWritten w{aTarget, {}};
        for (int64_t i = 0; i < aFrames; ++i) {
            TRecordingCanvas canvas;
            aPaint(i, canvas);
            w.Frames.push_back(canvas.Calls());
            ReportProgress(aProgress, static_cast<uint64_t>(i) + 1, static_cast<uint64_t>(aFrames));
        }
        written.push_back(std::move(w));
    });
    Panel->SetAudible(6);
    Panel->SetFrozen(2);
    const TWorm& parent = *Panel->Worm(6);
    const TWorm& partner = *Panel->Worm(2);
    const int32_t forth = MorphFrames(*parent.Gene(), *partner.Gene(), Form->Settings().Breeding, Form->Settings().ShortWayMorph,
                                      TAnimationExport::MaxFrames, [](const TGene&) {});
    ASSERT_GT(forth, 2);
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::MorphAnimation});
    Host().QueueValuesAnswer(std::vector<int>{120, 25, TAnimationExport::BlackBackground, 1, 1});
    Host().QueueFileAnswer(Folder.File("morph.webp"), 0);
    Press('E', Ctrl);
    ASSERT_EQ(written.size(), 1u) << Status();
    const TWritten& morph = written[0];
    EXPECT_EQ(morph.Target.Path, Folder.File("morph.webp"));
    EXPECT_TRUE(morph.Target.Webp);
    EXPECT_EQ(morph.Target.Size, (TSize{120, 120}));
    EXPECT_EQ(morph.Target.FramesPerSecond, 25);
    EXPECT_EQ(morph.Target.Background, clBlack);
    ASSERT_EQ(morph.Frames.size(), static_cast<size_t>(2 * forth - 2)) << "there and back, neither end twice";
    // The first frame is the parent's picture in that style; the middle one the partner's.
    const auto picture = [](const TWorm& aWorm) {
        TRecordingCanvas canvas;
        TWormPictureStyle style;
        style.Frames = false;
        style.Background = clBlack;
        style.Colouring = TWormColouring::Walk;
        TWormPicture::PaintWorm(canvas, aWorm, 120, style);
        return canvas.Calls();
    };
    EXPECT_EQ(morph.Frames.front(), picture(parent));
    EXPECT_EQ(morph.Frames[static_cast<size_t>(forth - 1)], picture(partner));
    EXPECT_EQ(morph.Frames.back(), morph.Frames[1]);
    EXPECT_TRUE(Contains(Status(), "Animation written")) << Status();

    // The wriggle, cancelled at its second frame: nothing written.
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::WriggleAnimation});
    Host().QueueValuesAnswer(std::vector<int>{80, 10, TAnimationExport::WhiteBackground, 0, 5});
    Host().QueueFileAnswer(Folder.File("wriggle.gif"), 0);
    Host().QueueProgressCancel(1);
    Press('E', Ctrl);
    EXPECT_EQ(written.size(), 1u);
    EXPECT_TRUE(Contains(Status(), "No animation written")) << Status();
    // Again, to its end: a frame a tick and the first.
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::WriggleAnimation});
    Host().QueueValuesAnswer();
    Host().QueueFileAnswer(Folder.File("wriggle.gif"), 0);
    Press('E', Ctrl);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_FALSE(written[1].Target.Webp);
    EXPECT_EQ(written[1].Frames.size(), 6u) << "the 5 ticks chosen before are offered again";

    // No partner: no question after the first, and the status says why.
    Press(vkEscape, TShiftState{TShift::ssShift});
    const size_t asked = Host().Questions().size();
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::MorphAnimation});
    Press('E', Ctrl);
    EXPECT_EQ(Host().Questions().size(), asked + 1);
    EXPECT_TRUE(Contains(Status(), "needs a partner")) << Status();
    SetAnimationWriter({});
}

// The look chosen at Ctrl+E colours each worm of the grid's picture by its own gene, and it is
// offered again.
TEST_F(Breeder, TheGridPictureTakesTheLookChosen) {
    // No parent: the grid alone, without the question which.
    Panel->SetAudible(-1);
    Host().QueueValuesAnswer(std::vector<int>{60, TPictureExport::WhiteBackground, 0, TPictureExport::AsOnScreenFrames,
                                              static_cast<int>(TWormColouring::Gene)});
    Host().QueueFileAnswer(Folder.File("grid.png"), 0);
    Press('E', Ctrl);
    ASSERT_EQ(Host().SavedPictures().size(), 1u);
    std::vector<TColor> expected, got;
    for (int32_t i = 0; i < Panel->WormCount(); ++i)
        for (int32_t s = 0; s < Panel->Worm(i)->Size(); ++s) expected.push_back(GeneColour(*Panel->Worm(i)->Gene()));
    for (const TCanvasCall& call : Host().SavedPictures()[0].Calls)
        if (call.Op == TCanvasOp::LineTo) got.push_back(call.PenColor);
    EXPECT_EQ(got, expected);
    Host().QueueValuesAnswer(std::nullopt);
    Press('E', Ctrl);
    EXPECT_TRUE(Contains(Host().Questions().back(), "Look=Colour of the gene")) << Host().Questions().back();
}

TEST_F(Breeder, ExportAsksTheStyleAndTheFileAndWritesPngOrSvg) {
    Panel->SetAudible(6);
    const std::string worm = Folder.File("worm.svg");
    const std::string grid = Folder.File("grid.png");
    Host().QueueValuesAnswer();   // both, as offered
    Host().QueueValuesAnswer(std::vector<int>{300, TPictureExport::TransparentBackground, 1, TPictureExport::NoFrames});
    Host().QueueFileAnswer(Folder.File("worm"), 1);
    Host().QueueValuesAnswer(std::vector<int>{100});
    Host().QueueFileAnswer(grid, 0);
    Press('E', Ctrl);

    const auto& pictures = Host().SavedPictures();
    ASSERT_EQ(2u, pictures.size());
    const auto& w = pictures[0];
    EXPECT_EQ(w.Path, worm);
    EXPECT_EQ(w.Size, (TSize{300, 300}));
    EXPECT_EQ(w.Options.Format, TPictureFormat::Svg);
    EXPECT_EQ(w.Options.Background, std::nullopt) << "transparent";
    EXPECT_EQ(Count(w.Calls, TCanvasOp::LineTo), Panel->Worm(6)->Size());
    for (const TCanvasCall& call : w.Calls) {
        EXPECT_TRUE(call.Options.Antialiased) << call.ToString();
        EXPECT_DOUBLE_EQ(call.Options.PenScale, 300.0 / Panel->WormWidth()) << call.ToString();
        if (call.Op == TCanvasOp::LineTo) {
            EXPECT_EQ(call.PenColor, TPictureExport::LineColours[0]) << call.ToString();
        }
    }
    const auto& g = pictures[1];
    EXPECT_EQ(g.Path, grid);
    EXPECT_EQ(g.Size, TWormPicture::GridSize(*Panel, 100));
    EXPECT_EQ(g.Options.Format, TPictureFormat::Png);
    EXPECT_EQ(g.Options.Background, clWhite);
    EXPECT_EQ(Count(g.Calls, TCanvasOp::LineTo), Panel->WormCount() * Panel->Worm(0)->Size());
    EXPECT_TRUE(Contains(Status(), worm) && Contains(Status(), grid)) << Status();

    // The next export offers what was chosen. Cancel on the parent's question ends it: no
    // question for the grid.
    const auto questionsOf = [this](const std::function<void()>& anExport) {
        const size_t asked = Host().Questions().size();
        anExport();
        return std::vector<std::string>(Host().Questions().begin() + static_cast<long>(asked), Host().Questions().end());
    };
    Host().QueueValuesAnswer();
    Host().QueueValuesAnswer(std::nullopt);
    std::vector<std::string> questions = questionsOf([this] { Press('E', Ctrl); });
    EXPECT_EQ(2u, Host().SavedPictures().size());
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Export pictures: Pictures=Both");
    EXPECT_EQ(questions[1], "Picture of the parent: Size=300 px, Background=Transparent, Lines=Black, Frames=None, Look=Line");
    EXPECT_TRUE(Contains(Status(), "No picture written")) << Status();
    // Escape at the first question writes nothing and asks nothing more.
    Host().QueueValuesAnswer(std::nullopt);
    EXPECT_EQ(1u, questionsOf([this] { Press('E', Ctrl); }).size());
    EXPECT_TRUE(Contains(Status(), "No picture written")) << Status();

    // The grid alone, onto a file that exists: a No to replacing it writes nothing.
    TempFolder::WriteBytes(grid, "old");
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::GridPicture});
    Host().QueueValuesAnswer();
    Host().QueueFileAnswer(grid, 0);
    Host().QueueConfirmAnswer(false);
    questions = questionsOf([this] { Press('E', Ctrl); });
    EXPECT_EQ(2u, Host().SavedPictures().size());
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0], "Export pictures: Pictures=Both");
    EXPECT_EQ(questions[1], "Picture of the grid: Cell size=100 px, Background=As on screen, Lines=As on screen, Frames=As on screen, Look=Line");
    EXPECT_EQ(questions[2], "Picture of the grid: save " + grid);
    EXPECT_TRUE(Contains(questions[3], "Replace")) << questions[3];
    EXPECT_TRUE(Contains(Status(), "No picture written")) << Status();
    // The parent alone: only its questions (the answer to the first offered again).
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::ParentPicture});
    Host().QueueValuesAnswer();
    Host().QueueFileAnswer(worm, 1);
    Host().QueueConfirmAnswer(true);
    questions = questionsOf([this] { Press('E', Ctrl); });
    ASSERT_EQ(3u, Host().SavedPictures().size());
    EXPECT_EQ(Host().SavedPictures().back().Path, worm);
    ASSERT_GE(questions.size(), 3u);
    EXPECT_EQ(questions[0], "Export pictures: Pictures=The grid");
    EXPECT_EQ(questions[1].rfind("Picture of the parent: ", 0), 0u) << questions[1];

    // Without a parent only the grid is asked for.
    MakeForm();
    ASSERT_EQ(Panel->Worm(Panel->Audible()), nullptr);
    Press('E', Ctrl);
    EXPECT_EQ(Host().Questions().back().rfind("Picture of the grid: ", 0), 0u) << Host().Questions().back();
}

TEST(PictureExport, TheFormatIsTheNamesSuffixsOrElseTheFiltersChosen) {
    const struct {
        const char* Path;
        int Filter;
        TPictureFormat Expected;
    } cases[] = {
        {"a.svg", 0, TPictureFormat::Svg}, {"a.SVG", -1, TPictureFormat::Svg}, {"a.png", 1, TPictureFormat::Png},
        {"a", 1, TPictureFormat::Svg},     {"a.jpg", 1, TPictureFormat::Svg},  {"a", -1, TPictureFormat::Png},
        {"dir.svg/a", 0, TPictureFormat::Png},
    };
    for (const auto& c : cases) EXPECT_EQ(TPictureExport::FormatFor(c.Path, c.Filter), c.Expected) << c.Path << " " << c.Filter;
}

// Ctrl+O: unsaved changes are asked about first (Save, Discard, Cancel); the file dialog then
// opens another gene file in place of this one, and a cancel there changes nothing.
TEST_F(Breeder, CtrlOOpensAnotherGeneFileAfterAskingAboutUnsavedChanges) {
    Store("alpha");
    Press('S', Ctrl);
    const std::string other = Folder.File("other.txt");
    std::filesystem::copy_file(GeneFile, other);
    const struct {
        const char* Name = nullptr;
        bool Modify = false;
        std::optional<TSaveChoice> Choice;
        bool ChooseFile = false;
        bool Opens = false;
        const char* Names = nullptr;  // the list afterwards
    } cases[] = {
        {"no changes", false, std::nullopt, true, true, "alpha"},
        {"no changes, the dialog cancelled", false, std::nullopt, false, false, "alpha"},
        {"changes, Cancel", true, TSaveChoice::Cancel, true, false, "alpha beta"},
        {"changes, Discard", true, TSaveChoice::Discard, true, true, "alpha"},
        {"changes, Save", true, TSaveChoice::Save, true, true, "alpha"},
    };
    for (const auto& c : cases) {
        MakeForm();
        if (c.Modify) Store("beta");
        const size_t asked = Host().Questions().size();
        const bool askedFile = c.Choice != TSaveChoice::Cancel;
        if (c.Choice) Host().QueueSaveAnswer(*c.Choice);
        if (askedFile) Host().QueueFileAnswer(c.ChooseFile ? std::optional<std::string>(other) : std::nullopt);
        Press('O', Ctrl);
        const std::vector<std::string> questions(Host().Questions().begin() + static_cast<long>(asked), Host().Questions().end());
        EXPECT_EQ(Form->GeneFileName(), c.Opens ? other : GeneFile) << c.Name;
        EXPECT_EQ(Names(), c.Names) << c.Name;
        ASSERT_EQ(questions.size(), (c.Choice ? 1u : 0u) + (askedFile ? 1u : 0u)) << c.Name;
        if (c.Choice) {
            EXPECT_TRUE(Contains(questions[0], "before opening another gene file")) << questions[0];
        }
        if (askedFile) {
            EXPECT_EQ(questions.back(), "Open a gene file: open " + GeneFile) << c.Name;
        }
        if (c.Choice == TSaveChoice::Save) {
            EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), "beta")) << "saved first";
        }
        TempFolder::WriteBytes(GeneFile, TempFolder::ReadBytes(other));
    }
}
