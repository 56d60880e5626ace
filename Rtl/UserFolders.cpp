/*
 * Saves text by making the folders before TFileReplacement opens the target's one; the text takes
 * the file's name only at Commit.
 */
#include "Rtl/UserFolders.h"

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "Rtl/Utf8Path.h"

void WriteUserFile(const std::filesystem::path& aPath, std::string_view aText) {
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) throw EInOutError(error.value());
    TFileReplacement replacement(Utf8FromPath(aPath));
    replacement.Write(aText);
    replacement.Commit();
}
