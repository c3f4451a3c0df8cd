// The user's own folders by the XDG base directory conventions: where a run writes its
// files (the state folder) and where the settings files are read from.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// A variable of the environment, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvironmentLookup processEnvironment();

struct UserFolders {
  std::string state;   // $XDG_STATE_HOME/torvex, by default ~/.local/state/torvex
  std::string config;  // $XDG_CONFIG_HOME/torvex, by default ~/.config/torvex
  // The site's settings folders, least important first: /etc/torvex, then
  // $XDG_CONFIG_DIRS/torvex (by default /etc/xdg/torvex) from the last folder to the first.
  std::vector<std::string> site_config;
};

// A folder that cannot be found or made; the message names it and says why.
struct FolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The folders for the environment. A relative XDG variable is ignored, as the conventions
// say. Throws FolderError when no home folder is known (HOME unset and no password entry).
UserFolders userFolders(const EnvironmentLookup& environment);

// Makes the state folder and any missing parents, 0700 whatever the umask (the forms and
// files of a run are the user's own). Throws FolderError when it cannot be made, is not
// a folder, or is not the user's alone: owned by another user, or writable by the group
// or others, where someone else could put a link or a file of their own in it.
void makeFolder(const std::string& path);

}  // namespace tx
