# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' version, what `cmake --install` puts where, and the Debian package CPack builds.
include(GNUInstallDirs)

target_compile_definitions(zqf317 PRIVATE ZQF_VERSION="${PROJECT_VERSION}")

set(zqf_packaging ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(zqf_app_id io.github.zqf.zqf317)  # AppStream id; the desktop entry is named after it

# Debian wants manuals and the changelog compressed with gzip -9n: no name or time stamp, so the
# same bytes on every build. The programs depend on them, so building only the programs is
# enough for `cmake --install` and CPack.
find_program(ZQF_GZIP gzip REQUIRED)
set(zqf_gz_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${zqf_gz_dir})
set(zqf_gz_files)
foreach(name zqf317.1 zqfcalc.1 changelog)
  add_custom_command(OUTPUT ${zqf_gz_dir}/${name}.gz
    COMMAND ${ZQF_GZIP} -9n -c ${zqf_packaging}/${name} > ${zqf_gz_dir}/${name}.gz
    DEPENDS ${zqf_packaging}/${name} VERBATIM)
  list(APPEND zqf_gz_files ${zqf_gz_dir}/${name}.gz)
endforeach()
add_custom_target(zqf_compressed_docs ALL DEPENDS ${zqf_gz_files})
add_dependencies(zqf317 zqf_compressed_docs)
add_dependencies(zqfcalc zqf_compressed_docs)

install(TARGETS zqf317 zqfcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`--strip`, CPack) also drops the compilers' .comment notes, as Debian's do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zqf317 zqfcalc)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${zqf_packaging}/${zqf_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zqf_packaging}/zqf317.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${zqf_packaging}/${zqf_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zqf_gz_dir}/zqf317.1.gz ${zqf_gz_dir}/zqfcalc.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zqf_packaging}/zqfcalc.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zqfcalc)
# The licence is named in the machine-readable copyright file; Debian keeps its full text in
# /usr/share/common-licenses, so a second copy would be an extra licence file.
install(FILES ${zqf_packaging}/copyright ${zqf_gz_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The spellings lintian finds in the programs are explained there.
install(FILES ${zqf_packaging}/zqf317.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zqf317)

# The .deb: dpkg-shlibdeps finds the libraries the programs link (Qt, the C++ runtime); Qt's
# platform plug-ins are loaded at run time, so that package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zqf317)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design tool for the ZQF317, ZQF318 and ZQF319 switched-capacitor filter chips")
# CPack indents each line and turns the empty one into " ."; Debian wants 80 columns at most.
set(CPACK_PACKAGE_DESCRIPTION [[
Designs Butterworth and Chebyshev low-pass, high-pass, band-pass, notch and
all-pass filters for the chips, or takes Fo and Q directly, and gives each
second-order section's mode and codes as the chip's program matrix.

The codes are written into the chip over the parallel port, an open USB
programmer or Linux GPIO. zqfcalc runs the same actions from a shell.]])
set(CPACK_PACKAGE_CONTACT "zqf317 maintainers <maintainers@zqf317.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Release builds keep debug information for the developers; the package ships stripped programs.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db, bash-completion")
include(CPack)
