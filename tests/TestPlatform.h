#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// The system headers of the POSIX calls some tests make; on Windows, stand-ins for them.
#include <unistd.h>
#ifdef _WIN32
#include "PosixStandIns.h"
#else
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

// What the tests need to know of the system they run on, in this one place.
#ifdef _WIN32
inline constexpr bool kOnWindows = true;
// _putenv_s removes a variable set to "".
inline void SetTestEnvironment(const char* aName, const char* aValue) { ::_putenv_s(aName, aValue ? aValue : ""); }
inline std::string HomeFolderInUserDatabase() { return ""; }
extern "C" __declspec(dllimport) unsigned long __stdcall GetFileAttributesW(const wchar_t* aPath);
extern "C" __declspec(dllimport) int __stdcall SetFileAttributesW(const wchar_t* aPath, unsigned long anAttributes);
// The file's hidden attribute (FILE_ATTRIBUTE_HIDDEN), one of those that make a file on Windows.
inline bool HasHiddenAttribute(const std::filesystem::path& aPath) { return (GetFileAttributesW(aPath.c_str()) & 0x2) != 0; }
inline void SetHiddenAttribute(const std::filesystem::path& aPath) {
    SetFileAttributesW(aPath.c_str(), GetFileAttributesW(aPath.c_str()) | 0x2);
}
#else
inline constexpr bool kOnWindows = false;
inline void SetTestEnvironment(const char* aName, const char* aValue) {
    if (aValue != nullptr)
        ::setenv(aName, aValue, 1);
    else
        ::unsetenv(aName);
}
inline bool HasHiddenAttribute(const std::filesystem::path&) { return false; }
inline void SetHiddenAttribute(const std::filesystem::path&) {}
// The home folder that the user database names for this user ("" when it names none).
inline std::string HomeFolderInUserDatabase() {
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}
#endif

// Skips the rest of a test on Windows, which lacks what it needs; the reason is printed.
#define SKIP_ON_WINDOWS(aReason) \
    if (kOnWindows) GTEST_SKIP() << "not on Windows: " << aReason
