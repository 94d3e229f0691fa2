# `format` rewrites every C++ file with the tree's .clang-format; the `format` test fails on a
# file that differs from it.
add_custom_target(format COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-format.sh --fix
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
if(BUILD_TESTING AND NOT ZQF_FUZZ)
  add_test(NAME format COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check-format.sh)
endif()
