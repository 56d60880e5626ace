/*
 * Checks how a breeding session is turned into JSON text and back, how its file is written, read
 * and set aside, and how several keepers share that one file. Format and Parse are tested on text
 * alone; Write and Read add the file system, where Read reports trouble through a note and a
 * Writable flag instead of an exception. TSessionKeeper sits on top: Open settles whether a keeper
 * is owner, guest or unguarded, and a later Keep writes, does nothing, or lets a guest take over.
 * Bred generations are stored as a recipe with a seed, so many checks breed them again and compare
 * the grids.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "TestPlatform.h"

#include "Breeder/ui/LongGenes.h"
#include "Breeder/io/SessionFile.h"
#include "Breeder/model/SettingsSchema.h"
#include "Breeder/io/SessionKeeper.h"
#include "Rtl/Exceptions.h"
#include "Worms/core/ShapeSteps.h"
#include "OtherUser.h"
#include "TempFolder.h"

namespace {

using TGeneBytes = TGridSnapshot::TGeneBytes;

// Builds a session from the parts the tests vary and leaves the lineage, files, window and export
// choices empty. The genes are given one per cell, so their number must be aRows * aCols; a mark
// of -1 means that no worm carries it.
TBreederSession SessionOf(int32_t aRows, int32_t aCols, std::vector<TGeneBytes> aGenes, int32_t aParent, int32_t aPartner,
                          TLockedWorms aLocked = {}, TBreederSettings aSettings = {}) {
    return {aSettings, TGridSnapshot(aRows, aCols, std::move(aGenes), aParent, aPartner), std::move(aLocked), {}, {}, {}, {}, {}, {}};
}

// aCount genes, each different from the others, of aLength bytes.
std::vector<TGeneBytes> DistinctGenes(int aCount, size_t aLength) {
    std::vector<TGeneBytes> genes;
    for (int i = 0; i < aCount; ++i) {
        TGeneBytes gene(aLength);
        // The genes differ from their first byte on: gene 0 starts 0, 11, 22 and gene 1 starts 37,
        // 48, 59. As 37 is odd, the first bytes do not repeat within 256 genes. As 11 is odd too,
        // a gene of 256 bytes holds every byte value once, which the round trip test uses.
        for (size_t b = 0; b < aLength; ++b) gene[b] = static_cast<uint8_t>((i * 37 + static_cast<int>(b) * 11) & 0xFF);
        genes.push_back(gene);
    }
    return genes;
}

// Settings away from the defaults, so that a setting lost on the way through the text shows up as
// a difference. The stop value 0.125 is a power of two and has an exact decimal form, so comparing
// it for equality after a round trip is sound.
TBreederSettings Unusual() {
    TBreederSettings settings;
    settings.Breeding.MutationProbability = 100;
    settings.Breeding.MutationRange = 255;
    settings.Breeding.CrossOverProbability = 0;
    settings.Breeding.MorphPercentage = 7;
    settings.GeneLength = 2000;
    settings.ShortWayMorph = false;
    settings.Kind = TBreedingKind::Mixed;
    settings.Candidates = kMostCandidates;
    settings.SearchStopBelow = 0.125;
    settings.SearchTimeLimit = std::chrono::seconds(90);
    return settings;
}

// A lineage with a branch: generations 1 and 2 in a line from the first, 3 bred from 1 with a
// partner and a locked worm, 4 from 3 with shape steps and four candidates a cell, the current
// one 2.
TLineage BranchedLineage() {
    TLineage lineage;
    TBreedingParams strong;
    strong.MutationProbability = 100;
    strong.MutationRange = 255;
    strong.CrossOverProbability = 0;
    // The first Breed on an empty lineage records the given grid as generation 0 and the bred one
    // as generation 1. The seed has all 64 bits set, the largest that the 16 hex digits in the
    // file can hold; the next one is 0, the smallest.
    lineage.Breed(TGridSnapshot(2, 2, DistinctGenes(4, 30), 0, -1), {}, {}, 0xFFFFFFFFFFFFFFFFULL);
    const TGridSnapshot first = lineage.GridOf(1);
    lineage.Breed(TGridSnapshot(2, 2, first.Genes(), 1, -1), {}, strong, 0);
    // Going back to generation 1 is what makes the branch: Breed continues from the current
    // generation, so the next one gets 1 as its origin although 2 already exists.
    lineage.SetCurrent(1);
    lineage.Breed(TGridSnapshot(2, 2, first.Genes(), 2, 0), {3}, {}, 12345);
    // Bred with shape steps and varied children.
    lineage.Breed(TGridSnapshot(2, 2, lineage.GridOf(3).Genes(), 1, -1), {}, {}, 777, TBreedingKind::Shape, 4);
    // Leaves the current generation in the middle, so that a reader which simply took the newest
    // one, 4, would be noticed.
    lineage.SetCurrent(2);
    return lineage;
}

// aText with its first aFrom replaced by aTo.
std::string Replaced(std::string aText, const std::string& aFrom, const std::string& aTo) {
    // Just the first occurrence is replaced, and a text without aFrom comes back unchanged.
    // Callers must therefore match the spacing exactly: Format writes no space after the colon
    // inside settings and generations, while the hand-written texts here do.
    const size_t at = aText.find(aFrom);
    if (at != std::string::npos) aText.replace(at, aFrom.size(), aTo);
    return aText;
}

// A valid session text with aGrid in place of the grid object.
std::string WithGrid(const std::string& aGrid) {
    // Two genes are listed, so worms in aGrid may refer to gene 0 or 1. The grid is the last
    // member and there is no lineage, window or file entry; the tests add those by replacing the
    // key "genes" with the new member followed by "genes".
    return R"({"format": "worms-breeder session", "version": 1, "genes": ["00ff", "0102"],
               "settings": {"mutation-probability": 50, "mutation-range": 5, "crossover-probability": 33,
                            "morph-percentage": 20, "gene-length": 120, "morph": "short-way"},
               "grid": )" + aGrid + "}";
}

}  // namespace

TEST(SessionFile, RoundTripKeepsEverything) {
    const std::vector<TGeneBytes> four = DistinctGenes(4, 120);
    const TGeneBytes shared = DistinctGenes(1, 300)[0];
    struct Case {
        const char* what = "";
        TBreederSession session;
    };
    // Every row is a session that must survive unchanged. Between them they cover the smallest and
    // largest grid, marks that are absent or fall on the same worm, an empty gene, text that needs
    // JSON escapes, a window left of the screen's origin, and a lineage whose current generation
    // is not its newest.
    const Case cases[] = {
        {"a 1 x 1 grid without marks", SessionOf(1, 1, {four[0]}, -1, -1)},
        {"a 2 x 2 grid with both marks on one worm and a lock",
         SessionOf(2, 2, four, 3, 3, {1}, Unusual())},
        {"the largest grid, genes shared by many worms, every worm locked",
         SessionOf(6, 8, std::vector<TGeneBytes>(48, shared), 0, 47,
                   [] {
                       // Locks all 48 worms of the 6 x 8 grid, indexes 0 to 47.
                       TLockedWorms all;
                       for (int32_t i = 0; i < 48; ++i) all.insert(i);
                       return all;
                   }())},
        {"empty genes and every byte value", SessionOf(1, 3, {{}, DistinctGenes(1, 256)[0], {0, 255, 128}}, 2, 0)},
        {"the last folder chosen, with quotes, a line break and letters beyond ASCII", [] {
             TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
             // The quotes, the line break and the closing backslash must be escaped in JSON, while
             // the two bytes of the UTF-8 letter have to come through as one character.
             session.LastFolder = "/home/ann/w\xC3\xB6rms \"best\"\nones\\";
             return session;
         }()},
        {"a lineage with a branch", [] {
             TBreederSession session = SessionOf(2, 2, DistinctGenes(4, 30), 1, -1);
             session.Lineage = BranchedLineage();
             return session;
         }()},
        {"the animation choices", [] {
             TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
             session.Animations.Morph = {1200, 50, 1, TAnimationExport::TransparentBackground, 2, true, "/tmp/m\xC3\xB6rph.webp", 1};
             session.Animations.Wriggle.Ticks = TAnimationExport::MaxFrames - 1;
             return session;
         }()},
        {"the gene file, the window's place and the picture choices", [] {
             TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
             session.GeneFile = "/home/ann/w\xC3\xB6rms/\"my\" genes.txt";
             // The left edge is negative, as for a window partly off the screen or on a monitor to
             // the left, so the position must be read as a signed number.
             session.Window = TRect::FromBounds(-20, 35, 1300, 800);
             session.Pictures.Which = TPictureExport::GridPicture;
             session.Pictures.Worm = {640, TPictureExport::TransparentBackground, 5, TPictureExport::NoFrames, "/tmp/w.svg", 1};
             session.Pictures.Grid.Filter = -1;
             return session;
         }()},
        {"a maximized window and where it is restored to", [] {
             TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
             session.Window = TRect::FromBounds(100, 80, 900, 700);
             session.WindowMaximized = true;
             return session;
         }()},
        {"an animation chosen last at Ctrl+E", [] {
             TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
             session.Pictures.Which = TPictureExport::WriggleAnimation;
             session.Pictures.Grid.Look = static_cast<int>(TWormColouring::Gene);
             return session;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Equality of the sessions shows that nothing is lost; equality of the two texts shows
        // that the same session is written the same way each time.
        const std::string text = SessionFile::Format(c.session);
        const TBreederSession read = SessionFile::Parse(text);
        EXPECT_EQ(c.session, read);
        EXPECT_EQ(text, SessionFile::Format(read));
        // The text holds a bred generation as its origin, marks, settings, seed and kept genes,
        // not as a full grid. Asking for the grids makes the lineage work them out, so a recipe
        // that was read wrongly shows up here.
        for (int32_t g = 0; g < static_cast<int32_t>(read.Lineage.Generations().size()); ++g)
            EXPECT_EQ(c.session.Lineage.GridOf(g), read.Lineage.GridOf(g)) << "generation " << g;
    }
}

// A session as the program wrote it before it kept the gene file, the window and the picture
// choices: read as it was, with none of them kept.
TEST(SessionFile, AnOlderSessionWithoutGeneFileWindowOrPicturesIsRead) {
    const std::string older = R"({
"format": "worms-breeder session",
"version": 1,
"settings": {"crossover-probability":33,"gene-length":120,"morph":"short-way","morph-percentage":20,"mutation-probability":50,"mutation-range":5},
"grid": {"columns":2,"locked":[1],"parent":0,"partner":-1,"rows":1,"worms":[0,1]},
"lineage": {"current": 0, "generations": [
{"columns":2,"from":-1,"kept":[[0,0],[1,1]],"parent":0,"partner":-1,"rows":1}
]},
"files": {"last-folder": "/home/ann/worms"},
"genes": [
"0440c0",
"ff00"
]
}
)";
    const TBreederSession read = SessionFile::Parse(older);
    // Two hex digits make a byte: "0440c0" is the three bytes 04, 40 and C0. The worms' list [0,1]
    // then gives the first cell gene 0 and the second gene 1.
    EXPECT_EQ((std::vector<TGeneBytes>{{0x04, 0x40, 0xC0}, {0xFF, 0x00}}), read.Grid.Genes());
    EXPECT_EQ(TLockedWorms({1}), read.Locked);
    EXPECT_EQ(1U, read.Lineage.Generations().size());
    EXPECT_EQ("/home/ann/worms", read.LastFolder);
    EXPECT_EQ("", read.GeneFile);
    EXPECT_FALSE(read.Window.has_value());
    EXPECT_EQ(TPictureExport::TRemembered{}, read.Pictures);
    EXPECT_EQ(TAnimationExport::TRemembered{}, read.Animations);
    // The settings it leaves out (the kind, the candidates, the search's limits) keep their defaults.
    EXPECT_TRUE(read.Settings == TBreederSettings{});
    // Written again, it reads back the same.
    EXPECT_EQ(read, SessionFile::Parse(SessionFile::Format(read)));
}

// The animation choices may be left out, each kind and each of its members: what is left out is
// as at the first export.
TEST(SessionFile, AnimationChoicesLeftOutAreAsAtTheFirstExport) {
    const std::string plain = SessionFile::Format(SessionOf(1, 1, DistinctGenes(1, 8), 0, -1));
    // The replacement below adds an "animations" member of its own. If Format had already written
    // one, the text would hold the key twice and the test would prove nothing.
    ASSERT_EQ(std::string::npos, plain.find("\"animations\"")) << "not written while as at the first export";
    const std::string text = Replaced(plain, R"("genes")", R"("animations": {"wriggle": {"fps": 30, "file": "w.webp"}}, "genes")");
    const TBreederSession read = SessionFile::Parse(text);
    // Starts from the defaults and changes just the two members that the text names, so the
    // comparison also covers the morph choices and the rest of the wriggle ones.
    TAnimationExport::TRemembered expected;
    expected.Wriggle.FramesPerSecond = 30;
    expected.Wriggle.File = "w.webp";
    EXPECT_EQ(expected, read.Animations);
}

// A folder name that is no UTF-8 cannot be JSON text: the session is written all the same, the
// name's odd bytes replaced (a folder that is not found, so questions start where they would
// without one).
TEST(SessionFile, AFolderNameThatIsNoUtf8DoesNotStopTheSession) {
    TBreederSession session = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1);
    session.LastFolder = "/home/ann/\xFF\xFEworms";
    std::string text;
    ASSERT_NO_THROW(text = SessionFile::Format(session));
    const TBreederSession read = SessionFile::Parse(text);
    // Neither FF nor FE can occur in UTF-8, so each becomes a replacement character of its own,
    // U+FFFD, which is the three bytes EF BF BD. The letters after them are kept.
    EXPECT_EQ("/home/ann/\xEF\xBF\xBD\xEF\xBF\xBDworms", read.LastFolder);
    EXPECT_EQ(session.Grid, read.Grid);
}

TEST(SessionFile, StoresAGeneSharedByWormsOnce) {
    const TGeneBytes gene = DistinctGenes(1, 1000)[0];
    const std::string one = SessionFile::Format(SessionOf(1, 1, {gene}, -1, -1));
    // The limit allows 47 * 8 = 376 characters more than the file with one worm. A second copy of
    // the gene would add 2000 digits, so even one repetition breaks it.
    const std::string many = SessionFile::Format(SessionOf(6, 8, std::vector<TGeneBytes>(48, gene), -1, -1));
    // 2000 hex digits once; the 47 more worms cost only their indexes.
    EXPECT_LT(many.size(), one.size() + size_t{47} * 8);
}

TEST(SessionFile, RefusesWhatIsNoUsableSession) {
    // A grid that is fine by itself, written with a space after each colon and comma because the
    // replacements below look for exactly that text.
    const std::string plain = R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": -1, "locked": []})";
    // This one comes from Format and serves as the base for the truncated text and for the lineage
    // cases further down.
    const std::string valid = SessionFile::Format(SessionOf(1, 2, DistinctGenes(2, 4), 0, 1, {1}));
    struct Case {
        std::string text;
        std::string reason;  // a part of the message
    };
    // The texts made from WithGrid spoil one thing, so that the expected message can come from
    // nothing else: the grid with 7 rows brings 7 worms, and the one with 9 columns brings 9, so
    // the count is right and the limit is what fails. The partner 18446744073709551615 is 2^64 -
    // 1, which would turn into a valid -1 if it were narrowed before the range check. A
    // replacement that misses its target leaves a valid session, and the loop below then reports
    // it as read.
    const std::vector<Case> cases = {
        {"", "the file is empty"},
        {" \n\t", "the file is empty"},
        {valid.substr(0, valid.size() / 2), "not complete JSON"},
        {"\x89PNG\r\n\x1a\n", "not complete JSON"},
        {"[1, 2, 3]", "not a worms-breeder session"},
        {R"({"name": "a settings file of another program"})", "not a worms-breeder session"},
        {R"({"format": "something else", "version": 1})", "not a worms-breeder session"},
        {R"({"format": "worms-breeder session", "version": 2})", "newer version"},
        {R"({"format": "worms-breeder session", "version": 0})", "\"version\" must be from 1"},
        {R"({"format": "worms-breeder session", "version": "1"})", "\"version\" is not a whole number"},
        {R"({"format": "worms-breeder session", "version": 1})", "\"genes\" is missing"},
        {Replaced(WithGrid(plain), R"("00ff")", R"("00f")"),
         "odd number"},
        {Replaced(WithGrid(plain), R"("00ff")", R"("0x")"),
         "hex digits"},
        {WithGrid(R"({"rows": 0, "columns": 2, "worms": [], "parent": -1, "partner": -1, "locked": []})"), "\"rows\" must be"},
        {WithGrid(R"({"rows": 7, "columns": 1, "worms": [0,0,0,0,0,0,0], "parent": -1, "partner": -1, "locked": []})"),
         "\"rows\" must be"},
        {WithGrid(R"({"rows": 1, "columns": 9, "worms": [0,0,0,0,0,0,0,0,0], "parent": -1, "partner": -1, "locked": []})"),
         "\"columns\" must be"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0], "parent": -1, "partner": -1, "locked": []})"),
         "1 worms for a grid of 2"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 2], "parent": -1, "partner": -1, "locked": []})"), "\"worms\" holds"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, -1], "parent": -1, "partner": -1, "locked": []})"), "\"worms\" holds"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1.5], "parent": -1, "partner": -1, "locked": []})"), "\"worms\" holds"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": 2, "partner": -1, "locked": []})"), "\"parent\" must be"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": -2, "locked": []})"), "\"partner\" must be"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": 18446744073709551615, "locked": []})"),
         "\"partner\" must be"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": -1, "locked": [2]})"), "\"locked\" holds"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": -1, "locked": [1, 1]})"), "twice"},
        {WithGrid(R"({"rows": 1, "columns": 2, "worms": [0, 1], "parent": -1, "partner": -1})"), "\"locked\" is missing"},
        {WithGrid(R"([])"), "\"grid\" is not an object"},
        {Replaced(WithGrid(plain), R"("mutation-range": 5)", R"("mutation-range": 256)"),
         "\"mutation-range\" must be from 0 to 255"},
        {Replaced(WithGrid(plain), R"("gene-length": 120)", R"("gene-length": 9)"),
         "\"gene-length\" must be"},
        {Replaced(WithGrid(plain), R"("short-way")", R"("sideways")"),
         "\"morph\" must be"},
        {Replaced(WithGrid(plain), R"("morph": )", R"("search-stop-below": 1.5, "morph": )"),
         "\"search-stop-below\" must be a number from 0 to 1"},
        {Replaced(WithGrid(plain), R"("morph": )", R"("search-stop-below": "0.02", "morph": )"),
         "\"search-stop-below\" must be a number"},
        {Replaced(WithGrid(plain), R"("morph": )", R"("search-time-limit": 3601, "morph": )"),
         "\"search-time-limit\" must be from 0 to 3600"},
        {Replaced(WithGrid(plain), R"("genes")", R"("files": [], "genes")"), "\"files\" is not an object"},
        {Replaced(WithGrid(plain), R"("genes")", R"("files": {"last-folder": 7}, "genes")"), "\"last-folder\" is not a text"},
        {Replaced(WithGrid(plain), R"("genes")", R"("files": {"gene-file": 7}, "genes")"), "\"gene-file\" is not a text"},
        {Replaced(WithGrid(plain), R"("genes")", R"("window": {"left": 0, "top": 0, "width": 0, "height": 500}, "genes")"),
         "\"width\" must be from 1"},
        {Replaced(WithGrid(plain), R"("genes")", R"("window": {"left": 0, "top": 0, "width": 500}, "genes")"),
         "\"height\" is missing"},
        {Replaced(WithGrid(plain), R"("genes")", R"("pictures": {"which": 5, "parent": {}, "grid": {}}, "genes")"),
         "\"which\" must be from 0 to 4"},
        {Replaced(WithGrid(plain), R"("genes")",
                  R"("pictures": {"which": 2, "parent": {"size": 600, "background": 0, "lines": 6, "frames": 0, "file": "a.png", "filter": 0}, "grid": {}}, "genes")"),
         "\"lines\" must be from 0 to 5"},
        {Replaced(WithGrid(plain), R"("genes")", R"("pictures": {"which": 2, "parent": []}, "genes")"), "\"parent\" is not an object"},
        {Replaced(WithGrid(plain), R"("genes")", R"("animations": {"morph": {"fps": 0}}, "genes")"), "\"fps\" must be from 1 to 100"},
        {Replaced(WithGrid(plain), R"("genes")", R"("animations": {"wriggle": {"ticks": 2000}}, "genes")"),
         "\"ticks\" must be from 1 to 1999"},
        {Replaced(WithGrid(plain), R"("genes")", R"("animations": {"morph": {"back": 1}}, "genes")"), "\"back\" is not true or false"},
        {Replaced(WithGrid(plain), R"("genes")", R"("animations": {"morph": {"background": 3}}, "genes")"),
         "\"background\" must be from 0 to 2"},
        {Replaced(WithGrid(plain), R"("genes")", R"("animations": [], "genes")"), "\"animations\" is not an object"},
        // A gene longer than any worm's.
        {Replaced(WithGrid(plain), R"("00ff")", "\"" + std::string(size_t{2} * (MaxWormGeneLength + 1), 'a') + "\""),
         "gene 0 has 100001 bytes, more than a worm takes (100000)"},
        // Numbers beyond a double's range, wherever they stand, even where nothing reads them.
        {R"({"format": "worms-breeder session", "version": 1e999})", "a number in it is too large"},
        {Replaced(WithGrid(plain), R"("genes")", R"("unknown": [-1e999], "genes")"), "a number in it is too large"},
        {Replaced(WithGrid(plain), R"("parent": -1)", R"("parent": 1E400)"), "a number in it is too large"},
    };
    // Puts a lineage of two generations in front of the "format" key. Generation 0 is the start,
    // with both worms' genes kept; generation 1 is bred from it with worm 0 as parent, and keeps
    // that worm's gene. It carries no breeding kind and no candidates, as the checks on the older
    // form need.
    const std::string lineage = Replaced(
        valid, "\"format\"",
        R"("lineage": {"current": 1, "generations": [{"from": -1, "rows": 1, "columns": 2, "parent": 0, "partner": -1, "kept": [[0, 0], [1, 1]]}, {"from": 0, "rows": 1, "columns": 2, "parent": 0, "partner": -1, "kept": [[0, 0]], "breeding": [50, 5, 33], "seed": "ff"}]}, "format")");
    // Stops the test if the key was not found, because the cases below would then all be
    // replacements in a text without a lineage.
    ASSERT_NE(lineage, valid);
    EXPECT_EQ(2U, SessionFile::Parse(lineage).Lineage.Generations().size());
    // The limits follow from the text above. A generation must come from an earlier one, so
    // generation 1 may name -1 or 0 but not itself; with two genes, gene 2 does not exist; and 17
    // hex digits do not fit into a 64-bit seed. Some values are in range but contradict the rest,
    // such as a generation with a seed but no origin, or one that keeps worm 1 while its parent is
    // worm 0. Those get the "does not hold together" message.
    std::vector<Case> lineageCases = {
        {Replaced(lineage, R"("seed": "ff")", R"("seed": "")"), "\"seed\" must be 1 to 16 hex digits"},
        {Replaced(lineage, R"("seed": "ff")", R"("seed": "12345678901234567")"), "\"seed\" must be 1 to 16 hex digits"},
        {Replaced(lineage, R"("seed": "ff")", R"("seed": "fg")"), "\"seed\" must be 1 to 16 hex digits"},
        {Replaced(lineage, R"("seed": "ff")", R"("seed": 255)"), "\"seed\" is not a text"},
        {Replaced(lineage, R"("breeding": [50, 5, 33])", R"("breeding": [50, 5])"), "three numbers"},
        {Replaced(lineage, R"("breeding": [50, 5, 33])", R"("breeding": [101, 5, 33])"), "\"breeding\" holds"},
        {Replaced(lineage, R"("from": 0)", R"("from": 1)"), "\"from\" must be from -1 to 0"},
        {Replaced(lineage, R"("from": 0)", R"("from": -1)"), "does not hold together"},
        {Replaced(lineage, R"("kept": [[0, 0]])", R"("kept": [[1, 0]])"), "does not hold together"},
        {Replaced(lineage, R"("kept": [[0, 0]])", R"("kept": [[0, 2]])"), "\"kept\" holds"},
        {Replaced(lineage, R"("kept": [[0, 0]])", R"("kept": [0])"), "[worm, gene]"},
        {Replaced(lineage, R"("current": 1)", R"("current": 2)"), "\"current\" must be from 0 to 1"},
        {Replaced(lineage, R"("generations": [{)", R"("generations": [7, {)"), "generation 0 is not an object"},
    };
    // A session written before the breeding kind and the candidates existed: its settings get their
    // defaults, its generations were bred as described, once a cell, and breed so again.
    const TBreederSession older = SessionFile::Parse(lineage);
    EXPECT_EQ(kDefaultBreedingKind, older.Settings.Kind);
    EXPECT_EQ(kDefaultCandidates, older.Settings.Candidates);
    EXPECT_EQ(TBreedingKind::Described, older.Lineage.Generation(1).Kind);
    EXPECT_EQ(1, older.Lineage.Generation(1).Candidates);
    {
        // Breeds the same generation directly. The default parameters are the 50, 5 and 33 of the
        // text, 0xFF is its seed "ff", and leaving out the last two arguments means bred as
        // described with one candidate. Equal grids show that an old recipe still gives its old
        // worms.
        TLineage described;
        described.Breed(older.Lineage.GridOf(0), {}, {}, 0xFF);
        EXPECT_EQ(described.GridOf(1), older.Lineage.GridOf(1));
    }
    // Adds both members to the bred generation, next to its seed, to show that they are read from
    // there and not from the settings.
    const std::string kinds = Replaced(lineage, R"("seed": "ff")", R"("seed": "ff", "breeding-kind": "mixed", "candidates": 5)");
    EXPECT_EQ(TBreedingKind::Mixed, SessionFile::Parse(kinds).Lineage.Generation(1).Kind);
    EXPECT_EQ(5, SessionFile::Parse(kinds).Lineage.Generation(1).Candidates);
    lineageCases.push_back({Replaced(kinds, R"("candidates": 5)", R"("candidates": 9)"), "\"candidates\" must be from 1 to 8"});
    lineageCases.push_back({Replaced(kinds, R"("mixed")", R"("wild")"), "\"breeding-kind\" must be"});
    // "short-way" stands in the settings, so this and the next case put the bad value there; the
    // two before them spoil the generation. Both places are checked.
    lineageCases.push_back({Replaced(lineage, R"("short-way")", R"("short-way", "breeding-kind": 2)"), "\"breeding-kind\" is not a text"});
    lineageCases.push_back({Replaced(lineage, R"("short-way")", R"("short-way", "candidates": 0)"), "\"candidates\" must be from 1 to 8"});
    for (const Case& c : lineageCases) {
        SCOPED_TRACE("text: " + c.text);
        // A text equal to the base means that a replacement found nothing and the case would test
        // no fault at all.
        ASSERT_NE(c.text, lineage);
        try {
            // Parse must throw ESessionFile. Coming back normally is recorded as a failure, and an
            // exception of another type is not caught here and fails the test as well.
            SessionFile::Parse(c.text);
            ADD_FAILURE() << "read as a session";
        } catch (const ESessionFile& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The table's base case is itself a session, also with genes as long as worms take.
    EXPECT_NO_THROW(SessionFile::Parse(WithGrid(plain)));
    // The longest gene allowed is 100000 bytes, or 200000 digits, and it must be read whole.
    // Together with the refused gene one byte longer in the table, this fixes the limit from both
    // sides.
    EXPECT_EQ(MaxWormGeneLength, static_cast<int32_t>(SessionFile::Parse(Replaced(WithGrid(plain), R"("00ff")",
                                                                                 "\"" + std::string(size_t{2} * MaxWormGeneLength, 'a') + "\""))
                                                           .Grid.Genes()[0]
                                                           .size()));
    for (const Case& c : cases) {
        // Cut to 300 characters because the text with the overlong gene has more than 200000,
        // which would bury the failure message.
        SCOPED_TRACE("text: " + c.text.substr(0, 300));
        try {
            SessionFile::Parse(c.text);
            ADD_FAILURE() << "read as a session";
        } catch (const ESessionFile& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A generation bred with shape steps keeps the steps' version it was bred with; one written
// before the version was kept was bred by the first version. Only the running version breeds a
// generation again; the others are read and written back as they were, never bred anew.
TEST(SessionFile, ShapeGenerationsKeepTheirStepsVersion) {
    // The generations are written without spaces and with their keys in alphabetical order, just
    // as Format writes them, so the test can look for the second one word for word in the output.
    // The empty settings object gives every setting its default.
    const std::string described = R"({"format": "worms-breeder session", "version": 1, "genes": ["00ff", "0102"], "settings": {},
"grid": {"rows": 1, "columns": 2, "worms": [0, 1], "parent": 0, "partner": -1, "locked": []},
"lineage": {"current": 1, "generations": [
{"columns":2,"from":-1,"kept":[[0,0],[1,1]],"parent":0,"partner":-1,"rows":1},
{"breeding":[50,5,33],"columns":2,"from":0,"kept":[[0,0]],"parent":0,"partner":-1,"rows":1,"seed":"00000000000000ff"}
]}})";
    // Generations bred as described carry no version and are written as they were before it.
    {
        const TBreederSession read = SessionFile::Parse(described);
        // 0 stands for no version. Breeding as described does not use the shape steps, so such a
        // generation can be bred again whatever the running version is.
        EXPECT_EQ(0, read.Lineage.Generation(1).StepsVersion);
        EXPECT_TRUE(read.Lineage.CanBreedAgain(1));
        const std::string written = SessionFile::Format(read);
        EXPECT_NE(written.find(R"({"breeding":[50,5,33],"columns":2,"from":0,"kept":[[0,0]],"parent":0,"partner":-1,"rows":1,"seed":"00000000000000ff"})"),
                  std::string::npos)
            << written;
        EXPECT_EQ(std::string::npos, written.find("steps-version"));
    }
    // The same generation turned into one bred with shape steps and three candidates, still
    // without a version. The rows below add one after "candidates".
    const std::string shape = Replaced(described, R"("seed":"00000000000000ff")",
                                       R"("seed":"00000000000000ff","breeding-kind":"shape","candidates":3)");
    struct Case {
        const char* what = "";
        std::string text;
        int32_t version = 0;
    };
    // A missing version is read as 1. The running version is taken from kShapeStepsVersion and not
    // written as a number, so the table stays right when the steps change; 99 stands for a version
    // the program does not know yet.
    const Case cases[] = {
        {"written before the version was kept", shape, 1},
        {"by the first version", Replaced(shape, R"("candidates":3)", R"("candidates":3,"steps-version":1)"), 1},
        {"by the running version", Replaced(shape, R"("candidates":3)", R"("candidates":3,"steps-version":)" + std::to_string(kShapeStepsVersion)),
         kShapeStepsVersion},
        {"mixed, by a newer version", Replaced(Replaced(shape, R"("shape")", R"("mixed")"), R"("candidates":3)", R"("candidates":3,"steps-version":99)"),
         99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TBreederSession read = SessionFile::Parse(c.text);
        EXPECT_EQ(c.version, read.Lineage.Generation(1).StepsVersion);
        // Generation 0 was not bred but stored with all its genes, so it is available whatever
        // version the later ones carry.
        EXPECT_TRUE(read.Lineage.CanBreedAgain(0));
        // Compared with the running version instead of a fixed answer, so the rows for version 1
        // also hold if that is the running one.
        EXPECT_EQ(c.version == kShapeStepsVersion, read.Lineage.CanBreedAgain(1));
        if (c.version == kShapeStepsVersion) {
            TLineage bred;
            // Repeats the recipe in the text: default parameters, seed 0xFF, shape steps and three
            // candidates. The result must equal what the lineage that was read works out for
            // itself.
            bred.Breed(read.Lineage.GridOf(0), {}, {}, 0xFF, TBreedingKind::Shape, 3);
            EXPECT_EQ(bred.GridOf(1), read.Lineage.GridOf(1));
        } else {
            // The grid cannot be worked out with other steps than those it was bred with, since
            // the same seed would give different worms. GridOf therefore throws, and callers
            // should ask CanBreedAgain first.
            EXPECT_THROW(read.Lineage.GridOf(1), ERangeError);
        }
        // Written again with its version, so that it is never taken for the running one's.
        const std::string written = SessionFile::Format(read);
        // The version is the last member of its object. Including the closing brace keeps a 1 from
        // also matching a number such as 10 or 12.
        EXPECT_NE(written.find("\"steps-version\":" + std::to_string(c.version) + "}"), std::string::npos) << written;
        EXPECT_EQ(read, SessionFile::Parse(written));
    }
    // Versions start at 1 and must be whole numbers. Zero is refused in a file, although it is
    // what a generation without a version holds in memory.
    for (const char* version : {"0", "-1", "\"2\"", "2.5"}) {
        SCOPED_TRACE(version);
        EXPECT_THROW(SessionFile::Parse(Replaced(shape, R"("candidates":3)", std::string(R"("candidates":3,"steps-version":)") + version)),
                     ESessionFile);
    }
}

TEST(SessionFile, WrittenFileIsReadBackAndReplacedWhole) {
    TempFolder folder;
    // Neither "state" nor "worms-breeder" exists yet, so the first Write has to create both.
    const std::filesystem::path path = folder.Path() / "state" / "worms-breeder" / "session.json";
    const TBreederSession first = SessionOf(1, 2, DistinctGenes(2, 50), 0, -1);
    const TBreederSession second = SessionOf(2, 3, DistinctGenes(6, 60), 5, 4, {0, 2}, Unusual());
    SessionFile::Write(path, first);
    // The second session differs from the first in size, marks, locks and settings, so a mixture
    // of the two could not pass for either.
    SessionFile::Write(path, second);
    const SessionFile::TReadResult read = SessionFile::Read(path);
    ASSERT_TRUE(read.Session.has_value()) << read.Note;
    EXPECT_EQ(second, *read.Session);
    EXPECT_EQ("", read.Note);
    EXPECT_TRUE(read.Writable);
    // Nothing left beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(path.parent_path()), {}));
}

TEST(SessionFile, MissingFileIsAFreshStartWithoutANote) {
    TempFolder folder;
    const SessionFile::TReadResult read = SessionFile::Read(folder.Path() / "session.json");
    EXPECT_FALSE(read.Session.has_value());
    EXPECT_EQ("", read.Note);
    // Writable, although there was nothing to read: a first run must be able to save its session.
    EXPECT_TRUE(read.Writable);
}

TEST(SessionFile, UnusableFileIsSetAsideAndReported) {
    const std::string session = SessionFile::Format(SessionOf(1, 2, DistinctGenes(2, 8), 0, 1));
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The damaged text has two bytes replaced by control characters and keeps its length, so the
    // fault lies inside the text and not at its end. The row with the number shows that text which
    // is well-formed JSON can still make a file unusable.
    const Case cases[] = {
        {"empty", "", "(the file is empty)"},
        {"truncated", session.substr(0, session.size() - 20), "not complete JSON"},
        {"foreign", R"({"editor.fontSize": 14})", "not a worms-breeder session"},
        {"damaged", session.substr(0, 40) + "\x01\x02" + session.substr(42), "not complete JSON"},
        {"number beyond range", Replaced(session, "\"version\": 1", "\"version\": 1e999"), "a number in it is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("session.json");
        TempFolder::WriteBytes(path, c.text);
        // An earlier file set aside is kept too: the new one takes the next name.
        TempFolder::WriteBytes(path + ".damaged", "older");
        // Read does more than read here: it renames the unusable file. As ".damaged" is taken, the
        // new name ends in ".damaged-2", which leaves the way free for a new session.json.
        const SessionFile::TReadResult read = SessionFile::Read(path);
        EXPECT_FALSE(read.Session.has_value());
        EXPECT_TRUE(read.Writable);
        EXPECT_NE(read.Note.find(c.reason), std::string::npos) << read.Note;
        EXPECT_NE(read.Note.find("set aside as session.json.damaged-2 in " + folder.Path().string()), std::string::npos) << read.Note;
        // The note must stay on one line, even when the reason comes from the JSON parser's own
        // message.
        EXPECT_EQ(std::string::npos, read.Note.find('\n')) << read.Note;
        EXPECT_EQ("session.json.damaged|session.json.damaged-2|", folder.Listing());
        // The file set aside must hold the very bytes that were found, so that its owner can still
        // try to rescue something from it.
        EXPECT_EQ(c.text, TempFolder::ReadBytes(path + ".damaged-2"));
        EXPECT_EQ("older", TempFolder::ReadBytes(path + ".damaged"));
    }
}

TEST(SessionFile, FolderInPlaceOfTheFileIsLeftAndNotWritten) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "session.json";
    std::filesystem::create_directory(path);
    const SessionFile::TReadResult read = SessionFile::Read(path);
    EXPECT_FALSE(read.Session.has_value());
    // Not writable, unlike after a damaged file: the folder is not moved out of the way, so a
    // session written later would still find the name taken.
    EXPECT_FALSE(read.Writable);
    EXPECT_NE(read.Note.find("is not a file"), std::string::npos) << read.Note;
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// As a user without the superuser's rights: a session that cannot be read is left as it is and
// must not be written over; one in a read-only folder that is damaged cannot be set aside, which
// is said, and it is not written over either; a session in a read-only folder cannot be written.
TEST(SessionFile, UnreadableFilesAndReadOnlyFoldersAsAnotherUser) {
    SKIP_ON_WINDOWS("no other user to run as, and no unreadable files or read-only folders");
    TempFolder folder;
    OtherUser::GiveFolder(folder.Path());
    // The function returns a description of the first thing that went wrong and an empty string if
    // all is well. The check outside compares it with "", so the description appears in the test's
    // output.
    const std::string failure = OtherUser::Run([&folder]() -> std::string {
        const std::filesystem::path unreadable = folder.Path() / "unreadable.json";
        // Written while the file still has its usual rights, which are then cut to 0200: its owner
        // may write but not read. Writing over it would succeed, so it is the Writable flag alone
        // that protects its contents.
        TempFolder::WriteBytes(unreadable.string(), SessionFile::Format(SessionOf(1, 1, DistinctGenes(1, 4), -1, -1)));
        ::chmod(unreadable.c_str(), 0200);
        SessionFile::TReadResult read = SessionFile::Read(unreadable);
        if (read.Session || read.Writable || read.Note.find("could not be read") == std::string::npos)
            return "an unreadable file: " + read.Note;

        const std::filesystem::path locked = folder.Path() / "locked";
        std::filesystem::create_directory(locked);
        // The broken file must be in place before the folder loses its write permission. Renaming
        // needs that permission on the folder, not on the file, so setting the file aside fails.
        TempFolder::WriteBytes((locked / "session.json").string(), "{broken");
        ::chmod(locked.c_str(), 0555);
        read = SessionFile::Read(locked / "session.json");
        if (read.Session || read.Writable || read.Note.find("could not be set aside") == std::string::npos)
            return "a damaged file in a read-only folder: " + read.Note;
        if (TempFolder::ReadBytes((locked / "session.json").string()) != "{broken") return "the damaged file changed";
        try {
            // Write would have to create the folder "new" first, which the read-only folder
            // refuses. The EInOutError caught below is the expected result.
            SessionFile::Write(locked / "new" / "session.json", SessionOf(1, 1, DistinctGenes(1, 4), -1, -1));
            return "a session was written into a read-only folder";
        } catch (const EInOutError&) {
        }
        ::chmod(locked.c_str(), 0755);
        return {};
    });
    EXPECT_EQ("", failure);
}

// Keepers of one session file, as windows of the program started one after another.
class SessionKeeper : public ::testing::Test {
protected:
    bool Contains(const std::string& aText, const std::string& aPart) { return aText.find(aPart) != std::string::npos; }
    std::string FileText() const { return TempFolder::ReadBytes(Path.string()); }

    TempFolder Folder;
    // Built from Folder, so Folder must stay declared above it. The subfolder does not exist until
    // a test writes a session or creates it.
    const std::filesystem::path Path = Folder.Path() / "worms-breeder" / "session.json";
    // The three sessions differ in size, so comparing the file's contents with them tells which
    // Keep was the last to write.
    const TBreederSession First = SessionOf(1, 2, DistinctGenes(2, 8), 0, -1);
    const TBreederSession Second = SessionOf(2, 2, DistinctGenes(4, 8), 1, 2);
    const TBreederSession Third = SessionOf(1, 1, DistinctGenes(1, 8), 0, -1, {0});
};

// While the first keeper holds the session, a second one reads it but writes nothing, and the
// first goes on writing; once the first has closed with changes of its own, the second still
// writes nothing.
TEST_F(SessionKeeper, SecondKeeperNeitherWritesNorIsWrittenOver) {
    SessionFile::Write(Path, First);
    // Held by pointer so that the test can end the owner at a chosen point with reset(), as
    // closing its window would.
    auto owner = std::make_unique<TSessionKeeper>(Path);
    EXPECT_EQ(First, owner->Open(false).Session);
    ASSERT_EQ(TSessionKeeper::TRole::Owner, owner->Role());
    EXPECT_TRUE(std::filesystem::exists(owner->LockPath()));

    // Both ways of starting make a guest, since the role depends on who holds the lock. Starting
    // afresh changes the session handed back and the wording of the note.
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "started afresh" : "started from the session");
        TSessionKeeper guest(Path);
        const SessionFile::TReadResult read = guest.Open(fresh);
        EXPECT_EQ(TSessionKeeper::TRole::Guest, guest.Role());
        EXPECT_FALSE(guest.Writable());
        EXPECT_EQ(fresh ? std::nullopt : std::optional<TBreederSession>(First), read.Session);
        EXPECT_TRUE(Contains(read.Note, "Another Breeder window keeps the session: this one started " +
                                            std::string(fresh ? "afresh" : "from it"))) << read.Note;
        // An empty result means that there is nothing to tell the user. For a guest it does not
        // mean that the session was saved, which is why the file is read next.
        EXPECT_EQ("", guest.Keep(Second));
        EXPECT_EQ(First, SessionFile::Read(Path).Session);
    }

    // This guest starts from First, and the owner then writes Third. The difference decides the
    // outcome below: what the guest started from is no longer what the file holds.
    TSessionKeeper guest(Path);
    guest.Open(false);
    EXPECT_EQ("", owner->Keep(Third));
    EXPECT_EQ(Third, SessionFile::Read(Path).Session) << "the owner writes on";
    guest.Keep(Second);
    EXPECT_EQ(Third, SessionFile::Read(Path).Session);
    owner.reset();
    // Ending the keeper removes its lock file, so from here on nobody holds the session.
    EXPECT_FALSE(std::filesystem::exists(Path.string() + ".lock"));
    // With the owner gone the guest could take the lock, but the file holds Third and not the
    // First it started from. Writing Second would lose the owner's changes, so it stays a guest
    // and leaves no lock file behind.
    EXPECT_EQ("", guest.Keep(Second));
    EXPECT_EQ(TSessionKeeper::TRole::Guest, guest.Role()) << "the owner's changes stay";
    EXPECT_EQ(Third, SessionFile::Read(Path).Session);
    EXPECT_FALSE(std::filesystem::exists(Path.string() + ".lock"));
    // A keeper opened now finds the session free and becomes the owner, so the guest that is still
    // alive does not stand in its way.
    TSessionKeeper next(Path);
    EXPECT_EQ(Third, next.Open(false).Session);
    EXPECT_EQ(TSessionKeeper::TRole::Owner, next.Role());
}

// A guest becomes the owner once the owner has ended without changing the file; one that
// started afresh does not.
TEST_F(SessionKeeper, GuestTakesOverFromAnOwnerThatClosedUnchanged) {
    // A guest takes over if the file is still as it was when the guest started from it. That
    // includes a file that was missing then and is missing now. One that started afresh never took
    // up the file's contents, so an unchanged file gives it no right to replace them.
    const struct {
        const char* What;
        bool FileAtStart;
        bool Fresh;
        bool TakesOver;
    } cases[] = {
        {"from the session", true, false, true},
        {"no file yet, the owner ended without keeping (killed)", false, false, true},
        {"started afresh", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The rows share the fixture's folder, so what the previous row left, session and lock
        // alike, has to go first.
        std::filesystem::remove_all(Path.parent_path());
        if (c.FileAtStart) SessionFile::Write(Path, First);
        auto owner = std::make_unique<TSessionKeeper>(Path);
        owner->Open(false);
        TSessionKeeper guest(Path);
        guest.Open(c.Fresh);
        ASSERT_EQ(TSessionKeeper::TRole::Guest, guest.Role());
        if (c.FileAtStart) {
            // Keeping the session that the file already holds leaves the file alone, so an owner
            // that is opened and closed without changes does not shut the guest out.
            EXPECT_EQ("", owner->Keep(First)) << "unchanged: not written";
        }
        owner.reset();
        // The takeover happens inside Keep, not when the owner ends: until this call the guest is
        // still a guest.
        EXPECT_EQ("", guest.Keep(Second));
        EXPECT_EQ(c.TakesOver ? TSessionKeeper::TRole::Owner : TSessionKeeper::TRole::Guest, guest.Role());
        // The lock file must exist exactly when the guest has become the owner; a refused takeover
        // must not leave one that nobody needs.
        EXPECT_EQ(c.TakesOver, std::filesystem::exists(guest.LockPath()));
        const std::optional<TBreederSession> kept = SessionFile::Read(Path).Session;
        if (c.TakesOver) {
            EXPECT_EQ(Second, kept);
            // The new owner holds a real lock: a keeper opened after the takeover becomes a guest
            // in its turn.
            TSessionKeeper third(Path);
            third.Open(false);
            EXPECT_EQ(TSessionKeeper::TRole::Guest, third.Role());
        } else {
            EXPECT_EQ(First, kept);
        }
    }
}

// A guest leaves a damaged file for the owner, which sets it aside at its own start.
TEST_F(SessionKeeper, GuestLeavesADamagedFileAsItIs) {
    std::filesystem::create_directories(Path.parent_path());
    TempFolder::WriteBytes(Path.string(), "{broken");
    auto owner = std::make_unique<TSessionKeeper>(Path);
    // Opened afresh, the owner leaves the broken file where it is, so the guest still finds it.
    owner->Open(true);
    TSessionKeeper guest(Path);
    const SessionFile::TReadResult read = guest.Open(false);
    EXPECT_FALSE(read.Session.has_value());
    EXPECT_TRUE(Contains(read.Note, "Session not restored (not complete JSON")) << read.Note;
    // Two messages are joined with "; ": what became of the file, and that another window keeps
    // the session. The guest says "afresh" although it asked for the session, because nothing
    // could be restored.
    EXPECT_TRUE(Contains(read.Note, "the file is left as it is; Another Breeder window keeps the session: this one started afresh"))
        << read.Note;
    owner.reset();
    // The lock is free and the file unchanged, but the guest had no session from it to build on.
    // Taking over would write Second on top of a file that might still be rescued.
    guest.Keep(Second);
    EXPECT_EQ(TSessionKeeper::TRole::Guest, guest.Role()) << "it did not start from the file";
    EXPECT_EQ("{broken", FileText());
    EXPECT_FALSE(std::filesystem::exists(Path.string() + ".damaged"));
}

// A lock file left by a run that ended without letting it go (a crash) does not make the next
// run a guest.
TEST_F(SessionKeeper, LeftOverLockFileIsTakenOver) {
    SessionFile::Write(Path, First);
    // An empty lock file that no process holds. Its presence alone must not count as a lock, or a
    // crash would make every later run a guest.
    TempFolder::WriteBytes(Path.string() + ".lock", "");
    TSessionKeeper keeper(Path);
    const SessionFile::TReadResult read = keeper.Open(false);
    EXPECT_EQ(TSessionKeeper::TRole::Owner, keeper.Role());
    EXPECT_EQ(First, read.Session);
    // The leftover is not worth a message: for the user this is an ordinary start.
    EXPECT_EQ("", read.Note);
    EXPECT_EQ("", keeper.Keep(Second));
    EXPECT_EQ(Second, SessionFile::Read(Path).Session);
}

// As a user without the superuser's rights: where no lock can be made (a read-only state
// folder), the session is read as it was before there were locks, and the note says that it is
// not guarded; writing then fails as it would without a lock.
TEST_F(SessionKeeper, ReadOnlyFolderKeepsTheSessionWithoutALockAsAnotherUser) {
    SKIP_ON_WINDOWS("no other user to run as, and no read-only folders");
    SessionFile::Write(Path, First);
    // The folders and the file are handed over one by one after they have been created. The other
    // user must own the inner folder to change its permissions, and must be able to read the
    // session in it.
    OtherUser::GiveFolder(Folder.Path());
    OtherUser::GiveFolder(Path.parent_path());
    OtherUser::GiveFolder(Path);
    const std::string failure = OtherUser::Run([this]() -> std::string {
        ::chmod(Path.parent_path().c_str(), 0555);
        // Faults are collected instead of ending at the first, so the folder gets its permissions
        // back before the function returns.
        std::string failures;
        TSessionKeeper keeper(Path);
        const SessionFile::TReadResult read = keeper.Open(false);
        // Unguarded is a third role beside owner and guest: no lock could be made, so nothing is
        // known about other windows. Such a keeper restores the session and still tries to write
        // it.
        if (keeper.Role() != TSessionKeeper::TRole::Unguarded) failures += "not unguarded; ";
        if (read.Session != First) failures += "not restored; ";
        if (!Contains(read.Note, "The session is not guarded against a second Breeder window (" + keeper.LockPath().string() +
                                     ": Permission denied)"))
            failures += "note: " + read.Note + "; ";
        // Keep hands the failure back as text and does not throw, so a caller has to look at the
        // result to learn that nothing was saved.
        if (!Contains(keeper.Keep(Second), "The session could not be kept in " + Path.string())) failures += "written; ";
        ::chmod(Path.parent_path().c_str(), 0755);
        return failures;
    });
    EXPECT_EQ("", failure);
    EXPECT_EQ(First, SessionFile::Read(Path).Session);
}

// A session that the program of version 1.0.0 wrote on quitting (a fresh grid, mated, a worm
// locked, mutation made stronger, a column added, mated again) is restored as it was, and written
// again byte for byte but for the settings it did not have; without a setting it takes that
// setting's default.
TEST(SessionFile, ASessionWrittenByVersion100IsRestoredAsItWas) {
    // Opened in binary mode so that line endings arrive unchanged, because the text is compared
    // byte for byte further down.
    std::ifstream in(WORMS_FIXTURES_DIR "/breeder-1.0.0/session.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that could not be opened gives an empty text and no error, so a missing fixture is
    // caught here.
    ASSERT_FALSE(text.empty());
    const TBreederSession read = SessionFile::Parse(text);
    EXPECT_EQ(65, read.Settings.Breeding.MutationProbability);
    EXPECT_EQ(8, read.Settings.Breeding.MutationRange);
    EXPECT_EQ(33, read.Settings.Breeding.CrossOverProbability);
    EXPECT_EQ(20, read.Settings.Breeding.MorphPercentage);
    EXPECT_EQ(120, read.Settings.GeneLength);
    EXPECT_TRUE(read.Settings.ShortWayMorph);
    EXPECT_EQ(3, read.Grid.RowCount());
    EXPECT_EQ(5, read.Grid.ColCount());
    EXPECT_EQ(1, read.Grid.Audible());
    EXPECT_EQ(7, read.Grid.Frozen());
    EXPECT_EQ(TLockedWorms({6}), read.Locked);
    EXPECT_EQ(3U, read.Lineage.Generations().size());
    EXPECT_EQ(2, read.Lineage.Current());
    EXPECT_EQ("/tmp/fx/genes.txt", read.GeneFile);
    EXPECT_EQ(std::optional<TRect>(TRect::FromBounds(20, 149, 1240, 725)), read.Window);
    EXPECT_EQ(TBreedingKind::Described, read.Lineage.Generation(2).Kind);
    EXPECT_EQ(1, read.Lineage.Generation(2).Candidates);

    // Written again, the file is the same byte for byte but for its settings' line, where the
    // settings it did not know yet are written with their defaults among the others.
    const std::string written = SessionFile::Format(read);
    // Takes the text from the settings key to the end of that line, which relies on Format writing
    // the whole settings object on one line.
    const auto settingsLine = [](const std::string& aText) {
        const size_t begin = aText.find("\"settings\": {");
        return aText.substr(begin, aText.find('\n', begin) - begin);
    };
    const std::string oldLine = settingsLine(text);
    const std::string newLine = settingsLine(written);
    // The old settings line is put back into the new text. If the texts are then equal, the
    // settings are the one place where they differ.
    EXPECT_EQ(text, Replaced(written, newLine, oldLine));
    // Each "name":value of a settings line, in their order.
    const auto pairs = [](std::string aLine) {
        // Cuts the line to what stands between its braces and splits it at the commas, which works
        // because no setting's value contains a comma. In "gene-length":120 the colon is at index
        // 13, so the name is the 11 characters from index 1 and the value is what follows the
        // colon.
        aLine = aLine.substr(aLine.find('{') + 1);
        aLine = aLine.substr(0, aLine.rfind('}'));
        std::vector<std::pair<std::string, std::string>> result;
        for (size_t begin = 0; begin < aLine.size();) {
            // After the last pair there is no comma, find gives npos, and min turns that into the
            // line's end. The next begin then lies past the end and the loop stops.
            const size_t end = std::min(aLine.find(',', begin), aLine.size());
            const std::string pair = aLine.substr(begin, end - begin);
            const size_t colon = pair.find(':');
            result.emplace_back(pair.substr(1, colon - 2), pair.substr(colon + 1));
            begin = end + 1;
        }
        return result;
    };
    std::map<std::string, std::string> old;
    for (const auto& [name, value] : pairs(oldLine)) old[name] = value;
    std::vector<std::string> names;
    for (const auto& [name, value] : pairs(newLine)) {
        SCOPED_TRACE(name);
        names.push_back(name);
        const TSetting* setting = FindSetting(name);
        // Format must not write a name that the schema does not know. The check also has to come
        // before setting is used below.
        ASSERT_NE(nullptr, setting);
        if (old.count(name) > 0) {
            // Settings the old file had must keep their very text, so a number written in another
            // form would fail even if its value were the same.
            EXPECT_EQ(old[name], value);
        } else {
            EXPECT_EQ(setting->Default, setting->Get(read.Settings)) << "a setting it did not know takes its default";
            const std::string defaultText = SettingText(*setting, setting->Default);
            // A choice is written as a JSON string and so stands in quotes, while SettingText
            // gives the bare word. Other kinds are written as they are.
            EXPECT_EQ(setting->Kind == TSettingKind::Choice ? "\"" + defaultText + "\"" : defaultText, value);
        }
    }
    // As many names as the schema has settings shows that none was left out. The sorted order
    // checked next keeps the file the same from one writing to the next.
    EXPECT_EQ(SettingsSchema().size(), names.size()) << newLine;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << newLine;

    // The trailing comma is removed with the member, as the rest would not be valid JSON
    // otherwise. The check below makes sure that the pattern matched.
    const std::string withoutMorphStep = std::regex_replace(text, std::regex(R"("morph-percentage":20,)"), "");
    ASSERT_NE(text, withoutMorphStep);
    const TBreederSession older = SessionFile::Parse(withoutMorphStep);
    EXPECT_EQ(TBreederSettings{}.Breeding.MorphPercentage, older.Settings.Breeding.MorphPercentage);
    // A setting next to the missing one still has the file's value, so one gap does not send the
    // whole group back to its defaults.
    EXPECT_EQ(65, older.Settings.Breeding.MutationProbability);
}
