// The version of this build: the release number, the commit it was built from and the
// day it was built, as --version, the PDFs and the projection record give them.
#pragma once

#include <string>
#include <string_view>

namespace tx {

// The release number, for example "1.0.0".
std::string_view versionNumber();
// The commit the build came from (abbreviated, "-modified" when the tree had changes of
// its own), or "unknown" when built outside a git checkout.
std::string_view buildCommit();
// The build's day in UTC, YYYY-MM-DD (SOURCE_DATE_EPOCH when set, for reproducible builds).
std::string_view buildDate();

// "Personal TORVEX 1.0.0 (commit 2e9977e, built 2026-12-23)".
std::string versionText();

}  // namespace tx
