#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Rtl/UserFolders.h"

namespace {

// Sets (or, for nullptr, removes) an environment variable for the lifetime of the object.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* aName, const char* aValue) : FName(aName) {
        if (const char* old = std::getenv(aName)) FOld = old;
        Apply(aValue);
    }
    TEnvironmentValue(const TEnvironmentValue&) = delete;
    TEnvironmentValue& operator=(const TEnvironmentValue&) = delete;
    ~TEnvironmentValue() { Apply(FOld ? FOld->c_str() : nullptr); }

private:
    void Apply(const char* aValue) {
        if (aValue != nullptr)
            ::setenv(FName, aValue, 1);
        else
            ::unsetenv(FName);
    }

    const char* FName;
    std::optional<std::string> FOld;
};

}  // namespace

TEST(UserConfigFolder, FollowsXdgConfigHomeThenHome) {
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
