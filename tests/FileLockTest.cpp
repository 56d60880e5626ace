/*
 * Checks a lock that is held through a file: who gets it, when the file goes away, and what
 * happens if the holder is killed, the file is replaced, a link is in the way or the folder is
 * read-only. TryAcquire answers a lock held elsewhere with false, but throws EInOutError when the
 * lock file cannot be made or used. Most tests set several lock objects against each other in one
 * process; one forks a real second holder, and one runs as another user.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "TestPlatform.h"

#include "OtherUser.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileLock.h"
#include "TempFolder.h"

TEST(FileLock, OneHolderAtATimeAndTheFileGoesWithTheLock) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "made" / "session.json.lock";
    TFileLock first;
    // Two objects in one process shut each other out just as two processes would, so the lock
    // belongs to the object and not to the process.
    TFileLock second;
    ASSERT_TRUE(first.TryAcquire(path));
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "its folders are made";
    // Asking again with the object that holds the lock succeeds and changes nothing; the second
    // object is still refused.
    EXPECT_TRUE(first.TryAcquire(path)) << "held already";
    EXPECT_FALSE(second.TryAcquire(path));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(second.TryAcquire(path));
    // Releasing gives no claim to the lock: the former holder is refused like anyone else.
    EXPECT_FALSE(first.TryAcquire(path));
    {
        TFileLock scoped;
        ASSERT_TRUE(scoped.TryAcquire(folder.Path() / "other.lock"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "other.lock")) << "let go when destroyed";
}

// A lock file whose holder was killed (as a crash leaves it) is taken by the next one at once.
TEST(FileLock, LockOfAKilledProcessIsTakenOver) {
    SKIP_ON_WINDOWS("no fork");
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "session.json.lock";
    int ready[2];
    // Carries one byte from the child once it has tried to take the lock, so the parent does not
    // test too early.
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TFileLock lock;
        const char held = lock.TryAcquire(path) ? 'y' : 'n';
        // Leaves through _exit, as the child is a copy of the test program and must not run its
        // exit handlers or go on with further tests.
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // Stays here until killed, so the lock's destructor does not run and the file is left
        // behind.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    // The parent's write end is closed by now. If the child died before writing, read would return
    // 0 and fail the check instead of waiting for ever.
    char held = 0;
    ASSERT_EQ(1, ::read(ready[0], &held, 1));
    ::close(ready[0]);
    ASSERT_EQ('y', held);
    TFileLock lock;
    EXPECT_FALSE(lock.TryAcquire(path)) << "while the holder runs";
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it has ended and its open files are closed; trying the
    // lock straight after the signal could still find it held.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path)) << "a killed holder leaves its file";
    EXPECT_TRUE(lock.TryAcquire(path));
}

// A holder whose file was removed and made again by another does not remove the other's file
// when it lets go.
TEST(FileLock, ReleaseLeavesAFileThatIsNotItsOwn) {
    SKIP_ON_WINDOWS("a file in use keeps its name until it is closed, so nobody removes it under its holder");
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "session.json.lock";
    TFileLock first;
    ASSERT_TRUE(first.TryAcquire(path));
    // Takes the name away while first still holds its file, so the next lock makes a new file at
    // the same path.
    std::filesystem::remove(path);
    TFileLock second;
    ASSERT_TRUE(second.TryAcquire(path));
    first.Release();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The file being there is not enough: a refusal here shows that second's lock on it still
    // stands after first let go.
    TFileLock third;
    EXPECT_FALSE(third.TryAcquire(path));
}

// A symbolic link in the lock's place, leading nowhere or to a file, is not followed: nothing is
// made or locked where it leads, and the link stays as it was.
TEST(FileLock, LinkInTheLocksPlaceIsRefused) {
    SKIP_ON_WINDOWS("no symbolic links to make (Wine makes none)");
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "elsewhere");
    const std::filesystem::path missing = folder.Path() / "elsewhere" / "made-by-the-lock";
    const std::filesystem::path existing = folder.Path() / "elsewhere" / "notes.txt";
    TempFolder::WriteBytes(existing.string(), "notes");
    // A link to a missing file could lead to one being made, and a link to an existing file to
    // that one being locked, so both are tried.
    for (const std::filesystem::path& target : {missing, existing}) {
        SCOPED_TRACE(target.filename().string());
        const std::filesystem::path path = folder.Path() / "session.json.lock";
        // Clears the link of the previous round, not its target. In the first round there is
        // nothing to remove, which is no error.
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
        TFileLock lock;
        try {
            lock.TryAcquire(path);
            ADD_FAILURE() << "a link was taken as the lock";
        } catch (const EInOutError& e) {
            EXPECT_EQ(ELOOP, e.ErrorCode());
            EXPECT_NE(std::string::npos, std::string(e.what()).find("symbolic link")) << e.what();
        }
        EXPECT_FALSE(lock.Held());
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "the link's target was made";
    EXPECT_EQ("notes", TempFolder::ReadBytes(existing.string()));
}

// As a user without the superuser's rights: a read-only folder holds no lock, which is said.
TEST(FileLock, ReadOnlyFolderAsAnotherUser) {
    SKIP_ON_WINDOWS("no other user to run as, and no read-only folders");
    TempFolder folder;
    OtherUser::GiveFolder(folder.Path());
    // Failures are collected as text and handed back, so the check itself is made out here; an
    // empty string means that both cases passed.
    const std::string failure = OtherUser::Run([&folder]() -> std::string {
        const std::filesystem::path locked = folder.Path() / "state";
        std::filesystem::create_directory(locked);
        ::chmod(locked.c_str(), 0555);
        // The folder can be read and entered but not written to, so the first case fails on making
        // the lock file and the second already on making "app".
        const struct {
            const char* What;
            std::filesystem::path Path;
        } cases[] = {{"in the folder", locked / "session.json.lock"}, {"in a folder to be made", locked / "app" / "session.json.lock"}};
        std::string failures;
        for (const auto& c : cases) {
            TFileLock lock;
            try {
                lock.TryAcquire(c.Path);
                failures += std::string(c.What) + ": taken; ";
            } catch (const EInOutError& e) {
                // EACCES is the one error that counts as a pass; others are added to the text with
                // their message.
                if (e.ErrorCode() != EACCES) failures += std::string(c.What) + ": " + e.what() + "; ";
            }
            // Stands after the try so that it is checked whether TryAcquire threw or returned.
            if (lock.Held()) failures += std::string(c.What) + ": held; ";
        }
        ::chmod(locked.c_str(), 0755);
        return failures;
    });
    EXPECT_EQ("", failure);
}
