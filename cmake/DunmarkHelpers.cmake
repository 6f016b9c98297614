# Small helpers shared by every area of the build.

include_guard(GLOBAL)

# dunmark_existing(<out-var> <files>...)
# Keeps the listed files (relative to the current source dir) that exist, so an
# area can name all of its modules while they are being written.
function(dunmark_existing out)
  set(kept)
  foreach(f IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
      list(APPEND kept "${f}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Compile warnings, per target rather than global.
function(dunmark_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# dunmark_library_flags(<target> CONSENSUS|PQC|PLAIN)
# The build properties of each deliverable:
#   CONSENSUS: PIC, hidden visibility, assertions always on, stack protector in
#              every function, stack-clash protection, branch protection.
#   PQC:       PIC, -O3, default visibility, none of those protections.
#   PLAIN:     warnings only (the JSON library, the platform layer).
# Every library reports source files relative to src/ in assertion messages.
function(dunmark_library_flags target kind)
  dunmark_warnings(${target})
  target_compile_options(${target} PRIVATE
    "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/src/=")
  if(kind STREQUAL "CONSENSUS")
    set_target_properties(${target} PROPERTIES
      POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden
      C_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE
      -UNDEBUG -fstack-protector-all -fstack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
      target_compile_options(${target} PRIVATE -mbranch-protection=standard)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
      target_compile_options(${target} PRIVATE -fcf-protection=full)
    endif()
  elseif(kind STREQUAL "PQC")
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE
      -O3 -fno-stack-protector -fno-stack-clash-protection)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
      target_compile_options(${target} PRIVATE -mbranch-protection=none)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
      target_compile_options(${target} PRIVATE -fcf-protection=none)
    endif()
  elseif(NOT kind STREQUAL "PLAIN")
    message(FATAL_ERROR "dunmark_library_flags: unknown kind ${kind}")
  endif()
endfunction()

# add_module_test(<name> SOURCES <files>... [LIBS <targets>...])
# One GoogleTest executable per area; each test case becomes a ctest test.
# Under the cross build ctest starts it through the emulator.
function(add_module_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING OR NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  dunmark_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 600)
endfunction()

# dunmark_static_library(<name> <kind> <include-dir> <sources>...)
# A static library with the flags of its kind. While an area has no source
# yet it stands as an interface target, so that everything else still builds.
function(dunmark_static_library name kind incdir)
  if(NOT ARGN)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${incdir}>)
    return()
  endif()
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${incdir}>)
  dunmark_library_flags(${name} ${kind})
endfunction()
