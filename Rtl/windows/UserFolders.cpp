/*
 * Finds the user's home, configuration and state folders. For the last two an XDG variable holding
 * an absolute path wins over the folder Windows names; an empty result means neither source gave
 * an absolute path.
 */
#include "Rtl/UserFolders.h"

#include <cwchar>
#include <cstdlib>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

// The variable's value when it is an absolute path; read as UTF-16, so that any name survives.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const wchar_t* aName) {
    const wchar_t* value = ::_wgetenv(aName);
    if (value == nullptr || *value == L'\0') return std::nullopt;
    std::filesystem::path path(value);
    // A relative value counts as unset: with XDG_CONFIG_HOME=cfg, UserConfigFolder goes on to the
    // roaming folder. So does \cfg, which lacks a drive.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> KnownFolder(REFKNOWNFOLDERID aFolder) {
    PWSTR found = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(aFolder, KF_FLAG_DEFAULT, nullptr, &found);
    std::optional<std::filesystem::path> path;
    // Copied before the system's buffer is freed below, which happens on failure too.
    if (SUCCEEDED(result) && found != nullptr && *found != L'\0') path = std::filesystem::path(found);
    ::CoTaskMemFree(found);
    if (path && !path->is_absolute()) path.reset();
    return path;
}

}  // namespace

std::optional<std::filesystem::path> UserHomeFolder() { return KnownFolder(FOLDERID_Profile); }

std::optional<std::filesystem::path> UserConfigFolder() {
    if (auto config = AbsoluteFromEnvironment(L"XDG_CONFIG_HOME")) return config;
    return KnownFolder(FOLDERID_RoamingAppData);
}

std::optional<std::filesystem::path> UserStateFolder() {
    if (auto state = AbsoluteFromEnvironment(L"XDG_STATE_HOME")) return state;
    return KnownFolder(FOLDERID_LocalAppData);
}
