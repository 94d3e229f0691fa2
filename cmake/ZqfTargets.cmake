# Release configurations are hardened as Debian's packages are. _FORTIFY_SOURCE checks nothing
# without the optimiser (glibc warns, and -Werror stops the build), so it is left out of one whose
# last -O is -O0 or that has none.
set(ZQF_FORTIFIED_CONFIGS)
foreach(config Release RelWithDebInfo)
  string(TOUPPER ${config} upper)
  string(REGEX MATCHALL "(^| )-O[^ ]*" levels "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
  list(POP_BACK levels level)
  string(STRIP "${level}" level)
  if(level AND NOT level STREQUAL "-O0")
    list(APPEND ZQF_FORTIFIED_CONFIGS ${config})
  endif()
endforeach()
list(JOIN ZQF_FORTIFIED_CONFIGS "," zqf_fortified)

# Warnings, floating-point rules, sanitizers and hardening, applied per target so no preset can
# drop them.
function(zqf_apply_flags target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    # A fused multiply-add moves codes that sit on a rounding boundary.
    -ffp-contract=off -fno-fast-math)
  if(ZQF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(NOT ZQF_FUZZ AND NOT ZQF_SANITIZE)
    # Checked string and memory calls; a relocation table bound at start and then read-only.
    if(ZQF_FORTIFIED_CONFIGS)
      target_compile_options(${target} PRIVATE
        "$<$<CONFIG:${zqf_fortified}>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    target_link_options(${target} PRIVATE
      "$<$<CONFIG:Release,RelWithDebInfo>:LINKER:-z,relro,-z,now>")
  endif()
  if(ZQF_FUZZ)
    # Coverage for libFuzzer in everything the targets link.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(ZQF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# An area of the Qt-free library: every source of src/<area>/.
function(zqf_collect_core area)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${area}/*.cpp)
  target_sources(zqf_core PRIVATE ${sources})
endfunction()

# The windows: every source and resource under src/gui/ but the program's main.
function(zqf_collect_screens)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/gui/*.cpp
       ${CMAKE_SOURCE_DIR}/src/gui/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/gui/app/main\\.cpp$")
  target_sources(zqf_screens PRIVATE ${sources})
endfunction()

# zqf_add_test(name SOURCES ... LIBS ... [QT]): one test executable under CTest.
function(zqf_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  zqf_apply_flags(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # Qt's own libraries keep caches alive to exit; leak reports there are not ours.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0")
  else()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LC_ALL=C")
  endif()
endfunction()

# Precompiled Qt headers, made once per group of targets that share flags and reused by the rest
# of the group: parsing Qt took about half of each window's and Qt test's compile time. (CLI11,
# nlohmann-json and GoogleTest files spend their time generating code, where a header does not
# help.)
set(ZQF_STD_HEADERS <algorithm> <array> <functional> <map> <memory> <optional> <string>
                    <string_view> <variant> <vector>)
# The first target of a group (named by its first header) makes the header; the rest reuse it.
function(zqf_share_pch target first_header)
  if(ZQF_FUZZ)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "zqf_pch_owner_${first_header}" key)
  get_property(owner GLOBAL PROPERTY ${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${first_header} ${ARGN} ${ZQF_STD_HEADERS})
    set_property(GLOBAL PROPERTY ${key} ${target})
  endif()
endfunction()
