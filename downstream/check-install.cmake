# Installs a build into a temporary prefix, builds the downstream project
# against it with the same compilers (and toolchain file, for a cross build)
# and runs the consumer, through the emulator where there is one.
#
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DGENERATOR=<generator>
#         [-DTOOLCHAIN_FILE=<file>] [-DEMULATOR=<command;args>]
#         -P check-install.cmake

foreach(var BUILD_DIR WORK_DIR GENERATOR)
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

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

set(configure ${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}" -B "${WORK_DIR}/build"
    -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${prefix}")
if(TOOLCHAIN_FILE)
  # A cross toolchain searches packages below its target root only; the
  # package's own folder is named outright.
  list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}"
       "-Ddunmark_DIR=${prefix}/lib/cmake/dunmark")
endif()
run(${configure})
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run(${EMULATOR} "${WORK_DIR}/build/consumer")
