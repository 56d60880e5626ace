/*
 * Works out the folder and path a file question starts with, and the suffix that a typed name gets
 * from its filter. Remember stores the folder of a chosen file, StartFolder checks on each call
 * whether it is still there, and StartPath puts a bare name into the result.
 */
#include "Ui/FileQuestion.h"

#include <filesystem>
#include <system_error>

#include "Rtl/UserFolders.h"
#include "Rtl/Utf8Path.h"

namespace {

// A relative path counts as no folder, since it would depend on the process's current folder; the
// error_code makes a failed lookup answer false instead of throwing.
bool IsFolder(const std::string& aPath) {
    std::error_code ignored;
    return !aPath.empty() && PathFromUtf8(aPath).is_absolute() && std::filesystem::is_directory(PathFromUtf8(aPath), ignored);
}

}  // namespace

std::string TFileFilter::Suffix() const {
    if (Patterns.empty()) return {};
    const std::string& pattern = Patterns.front();
    // Just the leading "*." is dropped: "*.tar.gz" gives "tar.gz", and "*" gives nothing.
    if (pattern.rfind("*.", 0) != 0) return {};
    const std::string suffix = pattern.substr(2);
    // A suffix with wildcards of its own names no single suffix.
    return suffix.find_first_of("*?[") == std::string::npos ? suffix : std::string();
}

std::string TFileQuestionMemory::StartPath(const TFileQuestion& aQuestion) const {
    const std::filesystem::path suggested = PathFromUtf8(aQuestion.FileName);
    // Written with the system's own separators (on Windows, '\\' throughout).
    if (suggested.is_absolute()) return Utf8FromPath(suggested.lexically_normal().make_preferred());
    return Utf8FromPath((PathFromUtf8(StartFolder()) / suggested).lexically_normal().make_preferred());
}

std::string TFileQuestionMemory::StartFolder() const {
    if (IsFolder(FLastFolder)) return FLastFolder;
    if (IsFolder(FFallbackFolder)) return FFallbackFolder;
    const auto home = UserHomeFolder();
    if (home && IsFolder(Utf8FromPath(*home))) return Utf8FromPath(home->lexically_normal());
    return "/";
}

void TFileQuestionMemory::Remember(const std::string& aChosenPath) {
    std::filesystem::path chosen = PathFromUtf8(aChosenPath);
    if (!chosen.is_absolute()) chosen = PathFromUtf8(StartFolder()) / chosen;
    const std::filesystem::path folder = chosen.lexically_normal().parent_path();
    if (!folder.empty()) FLastFolder = Utf8FromPath(folder);
}

std::string WithDefaultSuffix(const std::string& aPath, const std::string& aSuffix) {
    const std::filesystem::path path = PathFromUtf8(aPath);
    // A leading dot starts no extension, so ".profile" with "txt" becomes ".profile.txt", while
    // "a.b" stays as it is.
    if (aSuffix.empty() || !path.has_filename() || path.has_extension()) return aPath;
    return aPath + "." + aSuffix;
}

std::string SuffixOfFilter(const TFileQuestion& aQuestion, int aFilter) {
    if (aFilter < 0 || static_cast<size_t>(aFilter) >= aQuestion.Filters.size()) return {};
    return aQuestion.Filters[static_cast<size_t>(aFilter)].Suffix();
}
