/*
 * Describes the breeder's settings in one table and finds, compares and prints them through it.
 * Each entry carries a getter and a setter that pass the value as a double, whatever the field's
 * type, plus a sentence for the status line after a change. For a setting with choices that double
 * is the index of the choice, which ChoiceOfWord gets from a word and SettingText turns back into
 * one. SettingsSchema builds the table on its first call and keeps it, so the pointers that
 * FindSetting and ChangedSettings return stay valid.
 */
#include "Breeder/model/SettingsSchema.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using K = TSettingKind;
using C = TSettingControl;

// What the status line says after a change of each group of settings.
std::string BreedingSaid(const TBreederSettings& s) {
    return "Breeding: " + MutationText(s.Breeding) + ", crossover " + std::to_string(s.Breeding.CrossOverProbability) +
           " %, morph " + std::to_string(s.Breeding.MorphPercentage) + " %";
}

std::string ChildrenSaid(const TBreederSettings& s) {
    return "Breeding makes children by " + std::string(BreedingKindText(s.Kind)) + ", " +
           (s.Candidates == 1 ? std::string("one for each cell")
                              : std::to_string(s.Candidates) + " candidates for each cell, the most varied kept");
}

std::string MorphSaid(const TBreederSettings& s) {
    return s.ShortWayMorph ? "Morph turns each byte the short way round" : "Morph blends the numbers in a straight line";
}

std::string SearchSaid(const TBreederSettings& s) {
    // A limit of 0 means none, for the distance and the time alike. With 0.02 and 60 s the text
    // ends "once a worm is closer than 0.02 to it or after 60 s"; with both at 0 it ends "at no
    // distance, with no time limit".
    const int64_t seconds = SearchTimeLimitSeconds(s);
    return "A search toward a target (G) stops " +
           (s.SearchStopBelow > 0 ? "once a worm is closer than " + DecimalText(s.SearchStopBelow) + " to it"
                                  : std::string("at no distance")) +
           (seconds > 0 ? " or after " + std::to_string(seconds) + " s" : std::string(", with no time limit"));
}

std::string GeneLengthSaid(const TBreederSettings& s) { return "New worms have " + std::to_string(s.GeneLength) + " bytes"; }

// The kinds in the order of their choices (and of the strip's slider).
constexpr TBreedingKind KindsInOrder[] = {TBreedingKind::Described, TBreedingKind::Shape, TBreedingKind::Mixed};

int KindIndex(TBreedingKind aKind) {
    // The 3 here and in KindChoices is the length of KindsInOrder, so a new kind has to be added
    // in each of these places; a kind not in the list falls back to index 0, the described
    // mutation.
    for (int i = 0; i < 3; ++i)
        if (KindsInOrder[i] == aKind) return i;
    return 0;
}

std::vector<TSettingChoice> KindChoices() {
    const char* const captions[] = {"mutation", "shape steps", "mixed"};
    std::vector<TSettingChoice> choices;
    // Captions pair with KindsInOrder by position, and the setter reads the same array by the
    // chosen index.
    for (int i = 0; i < 3; ++i) choices.push_back({BreedingKindWord(KindsInOrder[i]), captions[i]});
    return choices;
}

std::string LookSaid(const TBreederSettings& s) {
    return std::string("The worms' look: ") + ColouringText(s.Look) + " (C: the next one)";
}

// The looks in the order of their choices: the index of a look is its place in WormColourings.
std::vector<TSettingChoice> LookChoices() {
    std::vector<TSettingChoice> choices;
    const char* const captions[] = {"line", "walk colour", "gene colour"};
    // Captions are looked up by the look's enum value, while the choices follow WormColourings.
    // The look entry reads by enum value and writes by place in WormColourings, so the two must
    // stay equal, and each look needs a caption here.
    for (const TWormColouring look : WormColourings)
        choices.push_back({ColouringWord(look), captions[static_cast<int>(look)]});
    return choices;
}

// Rounds to the nearest whole number, halves away from zero, so 19.9999 gives 20 where a plain
// cast would give 19.
int32_t Whole(double aValue) { return static_cast<int32_t>(std::lround(aValue)); }

