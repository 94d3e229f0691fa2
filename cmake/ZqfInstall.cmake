# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' version, what `cmake --install` puts where, and the Debian package CPack builds.
include(GNUInstallDirs)

target_compile_definitions(zqf317 PRIVATE ZQF_VERSION="${PROJECT_VERSION}")

set(zqf_packaging ${CMAKE_CURRENT_LIST_DIR}/../packaging)
install(TARGETS zqf317 zqfcalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${zqf_packaging}/zqf317.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zqf_packaging}/zqf317.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${zqf_packaging}/zqf317.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zqf_packaging}/zqf317.1 ${zqf_packaging}/zqfcalc.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zqf_packaging}/zqfcalc.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zqfcalc)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: dpkg-shlibdeps finds the libraries the programs link (Qt, the C++ runtime); Qt's
# platform plug-ins are loaded at run time, so that package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zqf317)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design tool for the ZQF317, ZQF318 and ZQF319 switched-capacitor filter chips")
set(CPACK_PACKAGE_DESCRIPTION
    "Designs Butterworth and Chebyshev filters for the chips, shows each section's mode and \
codes as the chip's program matrix, and writes them into the chip over the parallel port. \
zqfcalc runs the same actions from a shell.")
set(CPACK_PACKAGE_CONTACT "zqf317 maintainers <maintainers@zqf317.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db, bash-completion")
include(CPack)
