/*
 * Turns a breeder session into JSON text and back, and reads and writes the file that holds it.
 * While Format goes through the lineage and the grid it collects their genes in one table, so both
 * refer to a gene by its index; on the way back ReadSession reads that table first and resolves
 * the indexes against it. Each part has its own reader, and these check type and range through
 * Member, Number and Element, throwing ESessionFile with a short reason. Read turns such a reason
 * into a note for the user, and decides whether the file is left or renamed aside and whether the
 * path may be written again.
 */
#include "Breeder/io/SessionFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Breeder/model/SettingsSchema.h"
#include "Breeder/model/GridPlaces.h"
#include "Breeder/ui/LongGenes.h"
#include "Rtl/Exceptions.h"
#include "Rtl/UserFolders.h"
#include "Rtl/Utf8Path.h"

namespace SessionFile {

namespace {

using nlohmann::json;
using TGeneBytes = TGridSnapshot::TGeneBytes;

// A session of ten thousand generations of long genes stays far below this; anything larger is
// not one.
constexpr std::uintmax_t MaxFileSize = std::uintmax_t{512} * 1024 * 1024;

constexpr char HexDigits[] = "0123456789abcdef";

// Writes the high half of each byte first, which is the order Bytes expects: 0x4a becomes "4a".
std::string Hex(const TGeneBytes& aBytes) {
    std::string text;
    text.reserve(aBytes.size() * 2);
    for (const uint8_t byte : aBytes) {
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0xF];
    }
    return text;
}

// Gives -1 for anything but a hex digit, so callers must test the sign before they combine digits.
// Capitals are taken too, though Hex and the seed are written with small letters.
int HexValue(char aDigit) {
    if (aDigit >= '0' && aDigit <= '9') return aDigit - '0';
    if (aDigit >= 'a' && aDigit <= 'f') return aDigit - 'a' + 10;
    if (aDigit >= 'A' && aDigit <= 'F') return aDigit - 'A' + 10;
    return -1;
}

// The reverse of Hex: "0440c0" gives the three bytes 0x04, 0x40 and 0xc0. anIndex serves only to
// name the gene in the message.
TGeneBytes Bytes(const std::string& aHex, size_t anIndex) {
    // An odd length is refused first, so that the loop below can take two digits for every byte
    // and none is dropped by the halving.
    if (aHex.size() % 2 != 0) throw ESessionFile("gene " + std::to_string(anIndex) + " has an odd number of hex digits");
    TGeneBytes bytes(aHex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(aHex[2 * i]);
        const int low = HexValue(aHex[2 * i + 1]);
        // Tested before the digits are combined: a -1 from HexValue would otherwise blend into the
        // arithmetic and give a wrong byte without a word.
        if (high < 0 || low < 0) throw ESessionFile("gene " + std::to_string(anIndex) + " is not written in hex digits");
        bytes[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

// The genes of a session, each once, in the order they were first met.
class TGeneTable {
public:
    // Gives the gene's index in Texts, adding the gene when it is new. The index offered is the
    // number of texts so far, and try_emplace ignores it when the gene is already known: adding A,
    // B and A again returns 0, 1 and 0, and leaves two texts.
    int64_t Add(const TGeneBytes& aGene) {
        const auto [place, added] = FIndexes.try_emplace(aGene, static_cast<int64_t>(FTexts.size()));
        if (added) FTexts.push_back(Hex(aGene));
        return place->second;
    }
    const std::vector<std::string>& Texts() const { return FTexts; }

private:
    // Each gene's position in FTexts. The two grow together in Add and nothing is removed, so an
    // index once given out stays right.
    std::map<TGeneBytes, int64_t> FIndexes;
    std::vector<std::string> FTexts;
};

// aObject's member aName, which must be there with the type aType.
const json& Member(const json& anObject, const char* aName, json::value_t aType, const char* aTypeName) {
    // The reference returned points into anObject, which must therefore outlive it.
    const auto found = anObject.find(aName);
    if (found == anObject.end()) throw ESessionFile(std::string("\"") + aName + "\" is missing");
    // JSON does not tell signed from unsigned: a whole number of either kind will do.
    const bool wholeNumber = aType == json::value_t::number_integer && found->is_number_integer();
    // The parser stores 5 as an unsigned number and -5 as a signed one, so comparing the type
    // alone would refuse 5 where an integer is asked for. A number written 5.0 is a floating one
    // and is refused.
    if (!wholeNumber && found->type() != aType) throw ESessionFile(std::string("\"") + aName + "\" is not " + aTypeName);
    return *found;
}

// Reads a required whole number, with both limits included. aMax must be below the largest
// int64_t, since aMax + 1 is used as a value known to be out of range.
int64_t Number(const json& anObject, const char* aName, int64_t aMin, int64_t aMax) {
    const json& value = Member(anObject, aName, json::value_t::number_integer, "a whole number");
    // An unsigned value too big for int64_t would turn negative when converted, so it is compared
    // unsigned first. With the range -1..11, 18446744073709551615 would be read as -1, a valid
    // "none"; here it becomes 12 and the check below refuses it.
    const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(aMax)
                               ? aMax + 1
                               : value.get<int64_t>();
    if (number < aMin || number > aMax)
        throw ESessionFile(std::string("\"") + aName + "\" must be from " + std::to_string(aMin) + " to " + std::to_string(aMax));
    return number;
}

const json& Object(const json& anObject, const char* aName) {
    return Member(anObject, aName, json::value_t::object, "an object");
}

const json& Array(const json& anObject, const char* aName) {
    return Member(anObject, aName, json::value_t::array, "a list");
}

// A list element that must be a whole number in aMin..aMax.
int64_t Element(const json& aValue, const char* aList, int64_t aMin, int64_t aMax) {
    // The order of the tests counts: the type comes first because the others take the value as a
    // number, and the unsigned comparison comes before the signed ones so that a huge value is not
    // judged by its wrapped form.
    if (!aValue.is_number_integer() || (aValue.is_number_unsigned() && aValue.get<uint64_t>() > static_cast<uint64_t>(aMax)) ||
        aValue.get<int64_t>() < aMin || aValue.get<int64_t>() > aMax)
        throw ESessionFile(std::string("\"") + aList + "\" holds something other than a number from " + std::to_string(aMin) +
                           " to " + std::to_string(aMax));
    return aValue.get<int64_t>();
}

// Walks the schema, so a setting added there is written without a change here. Whole settings are
// rounded to an integer because SettingValue reads them through Number, which refuses a floating
// number: 50 must be written as 50, not 50.0.
json SettingsJson(const TBreederSettings& aSettings) {
    json settings = json::object();
    for (const TSetting& setting : SettingsSchema()) {
        const double value = setting.Get(aSettings);
        if (setting.Kind == TSettingKind::Choice)
            settings[setting.Name] = SettingText(setting, value);
        else if (setting.Whole())
            settings[setting.Name] = std::llround(value);
        else
            settings[setting.Name] = value;
    }
    return settings;
}

// aSetting's value in anObject (which holds it), or ESessionFile saying what is wrong with it.
double SettingValue(const json& anObject, const TSetting& aSetting) {
    const char* name = aSetting.Name;
    // The form follows SettingsJson: a word for a choice, any number for a decimal, a whole number
    // for the rest.
    switch (aSetting.Kind) {
        case TSettingKind::Choice: {
            const std::string word = Member(anObject, name, json::value_t::string, "a text").get<std::string>();
            // The file holds the word and the settings hold the choice's number. An unknown word
            // is refused with a message listing the words allowed, rather than replaced by the
            // default.
            const std::optional<int> choice = ChoiceOfWord(aSetting, word);
            if (!choice) throw ESessionFile(std::string("\"") + name + "\" must be " + ChoiceWords(aSetting, "\""));
            return *choice;
        }
        case TSettingKind::Decimal: {
            // Indexing a const JSON object does not check that the name is there, which is why
            // callers test contains first. Member is not used because a decimal may be written as
            // 1 as well as 1.0, and those are different JSON types.
            const json& value = anObject[name];
            // Asks for "within the limits" and negates it, so that a value that compares false
            // with everything (NaN) would be refused as well.
            if (!value.is_number() || !(value.get<double>() >= aSetting.Min && value.get<double>() <= aSetting.Max))
                throw ESessionFile(std::string("\"") + name + "\" must be a number from " + DecimalText(aSetting.Min) + " to " +
                                   DecimalText(aSetting.Max));
            return value.get<double>();
        }
        default:
            return static_cast<double>(
                Number(anObject, name, std::llround(aSetting.Min), std::llround(aSetting.Max)));
    }
}

// A number that may be left out: aDefault when anObject has none.
int64_t OptionalNumber(const json& anObject, const char* aName, int64_t aMin, int64_t aMax, int64_t aDefault) {
    // Only absence gives the default. A member that is there but has the wrong type or lies out of
    // range still throws, and so does null.
    return anObject.contains(aName) ? Number(anObject, aName, aMin, aMax) : aDefault;
}

// Reads a generation's kind by way of the setting of the same name, so that the words are those of
// the settings. The settings object is only a scratch place for Set to write to. The caller must
// have seen that "breeding-kind" is there.
TBreedingKind ReadKind(const json& anObject) {
    TBreederSettings settings;
    // The result is used unchecked: the schema must keep a setting of this name, even if others
    // change.
    const TSetting& kind = *FindSetting("breeding-kind");
    kind.Set(settings, SettingValue(anObject, kind));
    return settings.Kind;
}

// Every setting of the schema; one the file leaves out (a file of a version before the setting
// came) keeps its default.
TBreederSettings ReadSettings(const json& aSettings) {
    // Goes by the schema and not by the members found, so a name the schema does not know is
    // passed over without an error.
    TBreederSettings settings;
    for (const TSetting& setting : SettingsSchema())
        if (aSettings.contains(setting.Name)) setting.Set(settings, SettingValue(aSettings, setting));
    return settings;
}

// Keeps the genes in the file's order, since the grid and the lineage refer to them by position.
// genes.size() is the index of the gene being read, as the messages give it.
std::vector<TGeneBytes> ReadGenes(const json& aSession) {
    std::vector<TGeneBytes> genes;
    const json& texts = Array(aSession, "genes");
    genes.reserve(texts.size());
    for (const json& text : texts) {
        if (!text.is_string()) throw ESessionFile("gene " + std::to_string(genes.size()) + " is not a text");
        // Every gene of a session is a worm's, which the program never makes longer than this.
        if (const size_t bytes = text.get_ref<const std::string&>().size() / 2; bytes > static_cast<size_t>(MaxWormGeneLength))
            throw ESessionFile("gene " + std::to_string(genes.size()) + " has " + std::to_string(bytes) +
                               " bytes, more than a worm takes (" + std::to_string(MaxWormGeneLength) + ")");
        // Reached only for a text within the length limit, so an overlong one is refused before
        // any bytes are made from it. The halving above rounds down, and an odd digit left over is
        // caught in Bytes.
        genes.push_back(Bytes(text.get_ref<const std::string&>(), genes.size()));
    }
    return genes;
}

// Fills Grid and Locked of aSession. The size is read first because the limits of every worm index
// depend on it: 3 rows by 4 columns take exactly 12 worms, "parent" and "partner" from -1 to 11,
// and "locked" from 0 to 11.
void ReadGrid(const json& aGrid, const std::vector<TGeneBytes>& aGenes, TBreederSession& aSession) {
    const auto rows = static_cast<int32_t>(Number(aGrid, "rows", kMinGridSide, kMaxGridRows));
    const auto columns = static_cast<int32_t>(Number(aGrid, "columns", kMinGridSide, kMaxGridColumns));
    const int64_t count = int64_t{rows} * columns;
    const json& worms = Array(aGrid, "worms");
    if (static_cast<int64_t>(worms.size()) != count)
        throw ESessionFile("\"worms\" holds " + std::to_string(worms.size()) + " worms for a grid of " + std::to_string(count));
    std::vector<TGeneBytes> genes;
    genes.reserve(worms.size());
    // Element's check is what keeps the unchecked indexing of aGenes within bounds. With no genes
    // the range is 0 to -1, which no number meets, so every worm is refused. Genes are copied, as
    // several worms may share one and ReadLineage needs the list afterwards.
    for (const json& worm : worms)
        genes.push_back(aGenes[static_cast<size_t>(Element(worm, "worms", 0, static_cast<int64_t>(aGenes.size()) - 1))]);
    const auto parent = static_cast<int32_t>(Number(aGrid, "parent", -1, count - 1));
    const auto partner = static_cast<int32_t>(Number(aGrid, "partner", -1, count - 1));
    aSession.Grid = TGridSnapshot(rows, columns, std::move(genes), parent, partner);
    for (const json& locked : Array(aGrid, "locked")) {
        // insert reports false for an index that is already there, so a repeated worm is an error
        // and not quietly merged.
        if (!aSession.Locked.insert(static_cast<int32_t>(Element(locked, "locked", 0, count - 1))).second)
            throw ESessionFile("\"locked\" names a worm twice");
    }
}

// Describes the lineage and, as a side effect, adds its genes to aGenes. Format needs that effect
// even though it lays out the generations itself.
json LineageJson(const TLineage& aLineage, TGeneTable& aGenes) {
    json generations = json::array();
    for (const TLineage::TGeneration& generation : aLineage.Generations()) {
        json kept = json::array();
        // Here gene is an index into the lineage's own list, which need not match the file's; Add
        // translates it. The pair in braces becomes a JSON list [worm, gene].
        for (const auto& [worm, gene] : generation.Kept)
            kept.push_back({worm, aGenes.Add(aLineage.Genes()[static_cast<size_t>(gene)])});
        json item = {{"from", generation.From},       {"rows", generation.Rows},       {"columns", generation.Cols},
                     {"parent", generation.Parent},   {"partner", generation.Partner}, {"kept", std::move(kept)}};
        // A generation with From -1 was not bred from another, so it has no breeding numbers or
        // seed. ReadLineage makes the same test and does not look for them then.
        if (generation.From >= 0) {
            const TBreedingParams& breeding = generation.Breeding;
            // The three numbers have no names in the file, so their order must stay that of
            // breeding[0] to breeding[2] in ReadLineage.
            item["breeding"] = {static_cast<int>(breeding.MutationProbability), static_cast<int>(breeding.MutationRange),
                                static_cast<int>(breeding.CrossOverProbability)};
            // Sixteen hex digits for 64 bits, and the closing zero. The seed is written as text
            // because many JSON readers hold numbers as doubles, which cannot carry all 64 bits. A
            // seed of 255 becomes "00000000000000ff".
            char seed[17];
            std::snprintf(seed, sizeof seed, "%016llx", static_cast<unsigned long long>(generation.Seed));
            item["seed"] = seed;
            // Left out for a generation bred as described, once a cell, as files had it before.
            if (generation.Kind != TBreedingKind::Described || generation.Candidates != 1) {
                item["breeding-kind"] = BreedingKindWord(generation.Kind);
                item["candidates"] = generation.Candidates;
            }
            // Goes by the kind alone: a described generation with 3 candidates gets
            // "breeding-kind" and "candidates" but no "steps-version".
            if (generation.Kind != TBreedingKind::Described) item["steps-version"] = generation.StepsVersion;
        }
        generations.push_back(std::move(item));
    }
    return {{"current", aLineage.Current()}, {"generations", std::move(generations)}};
}

// Takes shorter texts than LineageJson writes: "1f" gives 1 * 16 + 15 = 31. The limit of 16
// digits, four bits each, is what keeps the sum within 64 bits.
uint64_t ReadSeed(const json& aGeneration) {
    const std::string text = Member(aGeneration, "seed", json::value_t::string, "a text").get<std::string>();
    if (text.empty() || text.size() > 16) throw ESessionFile("\"seed\" must be 1 to 16 hex digits");
    uint64_t seed = 0;
    for (const char digit : text) {
        const int value = HexValue(digit);
        if (value < 0) throw ESessionFile("\"seed\" must be 1 to 16 hex digits");
        seed = seed * 16 + static_cast<uint64_t>(value);
    }
    return seed;
}

// Takes the genes by value because the lineage ends up owning them. The indexes in "kept" are used
// as gene ids unchanged, so the list must be handed over whole and in the file's order.
TLineage ReadLineage(const json& aLineage, std::vector<TGeneBytes> aGenes) {
    const int64_t geneCount = static_cast<int64_t>(aGenes.size());
    std::vector<TLineage::TGeneration> generations;
    const json& items = Array(aLineage, "generations");
    generations.reserve(items.size());
    for (const json& item : items) {
        // The number of generations read so far, hence this one's index. With it as the limit,
        // "from" can name only an earlier generation: the first must have -1, the third may have
        // -1, 0 or 1. No generation can descend from itself.
        const auto index = static_cast<int64_t>(generations.size());
        if (!item.is_object()) throw ESessionFile("generation " + std::to_string(index) + " is not an object");
        TLineage::TGeneration generation;
        generation.From = static_cast<int32_t>(Number(item, "from", -1, index - 1));
        generation.Rows = static_cast<int32_t>(Number(item, "rows", kMinGridSide, kMaxGridRows));
        generation.Cols = static_cast<int32_t>(Number(item, "columns", kMinGridSide, kMaxGridColumns));
        // Taken from this generation's own rows and columns, as the size may differ from one
        // generation to the next.
        const int64_t count = int64_t{generation.Rows} * generation.Cols;
        generation.Parent = static_cast<int32_t>(Number(item, "parent", -1, count - 1));
        generation.Partner = static_cast<int32_t>(Number(item, "partner", -1, count - 1));
        for (const json& kept : Array(item, "kept")) {
            if (!kept.is_array() || kept.size() != 2) throw ESessionFile("\"kept\" holds something other than [worm, gene]");
            generation.Kept.emplace_back(static_cast<int32_t>(Element(kept[0], "kept", 0, count - 1)),
                                         static_cast<TLineage::TGeneId>(Element(kept[1], "kept", 0, geneCount - 1)));
        }
        if (generation.From >= 0) {
            const json& breeding = Array(item, "breeding");
            if (breeding.size() != 3) throw ESessionFile("\"breeding\" must hold three numbers");
            generation.Breeding.MutationProbability = static_cast<int32_t>(Element(breeding[0], "breeding", 0, 100));
            generation.Breeding.MutationRange = static_cast<uint8_t>(Element(breeding[1], "breeding", 0, 255));
            generation.Breeding.CrossOverProbability = static_cast<int32_t>(Element(breeding[2], "breeding", 0, 100));
            generation.Seed = ReadSeed(item);
            // A generation written before these existed was bred as described, once a cell.
            if (item.contains("breeding-kind")) generation.Kind = ReadKind(item);
            // When it is left out, Candidates keeps the value a new TGeneration starts with. The
            // kind must be read before this point, since whether "steps-version" is looked at
            // depends on it.
            if (item.contains("candidates"))
                generation.Candidates = static_cast<int32_t>(Number(item, "candidates", kFewestCandidates, kMostCandidates));
            // Shape steps written before their version was kept are the first version's.
            if (generation.Kind != TBreedingKind::Described)
                generation.StepsVersion = static_cast<int32_t>(OptionalNumber(item, "steps-version", 1, INT32_MAX, 1));
        }
        generations.push_back(std::move(generation));
    }
    // An empty lineage has no current generation, so -1 is required there; otherwise one must be
    // named, 0 or 1 when there are two. Read before the call below, which moves the generations
    // away.
    const int64_t current = Number(aLineage, "current", generations.empty() ? -1 : 0, static_cast<int64_t>(generations.size()) - 1);
    // Each value has been checked against its range by now. Whether the generations fit together
    // is judged by TLineage::From, and its ERangeError is turned into ESessionFile, the one error
    // of a bad text that Read handles.
    try {
        return TLineage::From(std::move(aGenes), std::move(generations), static_cast<int32_t>(current));
    } catch (const ERangeError&) {
        throw ESessionFile("the lineage does not hold together (a generation lacks its parent's or partner's gene, or names a worm twice)");
    }
}

// A window's place, on any screen: far beyond one is no place a window had.
constexpr int64_t MaxWindowCoordinate = 1000000;

// The limits also keep later sums within an int: left plus width is at most 2000000. A width or
// height of zero is refused.
TRect ReadWindow(const json& aWindow) {
    const auto left = static_cast<int>(Number(aWindow, "left", -MaxWindowCoordinate, MaxWindowCoordinate));
    const auto top = static_cast<int>(Number(aWindow, "top", -MaxWindowCoordinate, MaxWindowCoordinate));
    const auto width = static_cast<int>(Number(aWindow, "width", 1, MaxWindowCoordinate));
    const auto height = static_cast<int>(Number(aWindow, "height", 1, MaxWindowCoordinate));
    return TRect::FromBounds(left, top, width, height);
}

// Used for the parent's picture and the grid's alike; the names must match those in ReadChoices.
// File may hold bytes that are no UTF-8, so the result has to be dumped with the replacing error
// handler, as Format does.
json ChoicesJson(const TPictureExport::TChoices& aChoices) {
    return {{"size", aChoices.Size},     {"background", aChoices.Background}, {"lines", aChoices.Lines},
            {"frames", aChoices.Frames}, {"file", aChoices.File},             {"filter", aChoices.Filter},
            {"look", aChoices.Look}};
}

// The choices held in Worm go under the name "parent", and ReadPictures reads them back from
// there.
json PicturesJson(const TPictureExport::TRemembered& aPictures) {
    return {{"which", aPictures.Which}, {"parent", ChoicesJson(aPictures.Worm)}, {"grid", ChoicesJson(aPictures.Grid)}};
}

// Every member but "look" is required, so one missing makes the whole session unusable, unlike in
// ReadAnimation. LineChoices is a count, hence the minus one; the other upper limits are
// themselves the last value allowed.
TPictureExport::TChoices ReadChoices(const json& aChoices) {
    TPictureExport::TChoices choices;
    // The question keeps a size within what the picture may have at the time.
    choices.Size = static_cast<int>(Number(aChoices, "size", TWormPicture::MinSide, MaxWindowCoordinate));
    choices.Background = static_cast<int>(Number(aChoices, "background", 0, TPictureExport::TransparentBackground));
    choices.Lines = static_cast<int>(Number(aChoices, "lines", 0, TPictureExport::LineChoices - 1));
    choices.Frames = static_cast<int>(Number(aChoices, "frames", 0, TPictureExport::NoFrames));
    choices.File = Member(aChoices, "file", json::value_t::string, "a text").get<std::string>();
    choices.Filter = static_cast<int>(Number(aChoices, "filter", -1, 1));
    // Written since the looks came; an older session's pictures are line pictures.
    choices.Look = static_cast<int>(OptionalNumber(aChoices, "look", 0, static_cast<int>(TWormColouring::Gene), 0));
    return choices;
}

TPictureExport::TRemembered ReadPictures(const json& aPictures) {
    TPictureExport::TRemembered pictures;
    pictures.Which = static_cast<int>(Number(aPictures, "which", 0, TPictureExport::WriggleAnimation));
    pictures.Worm = ReadChoices(Object(aPictures, "parent"));
    pictures.Grid = ReadChoices(Object(aPictures, "grid"));
    return pictures;
}

// Writes every choice, even those equal to the defaults; a later change of a default therefore
// does not alter what a written session says.
json AnimationJson(const TAnimationExport::TChoices& aChoices) {
    return {{"size", aChoices.Size}, {"fps", aChoices.FramesPerSecond}, {"ticks", aChoices.Ticks},
            {"background", aChoices.Background}, {"look", aChoices.Look}, {"back", aChoices.Back},
            {"file", aChoices.File}, {"filter", aChoices.Filter}};
}

json AnimationsJson(const TAnimationExport::TRemembered& anAnimations) {
    return {{"morph", AnimationJson(anAnimations.Morph)}, {"wriggle", AnimationJson(anAnimations.Wriggle)}};
}

// An animation's choices; each one left out keeps what aDefaults have (the first export's).
TAnimationExport::TChoices ReadAnimation(const json& aChoices, const TAnimationExport::TChoices& aDefaults) {
    // Starts from the defaults and replaces only what the file has. A member that is present but
    // wrong still throws.
    TAnimationExport::TChoices choices = aDefaults;
    const auto number = [&aChoices](const char* aName, int64_t aMin, int64_t aMax, int aDefault) {
        return static_cast<int>(OptionalNumber(aChoices, aName, aMin, aMax, aDefault));
    };
    choices.Size = number("size", TWormPicture::MinSide, MaxWindowCoordinate, choices.Size);
    choices.FramesPerSecond = number("fps", 1, TAnimationExport::MaxFramesPerSecond, choices.FramesPerSecond);
    choices.Ticks = number("ticks", 1, TAnimationExport::MaxFrames - 1, choices.Ticks);
    choices.Background = number("background", 0, TAnimationExport::TransparentBackground, choices.Background);
    choices.Look = number("look", 0, static_cast<int>(TWormColouring::Gene), choices.Look);
    if (aChoices.contains("back")) choices.Back = Member(aChoices, "back", json::value_t::boolean, "true or false").get<bool>();
    if (aChoices.contains("file")) choices.File = Member(aChoices, "file", json::value_t::string, "a text").get<std::string>();
    choices.Filter = number("filter", 0, 1, choices.Filter);
    return choices;
}

TAnimationExport::TRemembered ReadAnimations(const json& anAnimations) {
    // The morph and the wriggle each have defaults of their own, so each is read against its own
    // half. One left out keeps the value the new object starts with.
    const TAnimationExport::TRemembered defaults;
    TAnimationExport::TRemembered animations;
    if (anAnimations.contains("morph")) animations.Morph = ReadAnimation(Object(anAnimations, "morph"), defaults.Morph);
    if (anAnimations.contains("wriggle")) animations.Wriggle = ReadAnimation(Object(anAnimations, "wriggle"), defaults.Wriggle);
    return animations;
}

// strerror's text may be overwritten by a later call, so it is copied into a string at once.
std::string ErrorText(int anErrorCode) { return std::strerror(anErrorCode); }

// Renames aPath to the first free "<name>.damaged", "<name>.damaged-2", ...; the new path.
std::filesystem::path SetAside(const std::filesystem::path& aPath) {
    // Tries names until one is free: with "session.json.damaged" taken, the next is
    // "session.json.damaged-2". Earlier damaged files are kept that way.
    for (int n = 1;; ++n) {
        std::filesystem::path aside = aPath;
        aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        std::error_code error;
        // Looks at a link itself and not at its target, so a link leading nowhere counts as a name
        // taken. The test is needed because rename may replace a file that already has the new
        // name.
        if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found) continue;
        // This form throws filesystem_error when it fails, which Read catches to report that the
        // file stayed where it was.
        std::filesystem::rename(aPath, aside);
        return aside;
    }
}

// The session that aSession holds (parsed JSON of any kind).
TBreederSession ReadSession(const json& aSession) {
    // Text that is valid JSON but no object, such as a list, must be turned away before its
    // members are asked for; the test below asks in the same order.
    const auto format = aSession.is_object() ? aSession.find("format") : aSession.end();
    if (!aSession.is_object() || format == aSession.end() || *format != FormatName)
        throw ESessionFile("not a worms-breeder session");
    // The range goes well past FormatVersion so that a newer file gets the message that names its
    // version, not one about a number out of range. This comes before the other parts are read, as
    // a newer version may lay them out differently.
    const int64_t version = Number(aSession, "version", 1, INT32_MAX);
    if (version > FormatVersion) throw ESessionFile("written by a newer version of the program, session version " + std::to_string(version));
    TBreederSession result;
    std::vector<TGeneBytes> genes = ReadGenes(aSession);
    result.Settings = ReadSettings(Object(aSession, "settings"));
    ReadGrid(Object(aSession, "grid"), genes, result);
    // Must come after ReadGrid, which still copies from genes; here the list is moved away. This
    // part and those below may be left out, and the result then keeps the values of a new
    // TBreederSession.
    if (aSession.contains("lineage")) result.Lineage = ReadLineage(Object(aSession, "lineage"), std::move(genes));
    if (aSession.contains("files")) {
        const json& files = Object(aSession, "files");
        if (files.contains("last-folder"))
            result.LastFolder = Member(files, "last-folder", json::value_t::string, "a text").get<std::string>();
        if (files.contains("gene-file"))
            result.GeneFile = Member(files, "gene-file", json::value_t::string, "a text").get<std::string>();
    }
    if (aSession.contains("window")) {
        const json& window = Object(aSession, "window");
        result.Window = ReadWindow(window);
        if (window.contains("maximized"))
            result.WindowMaximized = Member(window, "maximized", json::value_t::boolean, "true or false").get<bool>();
    }
    if (aSession.contains("pictures")) result.Pictures = ReadPictures(Object(aSession, "pictures"));
    if (aSession.contains("animations")) result.Animations = ReadAnimations(Object(aSession, "animations"));
    return result;
}

}  // namespace

std::optional<std::filesystem::path> DefaultPath() {
    const std::optional<std::filesystem::path> folder = UserStateFolder();
    if (!folder) return std::nullopt;
    return *folder / "worms-breeder" / "session.json";
}

// The order of work matters: the lineage's genes enter the table first, then those of the grid's
// worms, and the table is written out last, when nothing more can be added. Each part before
// "genes" ends in a comma, and "genes" is always there to follow, so optional parts can be dropped
// without breaking the JSON.
std::string Format(const TBreederSession& aSession) {
    TGeneTable genes;
    const json lineage = LineageJson(aSession.Lineage, genes);
    const TGridSnapshot& grid = aSession.Grid;
    json worms = json::array();
    // A worm whose gene the lineage already holds gets the index given out there; only a gene not
    // met before makes the table longer.
    for (const TGeneBytes& gene : grid.Genes()) worms.push_back(genes.Add(gene));
    const json gridJson = {{"rows", grid.RowCount()},   {"columns", grid.ColCount()}, {"worms", std::move(worms)},
                           {"parent", grid.Audible()}, {"partner", grid.Frozen()},   {"locked", aSession.Locked}};
    // One JSON object, laid out for reading: a line for each part, each generation and each
    // gene, with nothing to spare within a line (a long lineage stays small).
    std::string text = "{\n\"format\": " + json(FormatName).dump() + ",\n\"version\": " + std::to_string(FormatVersion) +
                       ",\n\"settings\": " + SettingsJson(aSession.Settings).dump() + ",\n\"grid\": " + gridJson.dump() + ",\n";
    if (!aSession.Lineage.Empty()) {
        text += "\"lineage\": {\"current\": " + std::to_string(aSession.Lineage.Current()) + ", \"generations\": [";
        const char* separator = "\n";
        for (const json& generation : lineage["generations"]) {
            text += separator + generation.dump();
            separator = ",\n";
        }
        text += "\n]},\n";
    }
    // A folder name that is no UTF-8 (which JSON text must be) is written with its odd bytes
    // replaced: the folder is then not found, and questions start where they do without one.
    json files = json::object();
    if (!aSession.LastFolder.empty()) files["last-folder"] = aSession.LastFolder;
    if (!aSession.GeneFile.empty()) files["gene-file"] = aSession.GeneFile;
    if (!files.empty()) text += "\"files\": " + files.dump(-1, ' ', false, json::error_handler_t::replace) + ",\n";
    // The mark for a maximized window is stored inside the window's place, so it is written only
    // together with one, and only when true.
    if (const std::optional<TRect>& window = aSession.Window) {
        json place{{"left", window->Left}, {"top", window->Top}, {"width", window->Width()}, {"height", window->Height()}};
        if (aSession.WindowMaximized) place["maximized"] = true;
        text += "\"window\": " + place.dump() + ",\n";
    }
    // Left out when nothing differs from a new object, which is also what reading gives when the
    // part is missing. The replacing handler is needed for the file names within: by default dump
    // throws on text that is no UTF-8.
    if (!(aSession.Pictures == TPictureExport::TRemembered{}))
        text += "\"pictures\": " + PicturesJson(aSession.Pictures).dump(-1, ' ', false, json::error_handler_t::replace) + ",\n";
    if (!(aSession.Animations == TAnimationExport::TRemembered{}))
        text += "\"animations\": " + AnimationsJson(aSession.Animations).dump(-1, ' ', false, json::error_handler_t::replace) + ",\n";
    text += "\"genes\": [";
    const char* separator = "\n";
    for (const std::string& gene : genes.Texts()) {
        // The brackets make a string of the quoted gene before the separator is joined to it;
        // without them two character pointers would be added, which does not compile. Hex digits
        // need no escaping, so plain quotes are enough.
        text += separator + ("\"" + gene + "\"");
        separator = ",\n";
    }
    text += "\n]\n}\n";
    return text;
}

// Whatever is wrong with the text, be it the JSON or the session in it, comes out as ESessionFile.
TBreederSession Parse(std::string_view aText) {
    // Asked first so that an empty or blank file gets a message of its own and not one about
    // incomplete JSON.
    if (aText.find_first_not_of(" \t\r\n") == std::string_view::npos) throw ESessionFile("the file is empty");
    json session;
    try {
        // The handlers go from the particular to the general: json::exception is the base of the
        // other two and would take their errors if it came first.
        session = json::parse(aText);
    } catch (const json::parse_error& e) {
        throw ESessionFile("not complete JSON, at byte " + std::to_string(e.byte));
    } catch (const json::out_of_range&) {
        // The one other way the text can fail: a number beyond the range of a double (1e999).
        throw ESessionFile("a number in it is too large to be read");
    } catch (const json::exception&) {
        throw ESessionFile("not JSON that can be read");
    }
    // An ESessionFile thrown by ReadSession is no json::exception, so it passes this handler with
    // its message unchanged.
    try {
        return ReadSession(session);
    } catch (const json::exception&) {
        // Every value is checked for its type before it is taken; this is a safety net, so that
        // no way of failing ends the program instead of setting the file aside.
        throw ESessionFile("a value of an unexpected kind");
    }
}

// Failures fall into two groups. A file that cannot be looked at or opened, or is no regular file,
// is left alone and the path is not Writable. One whose content is unusable goes through problem
// to the end, where aDamaged decides.
TReadResult Read(const std::filesystem::path& aPath, TDamagedFile aDamaged) {
    // Begins with the bracket that closes the one opened in each message it is added to.
    const std::string notKept = "): it is left as it is, and this session is not kept";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(aPath, error);
    // A missing file is the normal first start: no session, no note, and Writable as it is by
    // default. Tested before error, which may be set for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) return {std::nullopt, "Session not restored (" + Utf8FromPath(aPath) + " could not be read: " + error.message() + notKept, false, {}};
    if (status.type() != std::filesystem::file_type::regular)
        return {std::nullopt, "Session not restored (" + Utf8FromPath(aPath) + " is not a file" + notKept, false, {}};
    std::string text;
    std::string problem;
    // Asked before reading, so that a huge file is not loaded into memory only to be refused. If
    // the size cannot be had, error is set and size means nothing; reading is then tried all the
    // same.
    const std::uintmax_t size = std::filesystem::file_size(aPath, error);
    if (!error && size > MaxFileSize) {
        problem = "too large to be a session";
    } else {
        // Opened as binary so that the text, and the byte position in a parse message, match the
        // file exactly.
        std::ifstream in(aPath, std::ios::binary);
        if (!in)
            return {std::nullopt, "Session not restored (" + Utf8FromPath(aPath) + " could not be read: " + ErrorText(errno) + notKept, false, {}};
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return {std::nullopt, "Session not restored (" + Utf8FromPath(aPath) + " could not be read" + notKept, false, {}};
        try {
            TBreederSession session = Parse(text);
            // The text is moved only now, after Parse has finished with its view of it, and goes
            // along with the session made from it.
            return {std::move(session), {}, true, std::move(text)};
        } catch (const ESessionFile& e) {
            problem = e.what();
        }
    }
    // Not Writable, as the damaged file still stands at the path and a write would replace it.
    if (aDamaged == TDamagedFile::Leave) return {std::nullopt, "Session not restored (" + problem + "): the file is left as it is", false, {}};
    // Once the file is renamed the path is free, so the result is Writable although no session was
    // read. If the renaming fails the file is still there, and Writable is false to keep it from
    // being overwritten.
    try {
        const std::filesystem::path aside = SetAside(aPath);
        return {std::nullopt,
                "Session not restored (" + problem + "): the file is set aside as " + Utf8FromPath(aside.filename()) + " in " +
                    Utf8FromPath(aside.parent_path()),
                true,
                {}};
    } catch (const std::filesystem::filesystem_error& e) {
        return {std::nullopt,
                "Session not restored (" + problem + ") and " + Utf8FromPath(aPath) + " could not be set aside (" + e.code().message() +
                    "): it is left as it is, and this session is not kept",
                false,
                {}};
    }
}

// The whole text is made before the file is touched, so an error thrown while formatting leaves
// the old file as it was.
void Write(const std::filesystem::path& aPath, const TBreederSession& aSession) { WriteText(aPath, Format(aSession)); }

void WriteText(const std::filesystem::path& aPath, std::string_view aText) { WriteUserFile(aPath, aText); }

}  // namespace SessionFile
