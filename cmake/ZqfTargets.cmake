# Warnings, floating-point rules and sanitizers, applied per target so no preset can drop them.
function(zqf_apply_flags target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    # A fused multiply-add moves codes that sit on a rounding boundary.
    -ffp-contract=off -fno-fast-math)
  if(ZQF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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

# Qt files are named *_screen.cpp, *_window.cpp, *_widget.cpp or *_qt.cpp; everything else is core.
function(zqf_collect_sources area)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${area}/*.cpp)
  list(FILTER all EXCLUDE REGEX "/main\\.cpp$")
  set(core ${all})
  set(qt ${all})
  list(FILTER core EXCLUDE REGEX "(_screen|_window|_widget|_qt)\\.cpp$")
  list(FILTER qt INCLUDE REGEX "(_screen|_window|_widget|_qt)\\.cpp$")
  file(GLOB qrc CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${area}/*.qrc)
  if(core)
    target_sources(zqf_core PRIVATE ${core})
  endif()
  if(qt OR qrc)
    target_sources(zqf_screens PRIVATE ${qt} ${qrc})
  endif()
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
