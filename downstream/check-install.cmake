# Installs a build as a packager does and builds against it as a consumer
# does. The install is staged with DESTDIR for a prefix that does not exist on
# this machine; it fails if anything lands outside the staged prefix, if the
# files below the prefix are not exactly those of install-manifest.txt (kept
# beside this script, written by hand: a file extra or missing is named), or
# if the package names an include folder other than one inside itself. The
# staged prefix is then moved elsewhere and the downstream project is built
# against the moved copy with the same compilers (and toolchain file, for a
# cross build), configured as the README tells a consumer, and the consumer
# is run, through the emulator where there is one. Nothing needs root, and
# nothing outside WORK_DIR is written, so a fault cannot hide behind a folder
# that an earlier install left on the machine.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#         -DPACKAGE_DIR=<package folder below the prefix, e.g. lib/cmake/dunmark>
#         -DBINDIR=<bin> -DLIBDIR=<lib> -DINCLUDEDIR=<include>
#         -DCONFIG=<build type, lower case>
#         [-DTOOLCHAIN_FILE=<file>] [-DEMULATOR=<command;args>]
#         -P check-install.cmake

foreach(var BUILD_DIR WORK_DIR GENERATOR PACKAGE_DIR BINDIR LIBDIR INCLUDEDIR CONFIG)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check-install: ${var} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "check-install: failed (${status}): ${line}")
  endif()
endfunction()

function(fail_if_any what)
  if(ARGN)
    list(JOIN ARGN "\n  " lines)
    message(FATAL_ERROR "check-install: ${what}:\n  ${lines}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
# The prefix the package is built for; only its staged copy is ever written.
set(prefix "${WORK_DIR}/prefix")
set(stage "${WORK_DIR}/stage")
set(staged_prefix "${stage}${prefix}")
run(${CMAKE_COMMAND} -E env "DESTDIR=${stage}"
    ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

if(EXISTS "${prefix}")
  message(FATAL_ERROR "check-install: the install wrote to ${prefix} itself, not below DESTDIR")
endif()

# Every entry of the stage is the staged prefix, a folder on the way to it,
# or lies below it.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${stage}/*")
set(outside)
foreach(path IN LISTS staged)
  cmake_path(IS_PREFIX staged_prefix "${path}" below)
  cmake_path(IS_PREFIX path "${staged_prefix}" on_the_way)
  if(NOT below AND NOT on_the_way)
    list(APPEND outside "${path}")
  endif()
endforeach()
fail_if_any("installed outside the staged prefix ${staged_prefix}" ${outside})

# Exactly the files of the manifest, the folder placeholders filled in.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/install-manifest.txt" manifest REGEX "^[^#]")
list(TRANSFORM manifest REPLACE "<bindir>" "${BINDIR}")
list(TRANSFORM manifest REPLACE "<libdir>" "${LIBDIR}")
list(TRANSFORM manifest REPLACE "<includedir>" "${INCLUDEDIR}")
list(TRANSFORM manifest REPLACE "<config>" "${CONFIG}")
file(GLOB_RECURSE installed RELATIVE "${staged_prefix}" "${staged_prefix}/*")
set(missing ${manifest})
list(REMOVE_ITEM missing ${installed})
fail_if_any("files of install-manifest.txt not installed below ${staged_prefix}" ${missing})
set(extra ${installed})
list(REMOVE_ITEM extra ${manifest})
fail_if_any("files installed below ${staged_prefix} that install-manifest.txt does not list"
            ${extra})

# The exported include folders lie inside the package, wherever it is moved.
file(GLOB exports "${staged_prefix}/${PACKAGE_DIR}/*.cmake")
set(absolute)
foreach(export IN LISTS exports)
  file(STRINGS "${export}" lines REGEX "INTERFACE_INCLUDE_DIRECTORIES")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "INTERFACE_INCLUDE_DIRECTORIES \"\\\${_IMPORT_PREFIX}/include/dunmark\"$")
      list(APPEND absolute "${export}: ${line}")
    endif()
  endforeach()
endforeach()
if(NOT exports)
  message(FATAL_ERROR "check-install: no package files in ${staged_prefix}/${PACKAGE_DIR}")
endif()
fail_if_any("include folders outside the package" ${absolute})

# The package, moved: neither the prefix it was built for nor the stage exists.
set(moved "${WORK_DIR}/moved")
file(RENAME "${staged_prefix}" "${moved}")
file(REMOVE_RECURSE "${stage}")

# Configured as the README tells a consumer; a cross build adds one line.
set(configure ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${moved}")
if(TOOLCHAIN_FILE)
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}"
       "-Ddunmark_DIR=${moved}/${PACKAGE_DIR}")
endif()
run(${configure})
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run(${EMULATOR} "${WORK_DIR}/build/consumer")
