#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Breeder/model/BreederSettings.h"

// The breeder's settings file: text, one setting a line as "name = value"; blank lines and
// lines that begin with '#' are skipped. A line for each setting of SettingsSchema, in its
// order, with the setting's name and its value: a whole number, a decimal ("0.02") or the
// choice's word, within the setting's range; for example
//
//   mutation-probability = 50
//   morph = short-way
//   search-stop-below = 0.02
//
// A missing setting keeps its default (a file written before a setting existed reads so). A
// line that cannot be read (no '=', an unknown name, a value of the wrong kind or outside its
// range) is passed over and reported; the settings it would have set keep their defaults. The program writes the file whole.
namespace SettingsFile {

// The file in the user's configuration folder (worms-breeder/settings.conf there); nothing
// when there is no such folder.
std::optional<std::filesystem::path> DefaultPath();

// Settings read, and a one-line note when something went wrong (empty when all was read).
struct TReadResult {
    TBreederSettings Settings;
    std::string Note;
};

// Settings from the text of a file; the note names the first line that could not be read and
// how many more there were.
TReadResult Parse(std::string_view aText);
// The text that Parse reads back as aSettings.
std::string Format(const TBreederSettings& aSettings);

// Reads aPath: a missing file, one that cannot be read and one with bad lines give the
// defaults for what is missing, with a note that names the file. Never throws for the file.
TReadResult Read(const std::filesystem::path& aPath);
// Writes aSettings to aPath (making its folder), replacing the file whole. Throws EInOutError
// when it cannot be written; the old file is then unchanged.
void Write(const std::filesystem::path& aPath, const TBreederSettings& aSettings);

}  // namespace SettingsFile
