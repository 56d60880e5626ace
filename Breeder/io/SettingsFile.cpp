/*
 * Turns the settings into lines of text and back, the schema's rows supplying the names, the
 * ranges and the setters. Read checks the file's kind and size and hands its text to Parse, which
 * passes each line through ReadLine to ReadValue. A problem travels back up as words, each level
 * adding where it arose, until it ends in the result's note; an empty string means success all the
 * way. Write goes the other way through Format.
 */
#include "Breeder/io/SettingsFile.h"

#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Breeder/model/SettingsSchema.h"
#include "Rtl/Exceptions.h"
#include "Rtl/UserFolders.h"
#include "Rtl/Utf8Path.h"

namespace SettingsFile {

namespace {

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t MaxFileSize = std::uintmax_t{64} * 1024;

// The result is a view into aText and lives no longer than that text. Counting '\r' as blank lets
// files with CRLF line ends read the same; '\n' needs no mention, since Parse has already split
// there.
std::string_view Trimmed(std::string_view aText) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!aText.empty() && blank(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && blank(aText.back())) aText.remove_suffix(1);
    return aText;
}

// aText as aSetting's value, given to aSettings; the problem in words when it is none.
std::string ReadValue(const TSetting& aSetting, std::string_view aText, TBreederSettings& aSettings) {
    const char* const first = aText.data();
    const char* const last = aText.data() + aText.size();
    double value = 0;
    switch (aSetting.Kind) {
        case TSettingKind::Choice: {
            const std::optional<int> choice = ChoiceOfWord(aSetting, aText);
            if (!choice) return "must be " + ChoiceWords(aSetting);
            value = *choice;
            break;
        }
        case TSettingKind::Decimal: {
            const auto [end, error] = std::from_chars(first, last, value);
            // from_chars stops at the first character it cannot use, so end != last refuses
            // "0.02x". The range test is negated because from_chars accepts "nan", which compares
            // false with both limits and would slip through a test for value < Min or value > Max.
            if (aText.empty() || error != std::errc() || end != last || !(value >= aSetting.Min && value <= aSetting.Max))
                return "must be a number from " + DecimalText(aSetting.Min) + " to " + DecimalText(aSetting.Max);
            break;
        }
        default: {
            int64_t number = 0;
            // Read as an integer, so "5.5" stops at the dot and is refused rather than rounded.
            const auto [end, error] = std::from_chars(first, last, number);
            value = static_cast<double>(number);
            if (aText.empty() || error != std::errc() || end != last || value < aSetting.Min || value > aSetting.Max)
                return "must be a whole number from " + SettingText(aSetting, aSetting.Min) + " to " +
                       SettingText(aSetting, aSetting.Max);
            break;
        }
    }
    // Reached only with a value that passed its checks, so a bad line leaves aSettings as it was.
    aSetting.Set(aSettings, value);
    return {};
}

// What is wrong with one line, or nothing.
std::string ReadLine(std::string_view aLine, TBreederSettings& aSettings) {
    // The first '=' divides the line; a later one belongs to the value.
    const size_t equals = aLine.find('=');
    if (equals == std::string_view::npos) return "a setting is written as name = value";
    const std::string_view name = Trimmed(aLine.substr(0, equals));
    const TSetting* setting = FindSetting(name);
    if (setting == nullptr) return "'" + std::string(name) + "' is no setting";
    const std::string problem = ReadValue(*setting, Trimmed(aLine.substr(equals + 1)), aSettings);
    // The problem is worded to follow the name, as in "morph must be ...".
    return problem.empty() ? problem : std::string(name) + " " + problem;
}

std::string ErrorText(int anErrorCode) { return std::strerror(anErrorCode); }

}  // namespace

std::optional<std::filesystem::path> DefaultPath() {
    const std::optional<std::filesystem::path> folder = UserConfigFolder();
    if (!folder) return std::nullopt;
    return *folder / "worms-breeder" / "settings.conf";
}

// Starts from the defaults and changes them line by line, so one bad line does not stop the rest.
// When two readable lines name the same setting, the later one wins.
TReadResult Parse(std::string_view aText) {
    TReadResult result;
    std::string first;
    int problems = 0;
    int number = 0;
    while (!aText.empty()) {
        const size_t end = aText.find('\n');
        const std::string_view line = Trimmed(aText.substr(0, end));
        // The last line may lack its '\n'. Without this test npos + 1 would wrap to 0, nothing
        // would be removed and the loop would never end.
        aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
        // Counted before blank lines and '#' lines are skipped, so the note gives the line's place
        // in the file.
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
    std::string text = "# worms-breeder settings, written by the program\n";
    for (const TSetting& setting : SettingsSchema())
        text += std::string(setting.Name) + " = " + SettingText(setting, setting.Get(aSettings)) + "\n";
    return text;
}

TReadResult Read(const std::filesystem::path& aPath) {
    const std::string where = "Settings file " + Utf8FromPath(aPath);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(aPath, error);
    // Tested before error, because status may set error for a missing file too, and that is the
    // ordinary first run, not a failure to read.
    if (status.type() == std::filesystem::file_type::not_found)
        return {{}, "No settings file yet: defaults used (" + Utf8FromPath(aPath) + " is written when a setting changes)"};
    if (error) return {{}, where + " could not be read (" + error.message() + "): defaults used"};
    if (status.type() != std::filesystem::file_type::regular)
        return {{}, where + " is not a file: defaults used"};
    const std::uintmax_t size = std::filesystem::file_size(aPath, error);
    // Checked before any of the text is read, so a huge file is never loaded.
    if (!error && size > MaxFileSize) return {{}, where + " is too large to be settings: defaults used"};
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return {{}, where + " could not be read (" + ErrorText(errno) + "): defaults used"};
    std::string text;
    text.reserve(static_cast<size_t>(size));
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return {{}, where + " could not be read: defaults used"};
    TReadResult result = Parse(text);
    // Parse knows only line numbers; the file's name is put in front here.
    if (!result.Note.empty()) result.Note = where + ", " + result.Note;
    return result;
}

void Write(const std::filesystem::path& aPath, const TBreederSettings& aSettings) { WriteUserFile(aPath, Format(aSettings)); }

}  // namespace SettingsFile
