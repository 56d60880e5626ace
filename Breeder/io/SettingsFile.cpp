#include "Breeder/io/SettingsFile.h"

#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <vector>

#include "Rtl/Exceptions.h"
#include "Rtl/UserFolders.h"
#include "Rtl/Utf8Path.h"

namespace SettingsFile {

namespace {

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t MaxFileSize = std::uintmax_t{64} * 1024;

std::string_view Trimmed(std::string_view aText) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!aText.empty() && blank(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && blank(aText.back())) aText.remove_suffix(1);
    return aText;
}

// One setting: its name, and how its value is read into the settings (an empty result) or why
// it is not (the problem, in words).
struct TSetting {
    const char* Name;
    std::function<std::string(std::string_view aValue, TBreederSettings& aSettings)> Read;
};

// A whole number in aMin..aMax, or the problem.
std::string ReadNumber(std::string_view aValue, int32_t aMin, int32_t aMax, int32_t& aResult) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(aValue.data(), aValue.data() + aValue.size(), value);
    if (aValue.empty() || error != std::errc() || end != aValue.data() + aValue.size() || value < aMin || value > aMax)
        return "must be a whole number from " + std::to_string(aMin) + " to " + std::to_string(aMax);
    aResult = value;
    return {};
}

// aValue in the shortest digits that read back as the same number ("0.02", "1").
std::string DecimalText(double aValue) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, aValue);
    return error == std::errc() ? std::string(text, end) : std::to_string(aValue);
}

// A decimal number in aMin..aMax, or the problem.
TSetting Decimal(const char* aName, double aMin, double aMax, double TBreederSettings::*aField) {
    return {aName, [aMin, aMax, aField](std::string_view aValue, TBreederSettings& aSettings) -> std::string {
                double value = 0;
                const auto [end, error] = std::from_chars(aValue.data(), aValue.data() + aValue.size(), value);
                if (aValue.empty() || error != std::errc() || end != aValue.data() + aValue.size() || !(value >= aMin && value <= aMax))
                    return "must be a number from " + DecimalText(aMin) + " to " + DecimalText(aMax);
                aSettings.*aField = value;
                return {};
            }};
}

template <class Store>
TSetting Number(const char* aName, int32_t aMin, int32_t aMax, Store aStore) {
    return {aName, [aMin, aMax, aStore](std::string_view aValue, TBreederSettings& aSettings) {
                int32_t value = 0;
                std::string problem = ReadNumber(aValue, aMin, aMax, value);
                if (problem.empty()) aStore(aSettings, value);
                return problem;
            }};
}

const std::vector<TSetting>& Settings() {
    static const std::vector<TSetting> settings = {
        Number("mutation-probability", 0, 100, [](TBreederSettings& s, int32_t v) { s.Breeding.MutationProbability = v; }),
        Number("mutation-range", 0, 255, [](TBreederSettings& s, int32_t v) { s.Breeding.MutationRange = static_cast<uint8_t>(v); }),
        Number("crossover-probability", 0, 100, [](TBreederSettings& s, int32_t v) { s.Breeding.CrossOverProbability = v; }),
        Number("morph-percentage", 0, 100, [](TBreederSettings& s, int32_t v) { s.Breeding.MorphPercentage = v; }),
        Number("gene-length", TBreederSettings::MinGeneLength, TBreederSettings::MaxGeneLength,
               [](TBreederSettings& s, int32_t v) { s.GeneLength = v; }),
        {"morph",
         [](std::string_view aValue, TBreederSettings& aSettings) -> std::string {
             if (aValue == "short-way")
                 aSettings.ShortWayMorph = true;
             else if (aValue == "straight")
                 aSettings.ShortWayMorph = false;
             else
                 return "must be short-way or straight";
             return {};
         }},
        {"breeding-kind",
         [](std::string_view aValue, TBreederSettings& aSettings) -> std::string {
             const std::optional<TBreedingKind> kind = BreedingKindOfWord(aValue);
             if (!kind) return "must be described, shape or mixed";
             aSettings.Kind = *kind;
             return {};
         }},
        Number("candidates", kFewestCandidates, kMostCandidates, [](TBreederSettings& s, int32_t v) { s.Candidates = v; }),
        Decimal("search-stop-below", 0.0, TBreederSettings::MaxSearchStopBelow, &TBreederSettings::SearchStopBelow),
        Number("search-time-limit", 0, static_cast<int32_t>(TBreederSettings::MaxSearchTimeLimit.count()),
               [](TBreederSettings& s, int32_t v) { s.SearchTimeLimit = std::chrono::seconds(v); }),
    };
    return settings;
}

