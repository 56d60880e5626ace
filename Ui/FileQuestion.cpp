#include "Ui/FileQuestion.h"

#include <filesystem>
#include <system_error>

#include "Rtl/UserFolders.h"

namespace {

bool IsFolder(const std::string& aPath) {
    std::error_code ignored;
    return !aPath.empty() && std::filesystem::path(aPath).is_absolute() && std::filesystem::is_directory(aPath, ignored);
}

}  // namespace

std::string TFileFilter::Suffix() const {
    if (Patterns.empty()) return {};
    const std::string& pattern = Patterns.front();
    if (pattern.rfind("*.", 0) != 0) return {};
    const std::string suffix = pattern.substr(2);
    // A suffix with wildcards of its own names no single suffix.
    return suffix.find_first_of("*?[") == std::string::npos ? suffix : std::string();
}

std::string TFileQuestionMemory::StartPath(const TFileQuestion& aQuestion) const {
    const std::filesystem::path suggested(aQuestion.FileName);
    // Written with the system's own separators (on Windows, '\\' throughout).
    if (suggested.is_absolute()) return suggested.lexically_normal().make_preferred().string();
    return (std::filesystem::path(StartFolder()) / suggested).lexically_normal().make_preferred().string();
}

std::string TFileQuestionMemory::StartFolder() const {
    if (IsFolder(FLastFolder)) return FLastFolder;
    if (IsFolder(FFallbackFolder)) return FFallbackFolder;
    const auto home = UserHomeFolder();
    if (home && IsFolder(home->string())) return home->lexically_normal().string();
    return "/";
}

void TFileQuestionMemory::Remember(const std::string& aChosenPath) {
    std::filesystem::path chosen(aChosenPath);
    if (!chosen.is_absolute()) chosen = std::filesystem::path(StartFolder()) / chosen;
    const std::filesystem::path folder = chosen.lexically_normal().parent_path();
    if (!folder.empty()) FLastFolder = folder.string();
}

std::string WithDefaultSuffix(const std::string& aPath, const std::string& aSuffix) {
    const std::filesystem::path path(aPath);
    if (aSuffix.empty() || !path.has_filename() || path.has_extension()) return aPath;
    return aPath + "." + aSuffix;
}

std::string SuffixOfFilter(const TFileQuestion& aQuestion, int aFilter) {
    if (aFilter < 0 || static_cast<size_t>(aFilter) >= aQuestion.Filters.size()) return {};
    return aQuestion.Filters[static_cast<size_t>(aFilter)].Suffix();
}
