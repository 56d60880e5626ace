/*
 * Checks the worms-render program from the outside, and the animation writer and command-line
 * reader by direct calls. The fixture makes a folder with a small gene file, Run starts the
 * program there through the shell, and Bytes and Png read back what it wrote. Animations are
 * decoded and their frames compared with still pictures made with the same options, so no stored
 * reference pictures are needed. The writer's progress callback is used both to follow its steps
 * and to cancel it midway.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Breeder/model/BreederSettings.h"
#include "Breeder/io/GeneAnimation.h"
#include "Render/AnimationWriter.h"
#include "Render/GenePictures.h"
#include "Rtl/Exceptions.h"
#include "Ui/Canvas.h"
#include "Ui/qt/QtPictureFile.h"
#include "Render/RenderCommandLine.h"
#include "Worms/core/Gene.h"
#include "tests/AnimationDecoders.h"

namespace {

// worms-render itself, run as a script runs it.
struct TRun {
    // Stays -1 when the program did not exit by itself, for instance because a signal ended it.
    int Status = -1;
    std::string Errors;
};

class RenderTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    // In the gene file the first number of a gene says how many values follow. The stream is a
    // temporary, so the file is flushed and closed at the end of its statement, before a test
    // starts the program.
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() / ("worms-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        // Three genes: a square walk, a bend, and a short one.
        std::ofstream(Folder / "genes.txt", std::ios::binary)
            << "3\r\nsquare = 12, 0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192;\r\n"
               "bend = 12, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120;\r\n"
               "short = 4, 5, 6, 7, 8;\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Path(const std::string& aName) const { return (Folder / aName).string(); }

    // Runs in Folder, so file names in anArguments are relative to it; the shell splits the
    // arguments at spaces. The display variables are removed so that the program has to draw
    // without a screen. Its error output goes to errors.txt, which the next run overwrites.
    TRun Run(const std::string& anArguments) const {
        const std::string errors = Path("errors.txt");
        const std::string command = "cd '" + Folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" WORMS_RENDER_PROGRAM "' " +
                                    anArguments + " 2>'" + errors + "' >/dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(errors);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, {std::istreambuf_iterator<char>(in), {}}};
    }

    std::vector<uint8_t> Bytes(const std::string& aName) const {
        std::ifstream in(Path(aName), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; after a failed
    // load the test goes on.
    TRgbaFrame Png(const std::string& aName) const {
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(Path(aName)), "PNG")) << aName;
        return FrameOf(image);
    }

    std::filesystem::path Folder;
};

TEST_F(RenderTest, AnimationsStartAndEndOnTheStillPicturesOfTheirGenes) {
    for (const std::string look : {"line", "walk"}) {
        for (const std::string background : {"white", "black"}) {
            // Stills and animations share these options, so their frames can be equal pixel for
            // pixel. The runs without --name start from square, the first gene in the file.
            const std::string options = " --size 120 --look " + look + " --background " + background;
            ASSERT_EQ(Run("genes.txt --out square.png" + options).Status, 0);
            ASSERT_EQ(Run("genes.txt --name bend --out bend.png" + options).Status, 0);
            ASSERT_EQ(Run("genes.txt --out morph.webp --morph-to bend --fps 25" + options).Status, 0);
            const TDecodedAnimation webp = DecodeWebp(Bytes("morph.webp"));
            ASSERT_GE(webp.Frames.size(), 3u) << options;
            EXPECT_EQ(webp.Frames.front(), Png("square.png")) << options;
            EXPECT_EQ(webp.Frames.back(), Png("bend.png")) << options;
            // WebP durations are in milliseconds: 1000 / 25 = 40. Those of the GIF below are in
            // hundredths of a second: 100 / 25 = 4.
            EXPECT_EQ(webp.Durations, std::vector<int>(webp.Durations.size(), 40)) << options;
            if (look != "line") continue;
            // A line on a plain ground has fewer than 256 colours: the GIF keeps them exactly.
            ASSERT_EQ(Run("genes.txt --out morph.gif --morph-to bend --fps 25" + options).Status, 0);
            const TDecodedAnimation gif = DecodeGif(Bytes("morph.gif"));
            EXPECT_EQ(gif.Frames.size(), webp.Frames.size()) << options;
            ASSERT_FALSE(gif.Frames.empty());
            EXPECT_EQ(gif.Frames.front(), Png("square.png")) << options;
            EXPECT_EQ(gif.Frames.back(), Png("bend.png")) << options;
            EXPECT_EQ(gif.Durations, std::vector<int>(gif.Durations.size(), 4)) << options;
            EXPECT_TRUE(gif.LoopsForever && webp.LoopsForever);
        }
    }
}

TEST_F(RenderTest, AMorphHasAFrameForEveryStepOfTheProgramsMorph) {
    TGene from, to;
    from.SetSize(12);
    to.SetSize(12);
    const uint8_t square[] = {0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192};
    for (int i = 0; i < 12; ++i) {
        from.SetData(i, square[i]);
        // Gives the values of bend in genes.txt: i = 0 makes 10 and i = 11 makes 120.
        to.SetData(i, static_cast<uint8_t>(10 * (i + 1)));
    }
    const TBreederSettings settings;
    // Only the returned count matters, so the callback does nothing. The settings are the
    // defaults, and the program's morph has to use the same ones for the counts to agree.
    const int32_t frames = MorphFrames(from, to, settings.Breeding, settings.ShortWayMorph, 1000, [](const TGene&) {});
    ASSERT_EQ(Run("genes.txt --size 60 --out morph.gif --morph-to bend").Status, 0);
    EXPECT_EQ(DecodeGif(Bytes("morph.gif")).Frames.size(), static_cast<size_t>(frames));
}

TEST_F(RenderTest, AWriggleHasAFrameATickAndASeedRepeatsIt) {
    ASSERT_EQ(Run("genes.txt --name bend --size 80 --out still.png").Status, 0);
    ASSERT_EQ(Run("genes.txt --name bend --size 80 --out a.gif --wriggle 6 --seed 7 --fps 20").Status, 0);
    ASSERT_EQ(Run("genes.txt --name bend --size 80 --out b.gif --wriggle 6 --seed 7 --fps 20").Status, 0);
    const TDecodedAnimation gif = DecodeGif(Bytes("a.gif"));
    // The starting picture and one frame for each of the 6 ticks; at 20 frames a second each lasts
    // 100 / 20 = 5 hundredths.
    ASSERT_EQ(gif.Frames.size(), 7u);
    EXPECT_EQ(gif.Frames.front(), Png("still.png"));
    EXPECT_EQ(gif.Durations, std::vector<int>(7, 5));
    EXPECT_EQ(Bytes("a.gif"), Bytes("b.gif"));
}

TEST_F(RenderTest, StillPicturesAndTheContactSheet) {
    ASSERT_EQ(Run("genes.txt --out one.png --size 100").Status, 0);
    EXPECT_EQ(Png("one.png").Width, 100);
    ASSERT_EQ(Run("genes.txt --out one.svg --size 100").Status, 0);
    const std::vector<uint8_t> svg = Bytes("one.svg");
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
    ASSERT_EQ(Run("genes.txt --all --out sheet.png --size 100 --look gene --background none").Status, 0);
    const TRgbaFrame sheet = Png("sheet.png");
    // Three genes: two columns, two rows, a twentieth of a cell between them.
    EXPECT_EQ(sheet.Width, 2 * 100 + 3 * 5);
    // Two cells have three gaps because the gap also runs along the outer edges: 5 + 100 + 5 + 100
    // + 5 = 215. The cells therefore start at 5 and 110.
    EXPECT_EQ(sheet.Height, 2 * 100 + 3 * 5);
    EXPECT_EQ(sheet.Pixels[0] >> 24, 0u) << "transparent where nothing is drawn";
    // Each of the three cells holds a figure, the fourth none.
    const auto drawn = [&sheet](int aLeft, int aTop) {
        // Counts the pixels of one 100 by 100 cell whose alpha, the top byte, is not 0; with
        // --background none the ground adds nothing.
        int count = 0;
        for (int y = aTop; y < aTop + 100; ++y)
            for (int x = aLeft; x < aLeft + 100; ++x) count += (sheet.Pixels[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width) + static_cast<size_t>(x)] >> 24) != 0;
        return count;
    };
    EXPECT_GT(drawn(5, 5), 0);
    EXPECT_GT(drawn(110, 5), 0);
    EXPECT_GT(drawn(5, 110), 0);
    EXPECT_EQ(drawn(110, 110), 0);
}

TEST_F(RenderTest, ErrorsAreOneLineAndExitTwoWritingNothing) {
    std::ofstream(Path("notes.txt")) << "shopping list\neggs\n";
    const struct {
        const char* Arguments;
        const char* Says;
    } cases[] = {
        {"genes.txt --out out.png --name nobody", "no gene named 'nobody'"},
        {"genes.txt --out out.gif --morph-to nobody", "no gene named 'nobody'"},
        {"missing.txt --out out.png", "cannot read 'missing.txt'"},
        {"notes.txt --out out.png", "is not a gene file"},
        {"genes.txt --out out.jpg", "must end in .png, .svg, .gif or .webp"},
        {"genes.txt --out out.png --colour red", "unknown option --colour"},
        {"genes.txt --out out.png --size 3", "--size takes a whole number"},
        {"genes.txt --out out.png --look plaid", "--look takes line|walk|gene"},
        {"genes.txt --out out.png --wriggle 5", "an animation is written as .gif or .webp"},
        {"genes.txt --out out.gif --all --wriggle 5", "not of --all"},
        {"genes.txt --out out.gif --morph-to bend --wriggle 5", "do not go together"},
        {"genes.txt --all --name bend --out out.png", "do not go together"},
        {"genes.txt", "no --out file given"},
        {"--out out.png", "no gene file given"},
    };
    // The cases share one folder, so a file written by one would also show up in the checks of
    // those after it.
    for (const auto& c : cases) {
        const TRun run = Run(c.Arguments);
        EXPECT_EQ(run.Status, 2) << c.Arguments;
        EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << c.Arguments << ": " << run.Errors;
        EXPECT_TRUE(run.Errors.starts_with("worms-render: ")) << run.Errors;
        EXPECT_EQ(std::count(run.Errors.begin(), run.Errors.end(), '\n'), 1) << c.Arguments << ": " << run.Errors;
        for (const char* out : {"out.png", "out.gif", "out.jpg"}) EXPECT_FALSE(std::filesystem::exists(Path(out))) << c.Arguments;
    }
}

// The breeding program's writer: frames as the pictures of the same options, progress a frame,
// and a cancel that leaves the file there as it was.
TEST_F(RenderTest, TheProgramsWriterPaintsEachFrameAndACancelLeavesTheFile) {
    // Moves a box 6 pixels wide by 4 pixels a frame, so that neighbouring frames differ: frame 3
    // covers 12 to 18 across.
    const TFramePainter paint = [](int64_t aFrame, TCanvas& aCanvas) {
        aCanvas.Brush().Color = clNavy;
        aCanvas.FillRect({static_cast<int>(aFrame) * 4, 2, static_cast<int>(aFrame) * 4 + 6, 12});
    };
    const TAnimationTarget target{Path("a.webp"), true, {40, 20}, 20, clWhite};
    std::vector<uint64_t> heard;
    // The callback's answer says whether to go on. Five frames give a total of 6, one step more
    // than the frames, hence seven calls from 0 to 6; any other total would answer false and end
    // in ECancelled.
    WriteAnimationFile(target, 5, paint, [&heard](uint64_t aDone, uint64_t aTotal) {
        heard.push_back(aDone);
        return aTotal == 6;
    });
    EXPECT_EQ(heard, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5, 6}));
    const TDecodedAnimation decoded = DecodeWebp(Bytes("a.webp"));
    ASSERT_EQ(decoded.Frames.size(), 5u);
    TPictureOptions options;
    options.Background = clWhite;
    EXPECT_EQ(decoded.Frames[3], FrameOf(PaintPictureImage({40, 20}, options, [&](TCanvas& aCanvas) { paint(3, aCanvas); })));
    EXPECT_EQ(decoded.Durations, std::vector<int>(5, 50));

    // Both formats are pointed at the existing a.webp and stopped when aDone reaches 3, with the
    // work partly done, to show that the old bytes survive.
    const std::vector<uint8_t> before = Bytes("a.webp");
    for (const bool webp : {true, false}) {
        TAnimationTarget again = target;
        again.Webp = webp;
        EXPECT_THROW(WriteAnimationFile(again, 5, paint, [](uint64_t aDone, uint64_t) { return aDone < 3; }), ECancelled);
    }
    EXPECT_EQ(Bytes("a.webp"), before) << "a cancel keeps the file as it was";
    // The same cancel with no earlier file at the path: not even a partial file may be left there.
    TAnimationTarget fresh = target;
    fresh.Path = Path("never.gif");
    fresh.Webp = false;
    EXPECT_THROW(WriteAnimationFile(fresh, 5, paint, [](uint64_t aDone, uint64_t) { return aDone < 3; }), ECancelled);
    EXPECT_FALSE(std::filesystem::exists(fresh.Path)) << "a cancel leaves no file";
}

TEST(RenderCommandLine, ReadsEveryOptionInBothSpellings) {
    const char* arguments[] = {"--size=120", "--look", "gene", "--background=none", "genes.txt", "--out", "a.WEBP",
                               "--wriggle", "9", "--fps=30", "--seed", "4", "--name", "--odd"};
    const TRenderRequest request = ReadRenderCommandLine(arguments);
    EXPECT_EQ(request.GeneFile, "genes.txt");
    // The format comes from the file's ending whatever its case: a.WEBP counts as WebP.
    EXPECT_EQ(request.Format, TRenderRequest::TFormat::Webp);
    EXPECT_EQ(request.Size, 120);
    EXPECT_EQ(request.Look, TWormColouring::Gene);
    EXPECT_EQ(request.Background, TRenderRequest::TBackground::None);
    EXPECT_EQ(request.WriggleTicks, 9);
    EXPECT_EQ(request.FramesPerSecond, 30);
    EXPECT_EQ(request.Seed, 4u);
    EXPECT_EQ(request.Name, "--odd") << "a value is taken as it is";
    // After a bare -- the next argument is not read as an option, so a gene file's name may start
    // with dashes.
    const char* dashed[] = {"--out", "a.png", "--", "--genes.txt"};
    EXPECT_EQ(ReadRenderCommandLine(dashed).GeneFile, "--genes.txt");
}

}  // namespace
