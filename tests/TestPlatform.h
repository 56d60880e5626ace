#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

// What the tests need to know of the system they run on, in this one place.
#ifdef _WIN32
inline constexpr bool kOnWindows = true;
// _putenv_s removes a variable set to "".
inline void SetTestEnvironment(const char* aName, const char* aValue) { ::_putenv_s(aName, aValue ? aValue : ""); }
inline std::string HomeFolderInUserDatabase() { return ""; }
#else
inline constexpr bool kOnWindows = false;
inline void SetTestEnvironment(const char* aName, const char* aValue) {
    if (aValue != nullptr)
        ::setenv(aName, aValue, 1);
    else
        ::unsetenv(aName);
}
// The home folder that the user database names for this user ("" when it names none).
inline std::string HomeFolderInUserDatabase() {
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}
#endif

// Skips the rest of a test on Windows, which lacks what it needs; the reason is printed.
#define SKIP_ON_WINDOWS(aReason) \
    if (kOnWindows) GTEST_SKIP() << "not on Windows: " << aReason
