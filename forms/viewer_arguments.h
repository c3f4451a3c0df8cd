// The form viewer's command line: its options, each given once in one table, and what
// they go with. TX_START reads the options of its "forms:" printer setting with it too,
// so that the summary sheets beside the spooled forms take the forms' paper and ink.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/form_name.h"
#include "forms/pdf_render.h"
#include "forms/spool.h"
#include "platform/settings/settings.h"

namespace tx::forms {

extern const char* const kViewerUsage;

struct ViewerArguments {
  std::optional<std::string> pdf_file;
  std::optional<std::string> text_file;
  std::string input = "-";
  std::optional<std::string> spool_folder;
  SpoolOptions spool;
  std::optional<FormClock> clock;
  bool check = false;
  bool input_given = false;
  bool spool_only_given = false;  // an option that means something only with --spool
  std::optional<std::string> summary_record;
  std::optional<std::string> summary_id;
  // --plant-name; the viewer puts the setting here when it is not given.
  std::optional<std::string> plant_name;
  // --help or --version met among the arguments: nothing after it was looked at.
  enum class Asked { Nothing, Help, Version } asked = Asked::Nothing;
};

struct UsageError {
  std::string what;
};

// The PDF defaults of the settings files and the environment, as TX_START reads them.
PdfOptions pdfDefaults(const tx::Settings& settings);

// The arguments after the program's name. Throws UsageError for an option it does not
// know, a value missing or refused, or options that do not go together.
ViewerArguments parseViewerArguments(const std::vector<std::string>& args,
                                     const PdfOptions& defaults);

}  // namespace tx::forms