// The setters do no range check: a value has to lie within its entry's bounds first, as a kind or
// look is used as an array index and a mutation range of 256 would become 0 in its byte. Morph is
// stored the other way round from its index: choice 0, the short way, is true and choice 1 is
// false. The search stop alone is kept unrounded; the other setters go through Whole.
std::vector<TSetting> MakeSchema() {
    // Freshly made parameters supply the breeding defaults, so the table follows the struct when
    // those change.
    const TBreedingParams breeding;
    return {
        {"mutation-probability", "Mutation probability (% of bytes)",
         "How many of a gene's bytes a mutation changes, in percent (S and W step it with the range)", K::Percentage,
         C::Slider, 0, 100, double(breeding.MutationProbability), 1, {},
         [](const TBreederSettings& s) { return double(s.Breeding.MutationProbability); },
         [](TBreederSettings& s, double v) { s.Breeding.MutationProbability = Whole(v); }, BreedingSaid},
        {"mutation-range", "Mutation range (largest step)",
         "The largest step a mutation moves a byte (a direction of the walk) by", K::Number, C::Slider, 0, 255,
         double(breeding.MutationRange), 1, {}, [](const TBreederSettings& s) { return double(s.Breeding.MutationRange); },
         [](TBreederSettings& s, double v) { s.Breeding.MutationRange = static_cast<uint8_t>(Whole(v)); }, BreedingSaid},
        {"crossover-probability", "Crossover probability (%)",
         "The chance at each byte that mating switches between copying the parent's and the partner's gene, in percent",
         K::Percentage, C::Slider, 0, 100, double(breeding.CrossOverProbability), 1, {},
         [](const TBreederSettings& s) { return double(s.Breeding.CrossOverProbability); },
         [](TBreederSettings& s, double v) { s.Breeding.CrossOverProbability = Whole(v); }, BreedingSaid},
        {"morph-percentage", "Morph step (% of the way)",
         "How far a morph takes the parent towards the partner, in percent of the way", K::Percentage, C::Slider, 0, 100,
         double(breeding.MorphPercentage), 1, {}, [](const TBreederSettings& s) { return double(s.Breeding.MorphPercentage); },
         [](TBreederSettings& s, double v) { s.Breeding.MorphPercentage = Whole(v); }, BreedingSaid},
        {"gene-length", "Gene length",
         "The bytes of the worms that fill a new grid; a new length refills the grid (but the partner and the locked "
         "worms), as a step undo takes back",
         K::Number, C::Number, TBreederSettings::MinGeneLength, TBreederSettings::MaxGeneLength, TBreederSettings::DefaultGeneLength,
         TBreederSettings::GeneLengthStep, {}, [](const TBreederSettings& s) { return double(s.GeneLength); },
         [](TBreederSettings& s, double v) { s.GeneLength = Whole(v); }, GeneLengthSaid, true},
        {"morph", "Morph the short way round",
         "A morph turns each byte the short way round the 0/255 seam (checked) or blends the numbers in a straight line",
         K::Choice, C::CheckBox, 0, 1, 0, 1, {{"short-way", "the short way round"}, {"straight", "in a straight line"}},
         [](const TBreederSettings& s) { return s.ShortWayMorph ? 0.0 : 1.0; },
         [](TBreederSettings& s, double v) { s.ShortWayMorph = Whole(v) == 0; }, MorphSaid},
        {"breeding-kind", "children",
         "How a bred child is made from its parent: the described mutation (with crossover when there is a partner), "
         "shape steps (bends, curls, arcs, corners, smoothing, stretches: the figure changes as a whole; S and W set their "
         "strength), or shape steps with crossover",
         K::Choice, C::ChoiceSlider, 0, 2, double(KindIndex(kDefaultBreedingKind)), 1, KindChoices(),
         [](const TBreederSettings& s) { return double(KindIndex(s.Kind)); },
         [](TBreederSettings& s, double v) { s.Kind = KindsInOrder[Whole(v)]; }, ChildrenSaid},
        {"candidates", "Candidates",
         "Children made for each cell a breeding step fills; the set kept is the one whose figures differ most from each "
         "other and from the kept worms (1: each cell bred once)",
         K::Number, C::Number, kFewestCandidates, kMostCandidates, kDefaultCandidates, 1, {},
         [](const TBreederSettings& s) { return double(s.Candidates); },
         [](TBreederSettings& s, double v) { s.Candidates = Whole(v); }, ChildrenSaid},
        {"look", "look",
         "How the worms are coloured on the screen: the line, a colour running along each worm's walk from dark violet to "
         "yellow, or a colour of each worm's own from its gene (C: the next one); the marks keep their colours, and the "
         "next picture exports offer it",
         K::Choice, C::LegendSlider, 0, double(std::size(WormColourings) - 1), 0, 1, LookChoices(),
         [](const TBreederSettings& s) { return double(static_cast<int>(s.Look)); },
         [](TBreederSettings& s, double v) { s.Look = WormColourings[Whole(v)]; }, LookSaid},
        {"search-stop-below", "Search stop (‰)",
         "A search toward a target (G) stops once a worm's figure is closer to the target than this, in thousandths of "
         "the figure's size (20: a distance of 0.02); 0: never by distance",
         K::Decimal, C::Number, 0, TBreederSettings::MaxSearchStopBelow, kDefaultSearchStopBelow, 0.001, {},
         [](const TBreederSettings& s) { return s.SearchStopBelow; },
         [](TBreederSettings& s, double v) { s.SearchStopBelow = v; }, SearchSaid},
        {"search-time-limit", "Search limit (s)",
         "A search toward a target (G) stops after this many seconds and keeps the closest worms it found; 0: no time "
         "limit (Cancel still ends it)",
         K::Seconds, C::Number, 0, double(TBreederSettings::MaxSearchTimeLimit.count()),
         double(std::chrono::duration_cast<std::chrono::seconds>(kDefaultSearchTimeLimit).count()), 1, {},
         [](const TBreederSettings& s) { return double(SearchTimeLimitSeconds(s)); },
         [](TBreederSettings& s, double v) { s.SearchTimeLimit = std::chrono::seconds(Whole(v)); }, SearchSaid},
    };
}

}  // namespace

