# Run by cpack on the staged package tree (CPACK_TEMPORARY_DIRECTORY) before it is packed:
# the site's settings file as /etc/torvex/torvex.conf (a conffile: see conffiles), the
# lintian overrides, the program files stripped as Debian's tools strip them (symbols,
# and the compiler's .comment and .note sections), and every folder and file given the
# modes Debian's tools give them, whatever the packager's umask.
# (file(INSTALL) would put the files under DESTDIR, which cpack sets to this tree.)
set(root "${CPACK_TEMPORARY_DIRECTORY}")
foreach(file "${CPACK_TORVEX_SETTINGS_FILE}|etc/torvex/torvex.conf"
             "${CPACK_TORVEX_LINTIAN_OVERRIDES}|usr/share/lintian/overrides/torvex")
  string(REPLACE "|" ";" file "${file}")
  list(GET file 0 source)
  list(GET file 1 target)
  get_filename_component(folder "${root}/${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${source}" "${root}/${target}")
  file(CHMOD "${root}/${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(GLOB programs LIST_DIRECTORIES false "${root}/${CPACK_TORVEX_PROGRAM_DIR}/*")
foreach(program ${programs})
  if(NOT IS_SYMLINK "${program}" AND NOT program MATCHES "/DRIVE\\.TXC$")
    execute_process(COMMAND "${CPACK_TORVEX_STRIP}" --remove-section=.comment
                            --remove-section=.note "${program}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "strip ${program} failed")
    endif()
  endif()
endforeach()
# Folders and programs 0755, other files 0644 (links have no mode of their own): a umask
# of 077 would otherwise ship folders no user can enter, one of 002 folders the group may
# write.
foreach(kind "-type;d;-exec;chmod;0755" "-type;f;-perm;/111;-exec;chmod;0755"
             "-type;f;!;-perm;/111;-exec;chmod;0644")
  execute_process(COMMAND find "${root}" ${kind} "{}" "+" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the modes of the package's files could not be set")
  endif()
endforeach()
