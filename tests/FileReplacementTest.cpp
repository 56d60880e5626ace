#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "TestPlatform.h"

#include "OtherUser.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using THardLinks = TFileReplacement::THardLinks;

const std::string kOld = "old contents\n";
const std::string kNew = "new contents\n";

// Replaces aPath's contents with aText.
void Replace(const std::string& aPath, const std::string& aText = kNew, THardLinks aHardLinks = THardLinks::Refuse) {
    // The new contents take the old file's place only at Commit; leaving the scope before it, by
    // an exception for instance, keeps the old file.
    TFileReplacement replacement(aPath, aHardLinks);
    replacement.Write(aText);
    replacement.Commit();
}

// The error code Replace fails with; 0 when it succeeds.
int ReplaceError(const std::string& aPath, THardLinks aHardLinks = THardLinks::Refuse) {
    // The code is the same whether construction, Write or Commit threw. An exception of another
    // type passes through and fails the test.
    try {
        Replace(aPath, kNew, aHardLinks);
    } catch (const EInOutError& e) {
        return e.ErrorCode();
    }
    return 0;
}

mode_t ModeOf(const std::string& aPath) {
    struct stat info {};
    if (::stat(aPath.c_str(), &info) != 0) throw EInOutError(errno);
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0100640
    // becomes 0640. As stat follows links, a link's path gives the mode of the file it leads to.
    return info.st_mode & 07777;
}

