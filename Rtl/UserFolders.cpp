#include "Rtl/UserFolders.h"

#include <cstdlib>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"

namespace {

// The variable's value when it is an absolute path (a relative one is ignored, as the base
// directory rules ask).
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* aName) {
    const char* value = std::getenv(aName);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigFolder() {
    if (auto config = AbsoluteFromEnvironment("XDG_CONFIG_HOME")) return config;
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> UserStateFolder() {
    if (auto state = AbsoluteFromEnvironment("XDG_STATE_HOME")) return state;
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "state";
    return std::nullopt;
}

void WriteUserFile(const std::filesystem::path& aPath, std::string_view aText) {
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) throw EInOutError(error.value());
    TFileReplacement replacement(aPath.string());
    replacement.Write(aText);
    replacement.Commit();
}
