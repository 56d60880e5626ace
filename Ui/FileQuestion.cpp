#include "Ui/FileQuestion.h"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path Absolute(const std::filesystem::path& aPath) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(aPath, ignored);
    return absolute.empty() ? aPath : absolute.lexically_normal();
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
    if (!FLastFolder.empty() && !suggested.has_parent_path())
        return (std::filesystem::path(FLastFolder) / suggested).string();
    return Absolute(suggested).string();
}

void TFileQuestionMemory::Remember(const std::string& aChosenPath) {
    const std::filesystem::path folder = Absolute(aChosenPath).parent_path();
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
