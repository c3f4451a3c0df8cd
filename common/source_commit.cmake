# The commit a source tree is, for the version line and the package's dates: included by
# common/version_info.cmake and packaging/cpack_source_date.cmake. source_commit(DIR) sets
# SOURCE_COMMIT (its short id, with "-modified" when a tracked file differs from it),
# SOURCE_COMMIT_TIME (its time, seconds since 1970) and SOURCE_COMMIT_DAY (its day in UTC),
# each empty when DIR is not the top of a git checkout: a source tree copied into a folder
# of another checkout is not that checkout's commit.
function(source_commit dir)
  set(commit "")
  set(time "")
  set(day "")
  find_program(GIT_EXECUTABLE git)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${dir} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${dir}" dir)
    if(NOT failed AND NOT top STREQUAL "")
      file(REAL_PATH "${top}" top)
    endif()
    if(NOT failed AND top STREQUAL dir)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${GIT_EXECUTABLE} -C ${dir}
                              log -1 --format=%h%n%ct%n%cd --abbrev=12
                              --date=format-local:%Y-%m-%d
                      OUTPUT_VARIABLE facts RESULT_VARIABLE failed
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT failed AND facts MATCHES "^([0-9a-f]+)\n([0-9]+)\n([0-9-]+)$")
        set(commit ${CMAKE_MATCH_1})
        set(time ${CMAKE_MATCH_2})
        set(day ${CMAKE_MATCH_3})
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${dir} status --porcelain
                                --untracked-files=no
                        OUTPUT_VARIABLE changes ERROR_QUIET)
        if(NOT changes STREQUAL "")
          string(APPEND commit "-modified")
        endif()
      endif()
    endif()
  endif()
  set(SOURCE_COMMIT "${commit}" PARENT_SCOPE)
  set(SOURCE_COMMIT_TIME "${time}" PARENT_SCOPE)
  set(SOURCE_COMMIT_DAY "${day}" PARENT_SCOPE)
endfunction()
