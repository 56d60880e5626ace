#include "Breeder/ui/BreederText.h"

#include <filesystem>

#include "Ui/Host.h"

std::string Plural(long long aCount, const std::string& aWord) {
    return std::to_string(aCount) + " " + aWord + (aCount == 1 ? "" : "s");
}

std::string FileNameOnly(const std::string& aPath) {
    const std::string name = std::filesystem::path(aPath).filename().string();
    return name.empty() ? aPath : name;
}

std::string AbsolutePath(const std::string& aPath) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(aPath, ignored);
    return absolute.empty() ? aPath : absolute.string();
}

void ShowProgramError(const std::string& aText) { Host().ShowMessage(ProgramName, aText); }
