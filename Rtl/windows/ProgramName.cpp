#include "Rtl/ProgramName.h"

#include <filesystem>

#include <windows.h>

#include "Rtl/Utf8Path.h"

std::string ProgramName() {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) return "";
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        // Cut off: a longer buffer (up to the longest path the system has).
        if (file.size() >= 32768) return "";
        file.resize(file.size() * 2);
    }
    return Utf8FromPath(std::filesystem::path(file).stem());
}
