/*
 * Joins the release number, commit and source date into one line that identifies the build.
 */
#include "common/version.h"

namespace tx {

std::string versionText() {
  std::string text = "Personal TORVEX ";
  text.append(versionNumber());
  text.append(" (commit ");
  text.append(buildCommit());
  text.append(" of ");
  text.append(sourceDate());
  text.append(")");
  return text;
}

}  // namespace tx
