// The version of this build: the release number, the commit it was built from and that
// commit's date, as --version, the PDFs and the projection record give them.
#pragma once

#include <string>
#include <string_view>

namespace tx {

// The release number, for example "1.0.0".
std::string_view versionNumber();
// The commit the build came from (abbreviated, "-modified" when the tree had changes of
// its own), or "unknown" when built outside a git checkout.
std::string_view buildCommit();
// The source's day in UTC, YYYY-MM-DD, never the build day, so that two builds of one
// source are alike: SOURCE_DATE_EPOCH when set, else the commit's date, else the date of
// the release in the changelog.
std::string_view sourceDate();

// "Personal TORVEX 1.1.0 (commit 2e9977e of 2026-12-23)".
std::string versionText();

}  // namespace tx
