/*
 * Finds the user's folders from environment variables, of which only absolute paths count.
 * UserHomeFolder alone falls back to the user database, so with HOME unset it may still find a
 * folder while the other two, lacking their XDG variable, return nothing.
 */
#include "Rtl/UserFolders.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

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

std::optional<std::filesystem::path> UserHomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest; 16384 bytes are used then.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::nullopt;
    // pw_dir points into buffer, so the path takes its own copy.
    std::filesystem::path path(found->pw_dir);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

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
