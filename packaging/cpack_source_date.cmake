# Read by cpack before it builds and packs (CPACK_PROJECT_CONFIG_FILE): the package's dates
# are SOURCE_DATE_EPOCH, which cpack writes for every file of the archives, the archives'
# members and their compressed streams. When the caller has not set it, it is the time of
# the source's commit, or, in a source tree without git, the time of the newest entry of
# the changelog (as Debian's package builds take it): so two packages of one source are
# the same byte for byte, wherever and whenever they are built. The build that cpack
# starts first sees it too, so that the version line gives the same day.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  include(${CPACK_TORVEX_SOURCE_DIR}/common/source_commit.cmake)
  source_commit(${CPACK_TORVEX_SOURCE_DIR})
  set(epoch "${SOURCE_COMMIT_TIME}")
  if(epoch STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_TORVEX_SOURCE_DIR}/packaging/changelog
                            -S Timestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "no date for the package: the source is no git checkout, and "
                        "packaging/changelog gave none")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
