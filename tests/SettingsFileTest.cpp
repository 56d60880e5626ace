/*
 * Checks how breeder settings travel between a settings struct and the name = value text kept on
 * disk. Parse and Format are tested on text in memory, and Read, Write and DefaultPath on real
 * files and the environment. Reading is lenient: a bad line or an unusable file costs only what
 * could not be read, and the result carries the settings together with a one-line note, empty when
 * nothing was wrong. Writing is strict and throws EInOutError. Expected notes are mostly compared
 * as prefixes, so the wording of a message is part of what these tests fix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestPlatform.h"

#include "Breeder/io/SettingsFile.h"
#include "Rtl/Exceptions.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Settings chosen to lie away from the defaults, so that a setting lost on the way through text
// shows up: a mutation probability dropped by Format would come back as 50, not 100. A setting
// added to the struct needs a value here too, other than its default, or the round trip cannot
// notice its loss.
TBreederSettings Unusual() {
    TBreederSettings settings;
    settings.Breeding.MutationProbability = 100;
    settings.Breeding.MutationRange = 255;
    settings.Breeding.CrossOverProbability = 0;
    settings.Breeding.MorphPercentage = 1;
    settings.GeneLength = TBreederSettings::MaxGeneLength;
    settings.ShortWayMorph = false;
    settings.Kind = TBreedingKind::Mixed;
    settings.Candidates = kMostCandidates;
    // One eighth is exact in binary and short in decimal, so the equality check after the round
    // trip does not hang on rounding.
    settings.SearchStopBelow = 0.125;
    settings.SearchTimeLimit = TBreederSettings::MaxSearchTimeLimit;
    return settings;
}

}  // namespace

TEST(SettingsFile, WhatIsWrittenReadsBackAsItWas) {
    for (const TBreederSettings& settings : {TBreederSettings{}, Unusual()}) {
        const SettingsFile::TReadResult read = SettingsFile::Parse(SettingsFile::Format(settings));
        // Compared with == inside EXPECT_TRUE; on failure the formatted text is printed, which
        // shows the settings by name.
        EXPECT_TRUE(read.Settings == settings) << SettingsFile::Format(settings);
        EXPECT_EQ("", read.Note);
    }
    // The text of the defaults, line by line, is checked with each setting's row in
    // SettingsSchemaTest.
}

// A file written before the breeding kind and the candidates existed reads whole, with their
// defaults; each of them read, and refused out of its range.
TEST(SettingsFile, TheBreedingKindAndCandidatesAreReadAndAnOlderFileGetsTheirDefaults) {
    // 65 and 250 differ from the defaults of 50 and 120, so finding them below proves that the
    // lines were read and not just replaced by defaults.
    const char* older = "# worms-breeder settings, written by the program\n"
                        "mutation-probability = 65\nmutation-range = 8\ncrossover-probability = 33\n"
                        "morph-percentage = 20\ngene-length = 250\nmorph = straight\n";
    const SettingsFile::TReadResult old = SettingsFile::Parse(older);
    // A setting that the text does not mention is no error, so it must leave no note.
    EXPECT_EQ("", old.Note);
    EXPECT_EQ(65, old.Settings.Breeding.MutationProbability);
    EXPECT_EQ(250, old.Settings.GeneLength);
    EXPECT_EQ(kDefaultBreedingKind, old.Settings.Kind);
    EXPECT_EQ(kDefaultCandidates, old.Settings.Candidates);
    EXPECT_EQ(kDefaultSearchStopBelow, old.Settings.SearchStopBelow);
    EXPECT_EQ(kDefaultSearchTimeLimit, old.Settings.SearchTimeLimit);

    struct Case {
        const char* text;
        TBreedingKind kind;
        int32_t candidates;
        const char* note;
    };
    // 1 and 8 are the ends of the accepted range, 0 and 9 the first values beyond it. The kinds
    // are matched with case, so "Shape" is refused where "shape" is read.
    const Case cases[] = {
        {"breeding-kind = described\ncandidates = 1\n", TBreedingKind::Described, 1, ""},
        {"breeding-kind = shape\ncandidates = 8\n", TBreedingKind::Shape, 8, ""},
        {"breeding-kind = mixed\n", TBreedingKind::Mixed, kDefaultCandidates, ""},
        {"breeding-kind = Shape\n", kDefaultBreedingKind, kDefaultCandidates, "line 1: breeding-kind must be described, shape or mixed"},
        {"candidates = 0\n", kDefaultBreedingKind, kDefaultCandidates, "line 1: candidates must be a whole number from 1 to 8"},
        {"candidates = 9\n", kDefaultBreedingKind, kDefaultCandidates, "line 1: candidates must be a whole number from 1 to 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsFile::TReadResult read = SettingsFile::Parse(c.text);
        EXPECT_EQ(c.kind, read.Settings.Kind);
        EXPECT_EQ(c.candidates, read.Settings.Candidates);
        EXPECT_EQ(0U, read.Note.find(c.note)) << read.Note;
    }
}

// The search's stop distance (a decimal number) and time limit (whole seconds, 0: none), read
// and refused out of range, keeping their defaults.
TEST(SettingsFile, TheSearchLimitsAreReadAndRefusedOutOfTheirRange) {
    using std::chrono::milliseconds;
    struct Case {
        const char* text;
        double stopBelow;
        milliseconds timeLimit;
        const char* note;
    };
    // Both ends of each range are accepted: 3600 seconds gives 3600000 ms, while 3601 is refused.
    // "nan" needs refusing by itself, since every ordered comparison with it is false and a plain
    // check for below 0 or above 1 would let it through. "0.02x" and "2.5" must be refused whole,
    // not read as far as they make sense, as 0.02 or 2.
    const Case cases[] = {
        {"search-stop-below = 0.05\nsearch-time-limit = 5\n", 0.05, milliseconds(5000), ""},
        {"search-stop-below = 0\nsearch-time-limit = 0\n", 0.0, milliseconds(0), ""},
        {"search-stop-below = 1\nsearch-time-limit = 3600\n", 1.0, milliseconds(3600000), ""},
        {"search-stop-below = 1.5\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-stop-below must be a number from 0 to 1"},
        {"search-stop-below = -0.1\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-stop-below must be a number from 0 to 1"},
        {"search-stop-below = nan\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-stop-below must be a number"},
        {"search-stop-below = 0.02x\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-stop-below must be a number"},
        {"search-time-limit = 3601\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-time-limit must be a whole number from 0 to 3600"},
        {"search-time-limit = 2.5\n", kDefaultSearchStopBelow, kDefaultSearchTimeLimit, "line 1: search-time-limit must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SettingsFile::TReadResult read = SettingsFile::Parse(c.text);
        // An exact comparison of doubles: reading "0.05" must give the very value the compiler
        // makes of the literal 0.05.
        EXPECT_EQ(c.stopBelow, read.Settings.SearchStopBelow);
        EXPECT_EQ(c.timeLimit, read.Settings.SearchTimeLimit);
        EXPECT_EQ(0U, read.Note.find(c.note)) << read.Note;
    }
    // A limit of part of a second (set for one run) is written rounded up, never as no limit.
    TBreederSettings settings;
    // 150 ms cut down to whole seconds would be 0, which stands for no limit at all; rounded up it
    // is 1.
    settings.SearchTimeLimit = milliseconds(150);
    EXPECT_NE(std::string::npos, SettingsFile::Format(settings).find("search-time-limit = 1\n"));
}

TEST(SettingsFile, BadLinesArePassedOverAndTheFirstIsNamed) {
    struct Case {
        const char* text;
        int32_t probability, range, length;
        bool shortWay;
        const char* note;
    };
    const Case cases[] = {
        {"", 50, 5, 120, true, ""},
        {"# only a comment\n\n   \n", 50, 5, 120, true, ""},
        {"  mutation-range=9  \r\nmorph =straight\r\n", 50, 9, 120, false, ""},
        {"gene-length = 300\ngene-length = 400\n", 50, 5, 400, true, ""},  // the last one counts
        {"mutation-probability = 101\nmutation-range = 7\n", 50, 7, 120, true,
         "line 1: mutation-probability must be a whole number from 0 to 100; defaults used for what could not be read"},
        {"gene-length = 5\n", 50, 5, 120, true, "line 1: gene-length must be a whole number from 10 to 2000"},
        {"gene-length = 3e2\n", 50, 5, 120, true, "line 1: gene-length must be a whole number"},
        {"gene-length = \n", 50, 5, 120, true, "line 1: gene-length must be a whole number"},
        {"mutation-range = -1\n", 50, 5, 120, true, "line 1: mutation-range must be a whole number from 0 to 255"},
        {"mutation-range = 99999999999999\n", 50, 5, 120, true, "line 1: mutation-range must be"},
        {"morph = sideways\n", 50, 5, 120, true, "line 1: morph must be short-way or straight"},
        {"\nspeed = 3\nno equals sign\nmutation-probability = 70\nmorph = x\n", 70, 5, 120, true,
         "line 2: 'speed' is no setting (and 2 more); defaults used"},
        {"line 1\nline 2", 50, 5, 120, true, "line 1: a setting is written as name = value (and 1 more)"},
    };
    for (const Case& c : cases) {
        const SettingsFile::TReadResult read = SettingsFile::Parse(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.probability, read.Settings.Breeding.MutationProbability);
        EXPECT_EQ(c.range, read.Settings.Breeding.MutationRange);
        EXPECT_EQ(c.length, read.Settings.GeneLength);
        EXPECT_EQ(c.shortWay, read.Settings.ShortWayMorph);
        // No case sets the crossover probability, so it must stay at its default of 33 throughout.
        EXPECT_EQ(33, read.Settings.Breeding.CrossOverProbability);
        // The empty note needs its own exact check: find("") gives 0 on every string, so the
        // prefix check below would pass whatever the note said.
        if (*c.note == '\0') {
            EXPECT_EQ("", read.Note);
        } else {
            EXPECT_EQ(0U, read.Note.find(c.note)) << read.Note;
        }
        EXPECT_EQ(std::string::npos, read.Note.find('\n')) << "a note is one line";
    }
}

TEST(SettingsFile, AFileThatIsMissingOrNoSettingsFileGivesTheDefaultsWithANote) {
    TempFolder folder;
    // 102400 bytes of '#' would parse as one harmless comment line, so the expected note can only
    // come from a check of the size.
    TempFolder::WriteBytes(folder.File("big.conf"), std::string(size_t{100} * 1024, '#'));
    // The length is given because the text holds zero bytes, at the first of which a plain
    // conversion would stop. The literal is split after \x7f because the E that follows is a hex
    // digit and would be taken into the escape.
    TempFolder::WriteBytes(folder.File("binary.conf"), std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
    fs::create_directory(folder.Path() / "folder.conf");
    struct Case {
        // Strings of its own, not pointers as in the tables above, because the notes are put
        // together at run time from the temporary folder's path.
        std::string name;
        std::string note;
    };
    const Case cases[] = {
        {"missing.conf", "No settings file yet: defaults used (" + folder.File("missing.conf")},
        {"big.conf", "Settings file " + folder.File("big.conf") + " is too large to be settings: defaults used"},
        {"binary.conf", "Settings file " + folder.File("binary.conf") + ", line 1: a setting is written as name = value"},
        {"folder.conf", "Settings file " + folder.File("folder.conf") + " is not a file: defaults used"},
    };
    // Read must return for each of these, not throw. The note for binary.conf names a line, so
    // that file got as far as being parsed, while the others are turned away before.
    for (const Case& c : cases) {
        const SettingsFile::TReadResult read = SettingsFile::Read(folder.Path() / c.name);
        EXPECT_TRUE(read.Settings == TBreederSettings{}) << c.name;
        EXPECT_EQ(0U, read.Note.find(c.note)) << read.Note;
    }
}

TEST(SettingsFile, WritingMakesTheFolderAndAFailureKeepsTheOldFile) {
    TempFolder folder;
    // Two levels of folders lie between the temporary folder and the file, so Write has to make
    // more than the last one.
    const fs::path path = folder.Path() / "config" / "worms-breeder" / "settings.conf";
    SettingsFile::Write(path, Unusual());
    const SettingsFile::TReadResult read = SettingsFile::Read(path);
    EXPECT_TRUE(read.Settings == Unusual());
    EXPECT_EQ("", read.Note);

    // A plain file stands where a folder is needed, so the folder for the settings cannot be made.
    TempFolder::WriteBytes(folder.File("blocker"), "not a folder\n");
    EXPECT_THROW(SettingsFile::Write(folder.Path() / "blocker" / "settings.conf", Unusual()), EInOutError);
    // Here the target path itself is a folder, which Write must report and not replace.
    fs::create_directory(path.string() + ".d");
    EXPECT_THROW(SettingsFile::Write(path.string() + ".d", Unusual()), EInOutError);
    // A settings file made read-only by its user is kept as it is.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The refused write offers the defaults, which differ from Unusual(), so the read that follows
    // tells whether the old content survived.
    EXPECT_THROW(SettingsFile::Write(path, TBreederSettings{}), EInOutError);
    EXPECT_TRUE(SettingsFile::Read(path).Settings == Unusual());
}

TEST(SettingsFile, LivesInTheUsersConfigurationFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable is changed, since the text getenv points to may not outlast the
    // change. Afterwards the old pointer is only compared with null, which keeps a variable that
    // was unset apart from one that was set but empty.
    const std::string saved = old != nullptr ? old : "";
    const char* configuration = kOnWindows ? "C:\\cfg" : "/cfg";
    SetTestEnvironment("XDG_CONFIG_HOME", configuration);
    // The result is kept and the environment put back before anything is asserted: a failing
    // ASSERT_TRUE leaves the test at once, and later tests would then run with the changed
    // variable.
    const std::optional<fs::path> path = SettingsFile::DefaultPath();
    if (old != nullptr)
        SetTestEnvironment("XDG_CONFIG_HOME", saved.c_str());
    else
        SetTestEnvironment("XDG_CONFIG_HOME", nullptr);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(fs::path(configuration) / "worms-breeder" / "settings.conf", *path);
}

// The settings file that the program of version 1.0.0 wrote is read as it was, without a note.
TEST(SettingsFile, AFileWrittenByVersion100IsReadAsItWas) {
    // The macro must be a string literal, as it is joined to the path at compile time. Of the
    // values expected below, 65 and 8 differ from the defaults of 50 and 5, so falling back to
    // defaults could not pass.
    const SettingsFile::TReadResult read = SettingsFile::Read(WORMS_FIXTURES_DIR "/breeder-1.0.0/settings.conf");
    EXPECT_EQ("", read.Note);
    EXPECT_EQ(65, read.Settings.Breeding.MutationProbability);
    EXPECT_EQ(8, read.Settings.Breeding.MutationRange);
    EXPECT_EQ(33, read.Settings.Breeding.CrossOverProbability);
    EXPECT_EQ(20, read.Settings.Breeding.MorphPercentage);
    EXPECT_EQ(120, read.Settings.GeneLength);
    EXPECT_TRUE(read.Settings.ShortWayMorph);
}
