# Run by cpack on each package it made (CPACK_POST_BUILD_SCRIPTS): its three members
# (debian-binary, control.tar.gz, data.tar.gz) take the mode dpkg-deb gives them, 0644,
# in place of the packager's umask that cpack writes into their headers, so that the
# package's bytes do not depend on the umask either. A package is an ar archive: an
# 8-byte magic, then for each member a 60-byte header (its mode in octal at bytes 40 to
# 47, its size in decimal at bytes 48 to 57) and its bytes, padded to an even length.
set(mode "100644  ")
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode" "${mode}")
foreach(package ${CPACK_PACKAGE_FILES})
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package}: not an ar archive")
  endif()
  file(SIZE "${package}" package_size)
  set(offset 8)
  while(offset LESS package_size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 member_mode)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$" OR NOT member_mode MATCHES "^[0-7]+ *$")
      message(FATAL_ERROR "${package}: a member header at byte ${offset} cannot be read")
    endif()
    if(NOT member_mode STREQUAL mode)
      math(EXPR mode_offset "${offset} + 40")
      execute_process(COMMAND dd "if=${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode"
                              "of=${package}" bs=1 seek=${mode_offset} count=8
                              conv=notrunc status=none
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${package}: the mode of a member could not be written")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode")
