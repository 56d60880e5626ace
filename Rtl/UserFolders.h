#pragma once

#include <filesystem>
#include <optional>

// The folder for the user's configuration files: $XDG_CONFIG_HOME when it is set to an absolute
// path, else $HOME/.config when $HOME is set to an absolute path; nothing otherwise.
std::optional<std::filesystem::path> UserConfigFolder();

// The folder for the user's state (what a program keeps between runs, such as a session):
// $XDG_STATE_HOME when it is set to an absolute path, else $HOME/.local/state when $HOME is set
// to an absolute path; nothing otherwise.
std::optional<std::filesystem::path> UserStateFolder();