const TSetting* FindSetting(std::string_view aName) {
    for (const TSetting& setting : Settings())
        if (aName == setting.Name) return &setting;
    return nullptr;
}

// What is wrong with one line, or nothing.
std::string ReadLine(std::string_view aLine, TBreederSettings& aSettings) {
    const size_t equals = aLine.find('=');
    if (equals == std::string_view::npos) return "a setting is written as name = value";
    const std::string_view name = Trimmed(aLine.substr(0, equals));
    const TSetting* setting = FindSetting(name);
    if (setting == nullptr) return "'" + std::string(name) + "' is no setting";
    const std::string problem = setting->Read(Trimmed(aLine.substr(equals + 1)), aSettings);
    return problem.empty() ? problem : std::string(name) + " " + problem;
}

std::string ErrorText(int anErrorCode) { return std::strerror(anErrorCode); }

}  // namespace

std::optional<std::filesystem::path> DefaultPath() {
    const std::optional<std::filesystem::path> folder = UserConfigFolder();
    if (!folder) return std::nullopt;
    return *folder / "worms-breeder" / "settings.conf";
}

TReadResult Parse(std::string_view aText) {
    TReadResult result;
    std::string first;
    int problems = 0;
    int number = 0;
    while (!aText.empty()) {
        const size_t end = aText.find('\n');
        const std::string_view line = Trimmed(aText.substr(0, end));
        aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string problem = ReadLine(line, result.Settings);
        if (problem.empty()) continue;
        if (problems++ == 0) first = "line " + std::to_string(number) + ": " + problem;
    }
    if (problems > 0)
        result.Note = first + (problems > 1 ? " (and " + std::to_string(problems - 1) + " more)" : "") +
                      "; defaults used for what could not be read";
    return result;
}

std::string Format(const TBreederSettings& aSettings) {
    const TBreedingParams& breeding = aSettings.Breeding;
    return "# worms-breeder settings, written by the program\n"
           "mutation-probability = " + std::to_string(breeding.MutationProbability) + "\n"
           "mutation-range = " + std::to_string(breeding.MutationRange) + "\n"
           "crossover-probability = " + std::to_string(breeding.CrossOverProbability) + "\n"
           "morph-percentage = " + std::to_string(breeding.MorphPercentage) + "\n"
           "gene-length = " + std::to_string(aSettings.GeneLength) + "\n"
           "morph = " + (aSettings.ShortWayMorph ? "short-way" : "straight") + "\n"
           "breeding-kind = " + BreedingKindWord(aSettings.Kind) + "\n"
           "candidates = " + std::to_string(aSettings.Candidates) + "\n"
           "search-stop-below = " + DecimalText(aSettings.SearchStopBelow) + "\n"
           "search-time-limit = " + std::to_string(SearchTimeLimitSeconds(aSettings)) + "\n";
}

TReadResult Read(const std::filesystem::path& aPath) {
    const std::string where = "Settings file " + Utf8FromPath(aPath);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(aPath, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {{}, "No settings file yet: defaults used (" + Utf8FromPath(aPath) + " is written when a setting changes)"};
    if (error) return {{}, where + " could not be read (" + error.message() + "): defaults used"};
    if (status.type() != std::filesystem::file_type::regular)
        return {{}, where + " is not a file: defaults used"};
    const std::uintmax_t size = std::filesystem::file_size(aPath, error);
    if (!error && size > MaxFileSize) return {{}, where + " is too large to be settings: defaults used"};
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return {{}, where + " could not be read (" + ErrorText(errno) + "): defaults used"};
    std::string text;
    text.reserve(static_cast<size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return {{}, where + " could not be read: defaults used"};
    TReadResult result = Parse(text);
    if (!result.Note.empty()) result.Note = where + ", " + result.Note;
    return result;
}

void Write(const std::filesystem::path& aPath, const TBreederSettings& aSettings) { WriteUserFile(aPath, Format(aSettings)); }

}  // namespace SettingsFile
