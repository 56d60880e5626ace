#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The user's home folder: $HOME when it is set to an absolute path, else the one the user
// database names; nothing when neither does.
std::optional<std::filesystem::path> UserHomeFolder();

// The folder for the user's configuration files: $XDG_CONFIG_HOME when it is set to an absolute
// path, else $HOME/.config when $HOME is set to an absolute path; nothing otherwise.
std::optional<std::filesystem::path> UserConfigFolder();

// The folder for the user's state (what a program keeps between runs, such as a session):
// $XDG_STATE_HOME when it is set to an absolute path, else $HOME/.local/state when $HOME is set
// to an absolute path; nothing otherwise.
std::optional<std::filesystem::path> UserStateFolder();

// Makes aPath's folders where missing and replaces the file's contents with aText through
// TFileReplacement (the old file stays as it was on any failure). Throws EInOutError.
void WriteUserFile(const std::filesystem::path& aPath, std::string_view aText);
