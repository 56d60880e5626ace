/*
 * Words counts and errors for the user, and converts paths from and to UTF-8 around
 * std::filesystem.
 */
#include "Breeder/ui/BreederText.h"

#include <filesystem>

#include "Rtl/Utf8Path.h"
#include "Ui/Host.h"

std::string Plural(long long aCount, const std::string& aWord) {
    return std::to_string(aCount) + " " + aWord + (aCount == 1 ? "" : "s");
}

std::string FileNameOnly(const std::string& aPath) {
    const std::string name = Utf8FromPath(PathFromUtf8(aPath).filename());
    // A path ending in a separator has no filename: "genes/" comes back whole.
    return name.empty() ? aPath : name;
}

std::string AbsolutePath(const std::string& aPath) {
    // With an error code, failure yields an empty path instead of throwing.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(aPath), ignored);
    return absolute.empty() ? aPath : Utf8FromPath(absolute);
}

void ShowProgramError(const std::string& aText) { Host().ShowMessage(ProgramName, aText); }
