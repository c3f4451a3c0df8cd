// The settings of a run: the site's files, then the user's file, then the environment,
// each overriding the one before. A file holds plain "key = value" lines; a line whose
// first character other than a blank is "#" is a comment, and so is a blank line.
//
//   printer     the printer destination (see printer_sink.h); TORVEX_PRINTER
//   printer_wait  seconds a printer may take to answer (0.1 to 3600, default 10);
//               TORVEX_PRINTER_WAIT
//   paper       letter | a4: the form viewer's sheet; TORVEX_PAPER
//   colour      colour | black: the form viewer's PDFs in colour or all black; TORVEX_COLOUR
//   sound       speaker | bell | off: where beeps, tones and music go; TORVEX_SOUND. The
//               default is bell over SSH (SSH_CONNECTION or SSH_TTY set), else speaker.
//   drill_text  a text stamped on every page of the PDFs; TORVEX_DRILL_TEXT
//   plant_name  the plant's name for the summary sheet; TORVEX_PLANT_NAME
//   record      the projection record file (relative: in the state folder); TORVEX_RECORD
//
// An environment variable that is set but empty counts as unset.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/settings/user_paths.h"

namespace tx {

enum class SoundOutput { Speaker, Bell, Off };
enum class PaperSize { Letter, A4 };

struct Settings {
  std::string printer;      // empty: the default file in the state folder
  int printer_wait_ms = 0;  // 0: the printer destinations' own limit
  PaperSize paper = PaperSize::Letter;
  bool colour = true;
  SoundOutput sound = SoundOutput::Speaker;
  std::string drill_text;  // empty: no stamp
  std::string plant_name;
  std::string record;  // empty: the default place
};

// A line that cannot be taken, or a file that cannot be read. The message names the
// file and line (or the variable) and what is wrong.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The settings files, in the order they are read: FOLDER/torvex.conf for each site folder,
// then the user's.
std::vector<std::string> settingsFiles(const UserFolders& folders);

// Reads the files (a missing one is skipped), then the environment. Throws SettingsError.
Settings loadSettings(const std::vector<std::string>& files, const EnvironmentLookup& environment);

// The settings of this process: its folders' files and its environment.
Settings loadSettings();

}  // namespace tx
