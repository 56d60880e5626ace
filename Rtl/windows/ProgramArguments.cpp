#include "Rtl/ProgramArguments.h"

#include <filesystem>
#include <memory>
#include <string>

#include <windows.h>

#include <shellapi.h>

#include "Rtl/Utf8Path.h"

namespace {

// aWide in the system's narrow code page, as main's arguments have it.
std::string InCodePage(const wchar_t* aWide) {
    const int size = ::WideCharToMultiByte(CP_ACP, 0, aWide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string narrow(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, aWide, -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(size - 1));
    return narrow;
}

}  // namespace

std::vector<std::string> ProgramArguments(int aArgc, const char* const* anArgv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    std::vector<std::string> arguments;
    // Each argument left in anArgv is the next wide one whose narrow form it is: the wide
    // ones taken out of anArgv (a toolkit's options) are passed over.
    int next = 1;
    for (int i = 1; i < aArgc; ++i) {
        int found = next;
        while (wide && found < count && InCodePage(wide.get()[found]) != anArgv[i]) ++found;
        if (wide && found < count) {
            arguments.push_back(Utf8FromPath(std::filesystem::path(wide.get()[found])));
            next = found + 1;
        } else {
            arguments.push_back(Utf8FromPath(std::filesystem::path(anArgv[i])));  // from the code page
        }
    }
    return arguments;
}