const std::vector<TSetting>& SettingsSchema() {
    static const std::vector<TSetting> schema = MakeSchema();
    return schema;
}

const TSetting* FindSetting(std::string_view aName) {
    for (const TSetting& setting : SettingsSchema())
        if (aName == setting.Name) return &setting;
    return nullptr;
}

std::vector<const TSetting*> ChangedSettings(const TBreederSettings& aBefore, const TBreederSettings& anAfter) {
    std::vector<const TSetting*> changed;
    // Both sides go through Get, so values compare as the table sees them, exactly and without
    // tolerance. Changes to the candidates and the mutation range come out as mutation range, then
    // candidates, the table's order; a difference in something that has no entry is left out.
    for (const TSetting& setting : SettingsSchema())
        if (setting.Get(aBefore) != setting.Get(anAfter)) changed.push_back(&setting);
    return changed;
}

// The index is the value the setting's setter takes: "straight" for the morph gives 1, which turns
// the short way off. A setting without choices yields no index.
std::optional<int> ChoiceOfWord(const TSetting& aSetting, std::string_view aWord) {
    for (size_t i = 0; i < aSetting.Choices.size(); ++i)
        if (aWord == aSetting.Choices[i].Word) return static_cast<int>(i);
    return std::nullopt;
}

std::string ChoiceWords(const TSetting& aSetting, std::string_view aQuote) {
    std::string text;
    const size_t count = aSetting.Choices.size();
    for (size_t i = 0; i < count; ++i) {
        // The last word is joined with "or", the ones before with commas: three words read a, b or
        // c, two read a or b, and one stands alone.
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += std::string(aQuote) + aSetting.Choices[i].Word + std::string(aQuote);
    }
    return text;
}

std::string DecimalText(double aValue) {
    // Without a precision to_chars writes the shortest digits that read back as the same double,
    // with a point whatever the locale: 0.02 gives 0.02, where to_string gives 0.020000. A double
    // needs at most 24 characters that way, so 32 are enough.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, aValue);
    return error == std::errc() ? std::string(text, end) : std::to_string(aValue);
}

std::string SettingText(const TSetting& aSetting, double aValue) {
    switch (aSetting.Kind) {
        case TSettingKind::Decimal: return DecimalText(aValue);
        // The index is rounded first, and at() throws std::out_of_range for one past the choices;
        // a negative one becomes a huge size_t and throws too.
        case TSettingKind::Choice: return aSetting.Choices.at(static_cast<size_t>(std::lround(aValue))).Word;
        // Numbers, percentages and seconds print whole, so 12.6 reads 13.
        default: return std::to_string(std::llround(aValue));
    }
}
