/*
 * Works out where a run keeps its state and finds its settings, and makes the state folder.
 * userFolders only puts paths together from the lookup it is given, falling back to the password
 * file for the home folder, and creates nothing. makeFolder does the work on disk as a separate
 * step, and accepts an existing folder only after checking its owner and mode.
 */
#include "platform/settings/user_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tx {
namespace {

// An empty or relative value counts as unset, so that callers fall back to their default and no
// path depends on the current folder.
std::optional<std::string> absoluteVariable(const EnvironmentLookup& environment,
                                            std::string_view name) {
  auto value = environment(name);
  if (!value || value->empty() || (*value)[0] != '/') {
    return std::nullopt;
  }
  return value;
}

std::string homeFolder(const EnvironmentLookup& environment) {
  if (auto home = absoluteVariable(environment, "HOME")) {
    return *home;
  }
  if (const passwd* entry = ::getpwuid(::getuid());
      entry && entry->pw_dir && entry->pw_dir[0] == '/') {
    return entry->pw_dir;
  }
  throw FolderError(
      "no home folder: HOME is not set and the user has no home in the password file");
}

// Empty and relative parts are dropped: "/a::b:/c" gives "/a" and "/c". The loop also runs with
// `start` at the very end, where a list ending in a colon yields one last empty part.
std::vector<std::string> colonSeparated(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) {
      end = list.size();
    }
    std::string part = list.substr(start, end - start);
    if (!part.empty() && part[0] == '/') {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

std::string userName(uid_t uid) {
  if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name) {
    return entry->pw_name;
  }
  return "user " + std::to_string(uid);
}

}  // namespace

EnvironmentLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
      return std::nullopt;
    }
    return std::string(value);
  };
}

UserFolders userFolders(const EnvironmentLookup& environment) {
  UserFolders folders;
  auto state_home = absoluteVariable(environment, "XDG_STATE_HOME");
  auto config_home = absoluteVariable(environment, "XDG_CONFIG_HOME");
  // The home folder is looked up only when a default needs it, so a user without one can still run
  // with both variables set.
  if (!state_home || !config_home) {
    const std::string home = homeFolder(environment);
    if (!state_home) {
      state_home = home + "/.local/state";
    }
    if (!config_home) {
      config_home = home + "/.config";
    }
  }
  folders.state = *state_home + "/torvex";
  folders.config = *config_home + "/torvex";

  folders.site_config.push_back("/etc/torvex");
  std::vector<std::string> config_dirs;
  if (auto dirs = environment("XDG_CONFIG_DIRS"); dirs && !dirs->empty()) {
    config_dirs = colonSeparated(*dirs);
  }
  // Also reached when the variable is set but holds no absolute folder.
  if (config_dirs.empty()) {
    config_dirs.push_back("/etc/xdg");
  }
  // XDG lists the most important folder first, while settings files are read with the last one
  // winning, hence the reverse walk: "/a:/b" adds "/b/torvex", then "/a/torvex".
  for (auto it = config_dirs.rbegin(); it != config_dirs.rend(); ++it) {
    folders.site_config.push_back(*it + "/torvex");
  }
  return folders;
}

void makeFolder(const std::string& path) {
  // Each turn makes one more level: "/home/u/x" goes through "/home", "/home/u" and "/home/u/x".
  // The search starts at 1 to pass over the leading slash, and the turn that finds no further
  // slash handles the whole path and ends the loop.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) == 0) {
      ::chmod(part.c_str(), 0700);  // the umask may have taken more away
    } else if (errno != EEXIST) {
      throw FolderError("cannot make the folder " + part + ": " + std::strerror(errno));
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  struct stat info {};
  // mkdir reports EEXIST for a plain file as well, so only this check shows that the path is a
  // folder.
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    throw FolderError("cannot make the folder " + path + ": a file of that name is in the way");
  }
  // Reading by others is accepted: 0755 passes, 0775 does not.
  if (info.st_uid != ::getuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    throw FolderError("the state folder " + path + " is owned by " + userName(info.st_uid) +
                      " with mode " + mode + ": it must be the user's alone (owned by " +
                      userName(::getuid()) + ", not writable by group or others)");
  }
}

}  // namespace tx
