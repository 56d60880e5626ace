/*
 * Checks how the home, configuration and state folders of a user are worked out from environment
 * variables. Most tests run a table: a row puts its values into the environment through
 * TEnvironmentValue objects, a null pointer standing for an unset variable, and only then calls
 * the lookup, so that it reads that row's values. The lookups return an optional path, so the
 * tests compare whether there is a folder before they compare which one. The tests for $HOME and
 * the XDG fallbacks skip Windows, and the last test runs only there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "EnvironmentValue.h"
#include "Rtl/UserFolders.h"
#include "TestPlatform.h"

// $HOME when it is an absolute path, else the home folder of the user database.
TEST(UserHomeFolder, FollowsHomeThenTheUserDatabase) {
    SKIP_ON_WINDOWS("no $HOME and no user database; the profile folder is the home folder");
    const std::string database = HomeFolderInUserDatabase();
    // Three of the four rows expect this value, so the test ends here if the user database yields
    // nothing to compare with.
    ASSERT_FALSE(database.empty());
    const struct {
        const char* Home;
        std::string Folder;
    } cases[] = {{"/home/ann", "/home/ann"}, {nullptr, database}, {"", database}, {"relative", database}};
    for (const auto& c : cases) {
        const TEnvironmentValue home("HOME", c.Home);
        const std::optional<std::filesystem::path> folder = UserHomeFolder();
        // This has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(folder.has_value()) << (c.Home ? c.Home : "(unset)");
        EXPECT_EQ(c.Folder, folder->string()) << (c.Home ? c.Home : "(unset)");
    }
}

// An absolute $XDG_CONFIG_HOME wins, otherwise .config is appended to an absolute $HOME. Unlike
// UserHomeFolder, there is no falling back to the user database: with both values unusable the
// result is empty.
TEST(UserConfigFolder, FollowsXdgConfigHomeThenHome) {
    SKIP_ON_WINDOWS("the folders without $XDG_CONFIG_HOME are the known folders, not under $HOME");
    struct Case {
        const char* xdg = nullptr;
        const char* home = nullptr;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/cfg", "/home/ann", "/cfg"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        {"", "/home/ann", "/home/ann/.config"},
        {"relative/cfg", "/home/ann", "/home/ann/.config"},  // a relative value is ignored
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        const TEnvironmentValue xdg("XDG_CONFIG_HOME", c.xdg);
        const TEnvironmentValue home("HOME", c.home);
        const std::optional<std::filesystem::path> folder = UserConfigFolder();
        SCOPED_TRACE(::testing::Message() << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                          << " HOME=" << (c.home ? c.home : "(unset)"));
        // Once both sides agree on presence, checking the expected one is enough to dereference
        // either below.
        ASSERT_EQ(c.folder.has_value(), folder.has_value());
        if (c.folder) {
            EXPECT_EQ(*c.folder, folder->string());
        }
    }
}

// The same order of choice as for the configuration folder, with .local/state appended to $HOME.
// The last row sets both variables to relative values, and neither may be used.
TEST(UserStateFolder, FollowsXdgStateHomeThenHome) {
    SKIP_ON_WINDOWS("the folders without $XDG_STATE_HOME are the known folders, not under $HOME");
    struct Case {
        const char* xdg = nullptr;
        const char* home = nullptr;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/state", "/home/ann", "/state"},
        {nullptr, "/home/ann", "/home/ann/.local/state"},
        {"", "/home/ann", "/home/ann/.local/state"},
        {"relative/state", "/home/ann", "/home/ann/.local/state"},
        {nullptr, nullptr, std::nullopt},
        {"relative", "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        const TEnvironmentValue xdg("XDG_STATE_HOME", c.xdg);
        const TEnvironmentValue home("HOME", c.home);
        const std::optional<std::filesystem::path> folder = UserStateFolder();
        SCOPED_TRACE(::testing::Message() << "XDG_STATE_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                          << " HOME=" << (c.home ? c.home : "(unset)"));
        ASSERT_EQ(c.folder.has_value(), folder.has_value());
        if (c.folder) {
            EXPECT_EQ(*c.folder, folder->string());
        }
    }
}

// On Windows: the profile folder, and for configuration and state the roaming and the local
// application data folders (which the system also names in %APPDATA% and %LOCALAPPDATA%),
// unless $XDG_CONFIG_HOME or $XDG_STATE_HOME names an absolute folder; $HOME plays no part.
TEST(UserFolders, KnownFoldersOnWindows) {
    if (!kOnWindows) GTEST_SKIP() << "the known folders are Windows's";
    const char* profile = std::getenv("USERPROFILE");
    const char* roaming = std::getenv("APPDATA");
    const char* local = std::getenv("LOCALAPPDATA");
    // The table below builds std::string values from these pointers, which must not be null.
    ASSERT_TRUE(profile && roaming && local);
    // No row expects this folder, so a lookup that consulted $HOME would fail its comparison.
    const TEnvironmentValue home("HOME", "C:\\elsewhere");
    const struct {
        const char* Xdg;
        // A function pointer lets one table cover the three lookups. The home folder row needs no
        // variable of its own and merely leaves $XDG_CONFIG_HOME unset.
        std::optional<std::filesystem::path> (*Folder)();
        const char* Variable;
        std::string Expected;
    } cases[] = {
        {nullptr, UserConfigFolder, "XDG_CONFIG_HOME", roaming},
        {"relative", UserConfigFolder, "XDG_CONFIG_HOME", roaming},
        {"D:\\cfg", UserConfigFolder, "XDG_CONFIG_HOME", "D:\\cfg"},
        {nullptr, UserStateFolder, "XDG_STATE_HOME", local},
        {"D:\\state", UserStateFolder, "XDG_STATE_HOME", "D:\\state"},
        {nullptr, UserHomeFolder, "XDG_CONFIG_HOME", profile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Variable << "=" << (c.Xdg ? c.Xdg : "(unset)"));
        const TEnvironmentValue xdg(c.Variable, c.Xdg);
        const std::optional<std::filesystem::path> folder = c.Folder();
        ASSERT_TRUE(folder.has_value());
        // Comparing paths instead of strings works element by element, so a different separator
        // style alone does not fail the test.
        EXPECT_EQ(std::filesystem::path(c.Expected), *folder);
    }
}
