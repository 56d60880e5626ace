#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A kind of file that a file question offers, e.g. {"PNG pictures", {"*.png"}}.
struct TFileFilter {
    std::string Name;
    // Shell patterns of the file names ("*.png", "*.txt").
    std::vector<std::string> Patterns;

    // What a name chosen under this filter gets when it has no suffix of its own: the suffix of
    // the first pattern ("*.png": "png"); empty when that pattern names no suffix ("*").
    std::string Suffix() const;
    friend bool operator==(const TFileFilter&, const TFileFilter&) = default;
};

// A question for the name of a file to open or to save.
struct TFileQuestion {
    std::string Caption;
    // The suggestion: an absolute path, or a name, which is placed in the folder questions start
    // in (TFileQuestionMemory::StartFolder).
    std::string FileName;
    // The kinds of file offered, the first chosen at first; every question also offers all
    // files, after them.
    std::vector<TFileFilter> Filters;
    // The filter chosen at first (an index into Filters; another value chooses the first).
    int Filter = 0;
};

// The answer: the file chosen and the filter chosen with it (an index into Filters; -1 for all
// files).
struct TFileChoice {
    std::string Path;
    int Filter = 0;
    friend bool operator==(const TFileChoice&, const TFileChoice&) = default;
};

// The folder that a host's file questions start in: the folder of the last file chosen while it
// is there, else a folder the program names (say, its document's), else the user's home folder;
// never the process's current folder, which a program started from a menu does not choose.
class TFileQuestionMemory {
public:
    // Where aQuestion starts, as an absolute path: its FileName when that is absolute, else that
    // name in StartFolder().
    std::string StartPath(const TFileQuestion& aQuestion) const;
    // The first of the last folder, the fallback folder and the home folder that is a folder
    // now; the root folder when none is.
    std::string StartFolder() const;
    // The folder of aChosenPath (a relative one taken in StartFolder()) becomes the last folder.
    void Remember(const std::string& aChosenPath);
    // The last folder: empty until a file was chosen or a folder set.
    const std::string& LastFolder() const { return FLastFolder; }
    // Makes aFolder the last folder, as a program does with the one it kept from an earlier run
    // (empty: none). A folder that is gone is passed over by StartFolder, and kept.
    void SetLastFolder(std::string aFolder) { FLastFolder = std::move(aFolder); }
    // Where questions start while no last folder is there (empty: the home folder).
    void SetFallbackFolder(std::string aFolder) { FFallbackFolder = std::move(aFolder); }

private:
    std::string FLastFolder;
    std::string FFallbackFolder;
};

// aPath with "." and aSuffix added when its file name has no suffix and aSuffix is not empty,
// as file dialogs add a filter's suffix to a typed name.
std::string WithDefaultSuffix(const std::string& aPath, const std::string& aSuffix);

// aFilter's suffix, or "" when aFilter is no index of aQuestion's filters.
std::string SuffixOfFilter(const TFileQuestion& aQuestion, int aFilter);