mode_t CurrentUmask() {
    // umask can only be read by setting it, so it is zero for a moment and then put back. The mask
    // belongs to the whole process: a file made by another thread in between would get wider
    // permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

class FileReplacement : public ::testing::Test {
protected:
    std::string File(const std::string& aName, const std::string& aText = kOld) const {
        std::string path = FFolder.File(aName);
        TempFolder::WriteBytes(path, aText);
        return path;
    }

    // googletest builds a new fixture object for each test, so no test sees another's files.
    TempFolder FFolder;
};

TEST_F(FileReplacement, TheNewContentsKeepTheOldFilesPermissions) {
    SKIP_ON_WINDOWS("no POSIX permission bits (ReplaceFileW keeps the attributes)");
    for (const mode_t mode : {0600, 0640, 0664, 0755, 0604, 02750}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const std::string path = File("genes.txt");
        ASSERT_EQ(0, ::chmod(path.c_str(), mode));
        Replace(path);
        EXPECT_EQ(kNew, TempFolder::ReadBytes(path));
        EXPECT_EQ(mode, ModeOf(path));
        EXPECT_EQ("genes.txt|", FFolder.Listing());
    }
    const std::string fresh = FFolder.File("fresh.txt");
    Replace(fresh);
    EXPECT_EQ(kNew, TempFolder::ReadBytes(fresh));
    EXPECT_EQ(0666 & ~CurrentUmask(), ModeOf(fresh)) << "a new file is made as any other";
}

// The path saved through is a link (or a chain of them): the link stays as it was and the file
// it leads to gets the new contents, in its own folder.
TEST_F(FileReplacement, ALinkIsFollowedToTheFileItLeadsTo) {
    SKIP_ON_WINDOWS("no symbolic links to make (Wine makes none)");
    fs::create_directory(FFolder.Path() / "real");
    struct TCase {
        const char* What;
        std::string Target;                  // written as the link's text
        std::string Real;                    // the file that gets the contents
        bool TargetExists = true;
    };
    const TCase cases[] = {
        {"an absolute link", FFolder.File("real/genes.txt"), FFolder.File("real/genes.txt")},
        {"a relative link", "real/genes.txt", FFolder.File("real/genes.txt")},
        {"a chain of links", "second", FFolder.File("real/genes.txt")},
        {"a link to a file not made yet", "real/later.txt", FFolder.File("real/later.txt"), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(FFolder.Path() / "real" / "later.txt");
        File("real/genes.txt");
        ASSERT_EQ(0, ::chmod(FFolder.File("real/genes.txt").c_str(), 0600));
        fs::remove(FFolder.Path() / "link");
        fs::remove(FFolder.Path() / "second");
        fs::create_symlink("real/genes.txt", FFolder.Path() / "second");
        fs::create_symlink(c.Target, FFolder.Path() / "link");

        const TReplaceTarget target = TFileReplacement::Inspect(FFolder.File("link"));
        EXPECT_EQ(c.TargetExists, target.Exists);
        EXPECT_EQ(c.Real, fs::path(FFolder.Path() / target.Path).lexically_normal().string());

        Replace(FFolder.File("link"));
        EXPECT_TRUE(fs::is_symlink(FFolder.Path() / "link"));
        EXPECT_EQ(c.Target, fs::read_symlink(FFolder.Path() / "link").string());
        EXPECT_EQ(kNew, TempFolder::ReadBytes(c.Real));
        if (c.TargetExists) {
            EXPECT_EQ(0600u, ModeOf(c.Real));
        }
        EXPECT_EQ("link|real|second|", FFolder.Listing());
    }
}

// A link put in the target's place after the replacement was made, or after the target was looked
// at, is not followed: the file it leads to stays as it was, and so does the link.
TEST_F(FileReplacement, ALinkPutInPlaceMeanwhileIsNotWrittenThrough) {
    SKIP_ON_WINDOWS("no symbolic links to make (Wine makes none)");
    const std::string notes = File("notes.txt", "private notes\n");
    const std::string genes = FFolder.File("genes.txt");
    const auto plantLink = [&] {
        fs::remove(genes);
        fs::create_symlink("notes.txt", genes);
    };
    const struct {
        const char* What;
        bool Existed;     // genes.txt was a file before the link came
        bool Inspected;   // the link came between Inspect and the replacement, else before Commit
    } cases[] = {
        {"a file, then a link before Commit", true, false},
        {"no file, then a link before Commit", false, false},
        {"a file, then a link after it was looked at", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(genes);
        if (c.Existed) File("genes.txt");
        try {
            if (c.Inspected) {
                const TReplaceTarget seen = TFileReplacement::Inspect(genes);
                plantLink();
                TFileReplacement replacement(genes, THardLinks::Refuse, &seen);
                ADD_FAILURE() << "made for a file that is no longer there";
            } else {
                TFileReplacement replacement(genes);
                replacement.Write(kNew);
                plantLink();
                replacement.Commit();
                ADD_FAILURE() << "committed through the link";
            }
        } catch (const EInOutError& e) {
            EXPECT_EQ(ESTALE, e.ErrorCode()) << e.what();
        }
        EXPECT_EQ("private notes\n", TempFolder::ReadBytes(notes));
        EXPECT_TRUE(fs::is_symlink(genes));
        EXPECT_EQ("genes.txt|notes.txt|", FFolder.Listing());
    }
    // A link that leads where it led when looked at is followed, and stays a link.
    const TReplaceTarget seen = TFileReplacement::Inspect(genes);
    TFileReplacement replacement(genes, THardLinks::Refuse, &seen);
    replacement.Write(kNew);
    replacement.Commit();
    EXPECT_EQ(kNew, TempFolder::ReadBytes(notes));
    EXPECT_TRUE(fs::is_symlink(genes));
}

// In a folder that everyone may write to, or a sticky one, another user's link is not followed
// (as the system's protected links rule has it): nobody can plant one there to have a private
// file written over. The user's own links there, and the folder owner's, are followed.
TEST_F(FileReplacement, AnotherUsersLinkInASharedFolderIsRefused) {
    if (!OtherUser::NeedsSwitch()) GTEST_SKIP() << "a link of another user needs the superuser to make";
    ASSERT_EQ(0, ::chmod(FFolder.Path().c_str(), 0711));
    const std::string secret = File("secret.txt", "private\n");
    ASSERT_EQ(0, ::chmod(secret.c_str(), 0600));
    const struct {
        const char* What;
        mode_t FolderMode;
        bool FolderOfTheOther;
        bool LinkOfTheOther;
        bool Followed;
    } cases[] = {
        {"another user's link in a sticky folder for everyone", 01777, false, true, false},
        {"another user's link in a folder everyone may write to", 0777, false, true, false},
        {"the user's own link in a sticky folder", 01777, false, false, true},
        {"the folder owner's link in the owner's sticky folder", 01777, true, true, true},
        {"another user's link in a folder that is not shared", 0755, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path shared = FFolder.Path() / "shared";
        fs::remove_all(shared);
        fs::create_directory(shared);
        ASSERT_EQ(0, ::chmod(shared.c_str(), c.FolderMode));
        if (c.FolderOfTheOther) OtherUser::GiveFolder(shared);
        const std::string link = (shared / "genes.txt").string();
        if (c.LinkOfTheOther) {
            ASSERT_EQ("", OtherUser::Run([&]() -> std::string {
                return ::symlink(secret.c_str(), link.c_str()) == 0 ? "" : "no link made";
            }));
        } else {
            ASSERT_EQ(0, ::symlink(secret.c_str(), link.c_str()));
        }
        TempFolder::WriteBytes(secret, "private\n");
        const int error = ReplaceError(link);
        if (c.Followed) {
            EXPECT_EQ(0, error);
            EXPECT_EQ(kNew, TempFolder::ReadBytes(secret));
        } else {
            EXPECT_EQ(EACCES, error);
            EXPECT_THROW(TFileReplacement::Inspect(link), EInOutError);
            EXPECT_EQ("private\n", TempFolder::ReadBytes(secret));
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// On Windows the new contents take the old file's attributes (and its security and creation
// time) with its place.
TEST_F(FileReplacement, TheNewContentsKeepTheOldFilesAttributesOnWindows) {
    if (!kOnWindows) GTEST_SKIP() << "the attributes are Windows's";
    const std::string path = File("genes.txt");
    SetHiddenAttribute(path);
    ASSERT_TRUE(HasHiddenAttribute(path));
    Replace(path);
    EXPECT_EQ(kNew, TempFolder::ReadBytes(path));
    EXPECT_TRUE(HasHiddenAttribute(path));
    EXPECT_EQ("genes.txt|", FFolder.Listing());
}

// What must not be replaced is refused before anything is written, whoever runs it: the old
// file stays as it was and nothing is left beside it.
TEST_F(FileReplacement, RefusesWhatItMustNotReplace) {
    struct TCase {
        const char* What;
        std::function<std::string()> Make;   // the path to replace
        int Error;
        bool NeedsPosix = false;   // FIFOs and symbolic links, which Windows's folders lack
    };
    const TCase cases[] = {
        {"a file no one may write", [this] { auto p = File("genes.txt"); ::chmod(p.c_str(), 0444); return p; }, EACCES},
        {"a file with a second name", [this] {
             auto p = File("genes.txt");
             fs::create_hard_link(p, FFolder.Path() / "other");
             return p;
         }, EMLINK},
        {"a folder", [this] { fs::create_directory(FFolder.Path() / "genes.txt"); return FFolder.File("genes.txt"); }, EISDIR},
        {"a pipe", [this] { ::mkfifo(FFolder.File("genes.txt").c_str(), 0600); return FFolder.File("genes.txt"); }, EINVAL, true},
        {"a loop of links", [this] {
             fs::create_symlink("genes.txt", FFolder.Path() / "genes.txt");
             return FFolder.File("genes.txt");
         }, ELOOP, true},
        {"a missing folder", [this] { return FFolder.File("missing/genes.txt"); }, ENOENT},
        {"an empty path", [] { return std::string(); }, ENOENT},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (kOnWindows && c.NeedsPosix) {
            std::cout << "not on Windows: " << c.What << " (no FIFOs or symbolic links)\n";
            continue;
        }
        TempFolder::ClearReadOnly(FFolder.Path());
        fs::remove_all(FFolder.Path());
        fs::create_directory(FFolder.Path());
        const std::string path = c.Make();
        const std::string before = FFolder.Listing();
        EXPECT_EQ(c.Error, ReplaceError(path));
        EXPECT_EQ(before, FFolder.Listing());
        std::error_code noFile;
        if (fs::is_regular_file(path, noFile)) {
            EXPECT_EQ(kOld, TempFolder::ReadBytes(path));
        }
    }
}

TEST_F(FileReplacement, AFileWithOtherNamesIsReplacedOnlyWhenAskedTo) {
    const std::string path = File("genes.txt");
    fs::create_hard_link(path, FFolder.Path() / "other");
    EXPECT_EQ(2u, TFileReplacement::Inspect(path).Links);
    // Break gives path a new file and leaves the old one to its other name, so path's link count
    // falls from 2 to 1.
    Replace(path, kNew, THardLinks::Break);
    EXPECT_EQ(kNew, TempFolder::ReadBytes(path));
    EXPECT_EQ(kOld, TempFolder::ReadBytes(FFolder.File("other")));
    EXPECT_EQ(1u, TFileReplacement::Inspect(path).Links);
}

// As a user without the superuser's rights: a read-only file, and a writable file in a folder
// where no file can be made, are refused and stay as they were.
TEST_F(FileReplacement, AUsersReadOnlyFileOrFolderIsRefused) {
    SKIP_ON_WINDOWS("no other user to run as, and no read-only folders");
    OtherUser::GiveFolder(FFolder.Path());
    const std::string failure = OtherUser::Run([this]() -> std::string {
        const std::string readOnly = File("read-only.txt");
        ::chmod(readOnly.c_str(), 0444);
        if (TFileReplacement::Inspect(readOnly).Writable) return "a read-only file counts as writable";
        if (const int error = ReplaceError(readOnly); error != EACCES) return "read-only file: error " + std::to_string(error);
        if (TempFolder::ReadBytes(readOnly) != kOld) return "the read-only file changed";

        fs::create_directory(FFolder.Path() / "closed");
        const std::string inClosed = File("closed/genes.txt");
        ::chmod(FFolder.File("closed").c_str(), 0555);
        try {
            Replace(inClosed);
            return "a file in a closed folder was replaced";
        } catch (const EInOutError& e) {
            if (e.ErrorCode() != EACCES) return std::string("closed folder: ") + e.what();
            if (std::string(e.what()).find("closed") == std::string::npos) return std::string("the message names no folder: ") + e.what();
        }
        // Named relative to the current folder, the message still says which folder it is.
        const fs::path before = fs::current_path();
        fs::current_path(FFolder.Path() / "closed");
        std::string relativeMessage;
        try {
            Replace("genes.txt");
        } catch (const EInOutError& e) {
            relativeMessage = e.what();
        }
        fs::current_path(before);
        if (relativeMessage.find("closed") == std::string::npos)
            return "a relative name's message names no folder: " + relativeMessage;
        ::chmod(FFolder.File("closed").c_str(), 0755);
        if (TempFolder::ReadBytes(inClosed) != kOld) return "the file in the closed folder changed";
        return "";
    });
    EXPECT_EQ("", failure);
    fs::permissions(FFolder.Path() / "closed", fs::perms::owner_all, fs::perm_options::add);
}

// The superuser replacing another user's file keeps its owner and group.
TEST_F(FileReplacement, TheOwnerIsKeptWherePermitted) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the superuser";
    const std::string path = File("genes.txt");
    ASSERT_EQ(0, ::chown(path.c_str(), OtherUser::Id(), OtherUser::Id()));
    ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
    Replace(path);
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(OtherUser::Id(), info.st_uid);
    EXPECT_EQ(OtherUser::Id(), info.st_gid);
    EXPECT_EQ(0640u, info.st_mode & 07777);
}

// A process killed while it writes leaves the old file and nothing else; a temporary name left
// by a process killed in the instant of renaming is removed by the next replacement beside it.
TEST_F(FileReplacement, AKilledReplacementLeavesNoFileBehind) {
    SKIP_ON_WINDOWS("no fork");
    const std::string path = File("genes.txt");
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        TFileReplacement replacement(path);
        replacement.Write(std::string(100000, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(writer, ::waitpid(writer, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(kOld, TempFolder::ReadBytes(path));
    EXPECT_EQ("genes.txt|", FFolder.Listing());

    // The names a killed process of this kind leaves: "." + the file's name + ".tmp-<pid>-<n>".
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, &status, 0);
    const std::string stale = ".genes.txt.tmp-" + std::to_string(gone) + "-3";
    const std::string running = ".genes.txt.tmp-" + std::to_string(::getpid()) + "-9";
    File(stale);
    File(running);
    File(".genes.txt.tmp-notes");
    File(".other.txt.tmp-" + std::to_string(gone) + "-1");
    Replace(path);
    EXPECT_EQ(".genes.txt.tmp-" + std::to_string(::getpid()) + "-9|.genes.txt.tmp-notes|.other.txt.tmp-" +
                  std::to_string(gone) + "-1|genes.txt|",
              FFolder.Listing());
}

TEST_F(FileReplacement, WithoutCommitNothingChanges) {
    const std::string path = File("genes.txt");
    {
        // The inner block destroys the uncommitted replacement before the checks, so they also
        // cover what its destructor leaves.
        TFileReplacement replacement(path);
        replacement.Write(kNew);
    }
    EXPECT_EQ(kOld, TempFolder::ReadBytes(path));
    EXPECT_EQ("genes.txt|", FFolder.Listing());
}

}  // namespace
