#pragma once

#include <string>

// Texts the breeding program shows, and how it shows an error.

inline constexpr const char* ProgramName = "Breeder";

// "1 gene", "2 genes".
std::string Plural(long long aCount, const std::string& aWord);
// The file's own name without its folder (the path itself when it has none).
std::string FileNameOnly(const std::string& aPath);
// The path from the root folder, as a person can find the file again.
std::string AbsolutePath(const std::string& aPath);
// An error message titled with the program's name.
void ShowProgramError(const std::string& aText);
