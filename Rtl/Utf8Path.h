#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program keeps its text, file names included, in UTF-8; the system's paths are
// std::filesystem::path (bytes on Linux, UTF-16 on Windows). These convert between the two
// without the system's narrow code page, so that every name survives on both.
inline std::filesystem::path PathFromUtf8(std::string_view aUtf8) {
    return std::filesystem::path(std::u8string(aUtf8.begin(), aUtf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& aPath) {
    const std::u8string utf8 = aPath.u8string();
    return std::string(utf8.begin(), utf8.end());
}
