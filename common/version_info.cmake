# Writes the build's version facts into OUTPUT: the release number VERSION, the commit of
# the checkout in SOURCE_DIR (common/source_commit.cmake; COMMIT when given) and the
# source's date. Run at every build; the file is rewritten only when a fact changed, so
# that nothing is rebuilt otherwise. The date is never the build day, so that two builds
# of one source are alike: SOURCE_DATE_EPOCH when set, else the commit's date, else the
# date of the newest entry of the changelog (RELEASE_DATE, a source tree without git).
include(${CMAKE_CURRENT_LIST_DIR}/source_commit.cmake)
set(DATE "")
if(COMMIT STREQUAL "")
  source_commit(${SOURCE_DIR})
  set(COMMIT "${SOURCE_COMMIT}")
  set(DATE "${SOURCE_COMMIT_DAY}")
  if(COMMIT STREQUAL "")
    set(COMMIT "unknown")
  endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  # string(TIMESTAMP) gives the day of SOURCE_DATE_EPOCH when it is set.
  string(TIMESTAMP DATE "%Y-%m-%d" UTC)
elseif(DATE STREQUAL "")
  set(DATE ${RELEASE_DATE})
endif()

set(text "// Written by version_info.cmake at build time.
#include \"common/version.h\"

namespace tx {

std::string_view versionNumber() { return \"${VERSION}\"; }
std::string_view buildCommit() { return \"${COMMIT}\"; }
std::string_view sourceDate() { return \"${DATE}\"; }

}  // namespace tx
")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
