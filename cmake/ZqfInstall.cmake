# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' version, what `cmake --install` puts where, and the Debian package CPack builds.
include(GNUInstallDirs)

target_compile_definitions(zqf317 PRIVATE ZQF_VERSION="${PROJECT_VERSION}")
