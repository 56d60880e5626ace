#pragma once

#include <optional>
#include <string>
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
    // The suggestion: a path, or a bare name, which is placed in the folder of the last file
    // chosen (at first the current folder).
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

// The folder that a host's file questions start in: the folder of the last file chosen.
class TFileQuestionMemory {
public:
    // Where aQuestion starts, as an absolute path: its FileName, a bare name in the last folder.
    std::string StartPath(const TFileQuestion& aQuestion) const;
    // The folder of aChosenPath becomes the last folder.
    void Remember(const std::string& aChosenPath);
    // Empty until a file was chosen.
    const std::string& LastFolder() const { return FLastFolder; }

private:
    std::string FLastFolder;
};

// aPath with "." and aSuffix added when its file name has no suffix and aSuffix is not empty,
// as file dialogs add a filter's suffix to a typed name.
std::string WithDefaultSuffix(const std::string& aPath, const std::string& aSuffix);

// aFilter's suffix, or "" when aFilter is no index of aQuestion's filters.
std::string SuffixOfFilter(const TFileQuestion& aQuestion, int aFilter);
