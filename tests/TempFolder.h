#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "TestPlatform.h"

// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test; plus plain byte access to files for checking what the code under test wrote.
class TempFolder {
public:
    // Private to its user (owner only), as mkdtemp makes it.
    TempFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = parent / ("worms-test-" + std::to_string(random() % 1000000000000ULL));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
                if (error) throw std::system_error(error);
                FPath = std::move(candidate);
                return;
            }
            if (error) throw std::system_error(error);
        }
        throw std::system_error(std::make_error_code(std::errc::file_exists));
    }
    ~TempFolder() {
        ClearReadOnly(FPath);
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }

    // Makes the files and folders under aFolder writable for their owner (links are not
    // followed), so that they can be removed where a read-only file cannot be (Windows).
    static void ClearReadOnly(const std::filesystem::path& aFolder) {
        if (!kOnWindows) return;
        std::error_code ignored;
        for (std::filesystem::recursive_directory_iterator entry(aFolder, ignored), end; !ignored && entry != end;
             entry.increment(ignored)) {
            if (!entry->is_symlink(ignored))
                std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string File(const std::string& aName) const { return (FPath / aName).string(); }

    static void WriteBytes(const std::string& aFileName, const std::string& aBytes) {
        std::ofstream out(aFileName, std::ios::binary | std::ios::trunc);
        out << aBytes;
        if (!out.flush()) throw std::runtime_error("cannot write " + aFileName);
    }

    static std::string ReadBytes(const std::string& aFileName) {
        std::ifstream in(aFileName, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + aFileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names of the folder's entries, sorted: shows leftovers such as temporary files.
    std::string Listing() const {
        std::string names;
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
            entries.push_back(entry.path().filename().string());
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& name : entries) names += name + "|";
        return names;
    }

private:
    std::filesystem::path FPath;
};
