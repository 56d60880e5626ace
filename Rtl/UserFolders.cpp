#include "Rtl/UserFolders.h"

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"

void WriteUserFile(const std::filesystem::path& aPath, std::string_view aText) {
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) throw EInOutError(error.value());
    TFileReplacement replacement(aPath.string());
    replacement.Write(aText);
    replacement.Commit();
}
