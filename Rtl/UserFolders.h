#pragma once

#include <filesystem>
#include <optional>

// The folder for the user's configuration files: $XDG_CONFIG_HOME when it is set to an absolute
// path, else $HOME/.config when $HOME is set to an absolute path; nothing otherwise.
std::optional<std::filesystem::path> UserConfigFolder();
