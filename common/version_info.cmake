# Writes the build's version facts into OUTPUT: the release number VERSION, the commit of
# the checkout in SOURCE_DIR (or COMMIT when given) and the source's date. Run at every
# build; the file is rewritten only when a fact changed, so that nothing is rebuilt
# otherwise. The date is never the build day, so that two builds of one source are alike:
# SOURCE_DATE_EPOCH when set, else the commit's date, else the date of the newest entry
# of the changelog (RELEASE_DATE, a source tree without git).
set(DATE "")
if(COMMIT STREQUAL "")
  set(COMMIT "unknown")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE head_failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT head_failed AND NOT head STREQUAL "")
      set(COMMIT ${head})
      execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${GIT_EXECUTABLE} -C ${SOURCE_DIR}
                              log -1 --format=%cd
                              --date=format-local:%Y-%m-%d
                      OUTPUT_VARIABLE DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain
                              --untracked-files=no
                      OUTPUT_VARIABLE changes ERROR_QUIET)
      if(NOT changes STREQUAL "")
        string(APPEND COMMIT "-modified")
      endif()
    endif()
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
