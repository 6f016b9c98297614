# Small helpers shared by every area of the build.

include_guard(GLOBAL)

# The install folders below the prefix (CMAKE_INSTALL_INCLUDEDIR, ..._LIBDIR)
# are defined here, where the helpers use them, whatever the including file
# has included before.
include(GNUInstallDirs)

# The warning table for the project's own targets (never for GoogleTest or
# other outside code): set per target, not globally. DUNMARK_WERROR makes
# them errors, as CI builds do.
set(DUNMARK_WARNINGS
  -Wall
  -Wextra
  -Wvla                  # no stack array sized at run time
  -Wshadow               # no name hiding another in an enclosing scope
  -Wcast-qual            # no cast that drops const or volatile
  -Wmissing-declarations # a global function is declared in a header first
)

function(dunmark_warnings target)
  target_compile_options(${target} PRIVATE ${DUNMARK_WARNINGS})
  if(DUNMARK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
# One GoogleTest executable per area, linked with the shared test support
# (dunmark_test_support); each test case becomes a ctest test. Under the cross
# build ctest starts it through the emulator. DUNMARK_SRC_DIR is the absolute
# path of src/, the include root, so that data paths read like include paths:
# DUNMARK_SRC_DIR "/crypto/testdata/hkdf_rfc5869.txt".
function(add_module_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING OR NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  dunmark_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} dunmark_test_support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE "DUNMARK_SRC_DIR=\"${PROJECT_SOURCE_DIR}/src\"")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 600)
endfunction()

# Installed headers keep their paths below src/, under one include root.
set(DUNMARK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/dunmark)

# dunmark_static_library(<name> <kind> <include-dir> <sources>...)
# A static library with the flags of its kind (see dunmark_library_flags).
function(dunmark_static_library name kind incdir)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${incdir}>
    $<INSTALL_INTERFACE:${DUNMARK_INSTALL_INCLUDEDIR}>)
  # The C++ headers use C++20 (three-way comparison, remove_cvref_t): users
  # compile with it too.
  target_compile_features(${name} PUBLIC cxx_std_20)
  dunmark_library_flags(${name} ${kind})
endfunction()

# dunmark_install_archive(<target> <export-name> HEADERS <paths>...
#                         [INTERNAL <headers>...])
# Installs the archive into the package's export set as dunmark::<export-name>,
# with the given headers: folders or single files relative to src/, a
# folder's headers taken from every level below it but its test data. The
# INTERNAL headers (relative to src/) serve the archive's own sources only and
# are not installed; no installed header may include them.
function(dunmark_install_archive target export_name)
  cmake_parse_arguments(I "" "" "HEADERS;INTERNAL" ${ARGN})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  install(TARGETS ${target} EXPORT dunmarkTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(src "${PROJECT_SOURCE_DIR}/src")
  set(headers)
  foreach(path IN LISTS I_HEADERS)
    if(IS_DIRECTORY "${src}/${path}")
      file(GLOB_RECURSE found RELATIVE "${src}" CONFIGURE_DEPENDS "${src}/${path}/*.h")
      list(FILTER found EXCLUDE REGEX "(^|/)testdata/")
      list(APPEND headers ${found})
    elseif(EXISTS "${src}/${path}")
      list(APPEND headers "${path}")
    else()
      message(FATAL_ERROR "dunmark_install_archive: no header or folder src/${path}")
    endif()
  endforeach()
  foreach(internal IN LISTS I_INTERNAL)
    if(NOT internal IN_LIST headers)
      message(FATAL_ERROR "dunmark_install_archive: src/${internal} is not among the headers")
    endif()
    list(REMOVE_ITEM headers "${internal}")
  endforeach()
  foreach(header IN LISTS headers)
    get_filename_component(dir "${header}" DIRECTORY)
    install(FILES "${src}/${header}" DESTINATION ${DUNMARK_INSTALL_INCLUDEDIR}/${dir})
  endforeach()
endfunction()

# dunmark_archive(<target> CONSENSUS|PQC EXPORT <name> MODULES <modules>...
#                 HEADERS <paths>... [INTERNAL <headers>...]
#                 [TEST_SOURCES <files>...])
# Declares one of the two archives, with everything each of them gets:
#  - a static library of exactly its modules (<module>.cpp, relative to the
#    current source folder), with the flags of its kind, linked with the
#    platform layer that provides the hashers and other outside functions;
#  - its installation as dunmark::<name> with its headers (see
#    dunmark_install_archive);
#  - one test executable <name>_test of the modules' <module>_test.cpp and
#    any further TEST_SOURCES;
#  - a ctest test <target>_archive (scripts/check-archive.py) that checks the
#    archive holds exactly one object per module, the visibility of its
#    functions, its stack and branch protection, and that no object names
#    the source tree. Sanitizers record their own absolute source locations
#    in the objects, so that last check applies to unsanitized builds.
function(dunmark_archive target kind)
  cmake_parse_arguments(A "" "EXPORT" "MODULES;HEADERS;INTERNAL;TEST_SOURCES" ${ARGN})
  if(NOT kind MATCHES "^(CONSENSUS|PQC)$")
    message(FATAL_ERROR "dunmark_archive: ${target} is CONSENSUS or PQC, not ${kind}")
  endif()
  list(TRANSFORM A_MODULES APPEND ".cpp" OUTPUT_VARIABLE sources)
  list(TRANSFORM A_MODULES APPEND "_test.cpp" OUTPUT_VARIABLE tests)

  dunmark_static_library(${target} ${kind} ${PROJECT_SOURCE_DIR}/src ${sources})
  target_link_libraries(${target} PUBLIC dunmark_platform)
  dunmark_install_archive(${target} ${A_EXPORT} HEADERS ${A_HEADERS} INTERNAL ${A_INTERNAL})
  add_module_test(${A_EXPORT}_test SOURCES ${A_TEST_SOURCES} ${tests}
    LIBS ${target} dunmark_platform)

  if(NOT BUILD_TESTING)
    return()
  endif()
  set(members)
  foreach(m IN LISTS A_MODULES)
    get_filename_component(name "${m}" NAME)
    list(APPEND members "${name}.cpp${CMAKE_CXX_OUTPUT_EXTENSION}")
  endforeach()
  set(source_dir_check --source-dir ${PROJECT_SOURCE_DIR})
  if(DUNMARK_SANITIZE)
    set(source_dir_check)
  endif()
  string(TOLOWER ${kind} mode)
  add_test(NAME ${target}_archive
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-archive.py
      --mode ${mode} --archive $<TARGET_FILE:${target}>
      --nm ${CMAKE_NM} --readelf ${CMAKE_READELF} --members ${members} ${source_dir_check})
endfunction()
