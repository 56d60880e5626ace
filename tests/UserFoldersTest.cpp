/*
 * Checks how the home, config and state folders of a user are found from environment variables.
 * Each table row sets the variables through TEnvironmentValue objects, asks for the folder and
 * compares it with the expected path, or with no folder at all. Empty and relative values count as
 * if the variable were not set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "EnvironmentValue.h"
#include "Rtl/UserFolders.h"

// $HOME when it is an absolute path, else the home folder of the user database.
TEST(UserHomeFolder, FollowsHomeThenTheUserDatabase) {
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(nullptr, user);
    // Copied at once, because getpwuid returns storage that a later call may overwrite.
    const std::string database = user->pw_dir;
    const struct {
        const char* Home;
        std::string Folder;
    } cases[] = {{"/home/ann", "/home/ann"}, {nullptr, database}, {"", database}, {"relative", database}};
    for (const auto& c : cases) {
        // A null value stands for an unset variable, which differs from the empty string tried in
        // the next row.
        const TEnvironmentValue home("HOME", c.Home);
        const std::optional<std::filesystem::path> folder = UserHomeFolder();
        // Ends the test before an empty optional would be dereferenced.
        ASSERT_TRUE(folder.has_value()) << (c.Home ? c.Home : "(unset)");
        EXPECT_EQ(c.Folder, folder->string()) << (c.Home ? c.Home : "(unset)");
    }
}

TEST(UserConfigFolder, FollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* xdg = nullptr;
        const char* home = nullptr;
        std::optional<std::string> folder;
    };
    // Without a usable variable there is no folder: unlike UserHomeFolder, this lookup does not
    // fall back to the user database when HOME is unset or relative. An absolute XDG value is
    // taken as it stands, while HOME gets /.config appended.
    const Case cases[] = {
        {"/cfg", "/home/ann", "/cfg"},
        {nullptr, "/home/ann", "/home/ann/.config"},
        {"", "/home/ann", "/home/ann/.config"},
        {"relative/cfg", "/home/ann", "/home/ann/.config"},  // a relative value is ignored
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        // Both objects are named locals, so they last until the end of the row and cover the call
        // below.
        const TEnvironmentValue xdg("XDG_CONFIG_HOME", c.xdg);
        const TEnvironmentValue home("HOME", c.home);
        const std::optional<std::filesystem::path> folder = UserConfigFolder();
        SCOPED_TRACE(::testing::Message() << "XDG_CONFIG_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                          << " HOME=" << (c.home ? c.home : "(unset)"));
        // Both must agree on whether there is a folder before either one is dereferenced.
        ASSERT_EQ(c.folder.has_value(), folder.has_value());
        if (c.folder) {
            EXPECT_EQ(*c.folder, folder->string());
        }
    }
}

TEST(UserStateFolder, FollowsXdgStateHomeThenHome) {
    struct Case {
        const char* xdg = nullptr;
        const char* home = nullptr;
        std::optional<std::string> folder;
    };
    // The same order of lookup as for the config folder, with /.local/state appended to HOME. In
    // the last row both values are relative, so neither yields a folder.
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
