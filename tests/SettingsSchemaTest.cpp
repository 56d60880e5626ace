#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Breeder/io/SessionFile.h"
#include "Breeder/io/SettingsFile.h"
#include "Breeder/model/SettingsSchema.h"

namespace {

// A session of one worm whose "settings" are aSettingsJson.
std::string SessionWithSettings(const std::string& aSettingsJson) {
    TBreederSession session;
    session.Grid = TGridSnapshot(1, 1, {{1, 2, 3}}, 0, -1);
    std::string text = SessionFile::Format(session);
    const size_t begin = text.find("\"settings\": ");
    const size_t end = text.find('\n', begin);
    return text.replace(begin, end - begin, "\"settings\": " + aSettingsJson + ",");
}

std::string SessionRefusal(const std::string& aSettingsJson) {
    try {
        SessionFile::Parse(SessionWithSettings(aSettingsJson));
    } catch (const ESessionFile& e) {
        return e.what();
    }
    return "read";
}

// One row for each setting, in the order the settings file writes them: how its default is
// written, and a value out of its range with the words each file refuses it with.
struct TExpected {
    const char* Name;
    const char* DefaultText;
    const char* Bad;  // in the settings file; in the session, as JSON
    const char* FileRefusal;
    const char* SessionRefusal;
};
const TExpected Expected[] = {
    {"mutation-probability", "50", "101", "must be a whole number from 0 to 100", "must be from 0 to 100"},
    {"mutation-range", "5", "256", "must be a whole number from 0 to 255", "must be from 0 to 255"},
    {"crossover-probability", "33", "-1", "must be a whole number from 0 to 100", "must be from 0 to 100"},
    {"morph-percentage", "20", "100.5", "must be a whole number from 0 to 100", "is not a whole number"},
    {"gene-length", "120", "9", "must be a whole number from 10 to 2000", "must be from 10 to 2000"},
    {"morph", "short-way", "\"sideways\"", "must be short-way or straight", "must be \"short-way\" or \"straight\""},
    {"breeding-kind", "shape", "\"Shape\"", "must be described, shape or mixed",
     "must be \"described\", \"shape\" or \"mixed\""},
    {"candidates", "3", "9", "must be a whole number from 1 to 8", "must be from 1 to 8"},
    {"look", "line", "\"Walk\"", "must be line, walk or gene", "must be \"line\", \"walk\" or \"gene\""},
    {"search-stop-below", "0.02", "1.5", "must be a number from 0 to 1", "must be a number from 0 to 1"},
    {"search-time-limit", "20", "3601", "must be a whole number from 0 to 3600", "must be from 0 to 3600"},
};

}  // namespace

// Every row of the schema is whole: a name of its own, a label and a tooltip, a default within
// its range that the settings' own defaults have, choices for its range, and a value set is the
// value read.
TEST(SettingsSchema, EveryRowIsCompleteAndAgreesWithTheSettingsDefaults) {
    std::set<std::string> names;
    const TBreederSettings defaults;
    for (const TSetting& setting : SettingsSchema()) {
        SCOPED_TRACE(setting.Name);
        EXPECT_TRUE(names.insert(setting.Name).second) << "one row a name";
        EXPECT_FALSE(std::string(setting.Label).empty());
        EXPECT_FALSE(std::string(setting.Hint).empty());
        EXPECT_LE(setting.Min, setting.Default);
        EXPECT_LE(setting.Default, setting.Max);
        EXPECT_GT(setting.Step, 0);
        EXPECT_EQ(setting.Default, setting.Get(defaults));
        EXPECT_EQ(&setting, FindSetting(setting.Name));
        if (setting.Kind == TSettingKind::Choice) {
            EXPECT_EQ(setting.Max + 1, static_cast<double>(setting.Choices.size()));
        }
        if (!setting.Whole()) {
            EXPECT_EQ(1.0 / setting.Step, std::round(1.0 / setting.Step)) << "a decimal steps by one n-th";
        }
        for (const double value : {setting.Min, setting.Max}) {
            TBreederSettings settings;
            setting.Set(settings, value);
            EXPECT_EQ(value, setting.Get(settings));
            const std::vector<const TSetting*> changed = ChangedSettings(defaults, settings);
            EXPECT_EQ(value == setting.Default ? 0u : 1u, changed.size());
        }
    }
    EXPECT_EQ(nullptr, FindSetting("no-such-setting"));
}

// Each setting is written, read and refused by both files as its row says; a setting without a
// row here fails the test.
TEST(SettingsSchema, BothFilesWriteReadAndRefuseEachSetting) {
    ASSERT_EQ(std::size(Expected), SettingsSchema().size()) << "each setting needs its row in Expected";
    // The settings file of the defaults: its heading, then a line for each setting in this order.
    std::string file = "# worms-breeder settings, written by the program\n";
    for (const TExpected& e : Expected) file += std::string(e.Name) + " = " + e.DefaultText + "\n";
    EXPECT_EQ(file, SettingsFile::Format(TBreederSettings{}));
    for (const TExpected& e : Expected) {
        SCOPED_TRACE(e.Name);
        const TSetting* setting = FindSetting(e.Name);
        ASSERT_NE(nullptr, setting);
        EXPECT_EQ(e.DefaultText, SettingText(*setting, setting->Default));

        // The far ends of its range come back from both files.
        for (const double value : {setting->Min, setting->Max}) {
            TBreederSettings settings;
            setting->Set(settings, value);
            EXPECT_EQ(value, setting->Get(SettingsFile::Parse(SettingsFile::Format(settings)).Settings));
            TBreederSession session;
            session.Grid = TGridSnapshot(1, 1, {{1, 2, 3}}, 0, -1);
            session.Settings = settings;
            EXPECT_EQ(value, setting->Get(SessionFile::Parse(SessionFile::Format(session)).Settings));
        }

        // A value out of range is refused: the settings file keeps the default, the session is
        // not read.
        std::string bad = e.Bad;
        if (bad.front() == '"') bad = bad.substr(1, bad.size() - 2);
        const SettingsFile::TReadResult read = SettingsFile::Parse(std::string(e.Name) + " = " + bad + "\n");
        EXPECT_EQ(setting->Default, setting->Get(read.Settings));
        EXPECT_EQ("line 1: " + std::string(e.Name) + " " + e.FileRefusal + "; defaults used for what could not be read",
                  read.Note);
        EXPECT_EQ("\"" + std::string(e.Name) + "\" " + e.SessionRefusal,
                  SessionRefusal("{\"" + std::string(e.Name) + "\": " + e.Bad + "}"));
        // Left out, it takes its default.
        EXPECT_EQ(setting->Default, setting->Get(SessionFile::Parse(SessionWithSettings("{}")).Settings));
    }
}

TEST(SettingsSchema, ChoiceWordsAreListedAsARefusalNamesThem) {
    const TSetting& kind = *FindSetting("breeding-kind");
    EXPECT_EQ("described, shape or mixed", ChoiceWords(kind));
    EXPECT_EQ("'described', 'shape' or 'mixed'", ChoiceWords(kind, "'"));
    EXPECT_EQ("short-way or straight", ChoiceWords(*FindSetting("morph")));
    EXPECT_EQ(1, ChoiceOfWord(kind, "shape"));
    EXPECT_EQ(std::nullopt, ChoiceOfWord(kind, "Shape"));
    for (const TBreedingKind k : {TBreedingKind::Described, TBreedingKind::Shape, TBreedingKind::Mixed}) {
        TBreederSettings settings;
        settings.Kind = k;
        EXPECT_EQ(BreedingKindWord(k), SettingText(kind, kind.Get(settings)));
    }
}
