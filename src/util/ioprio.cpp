/*
 * Wraps the kernel's ioprio system calls for the calling process and returns their results
 * unchanged; ioprio_set_idle only supplies one fixed value.
 */
#include "util/ioprio.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Target kind "one process"; with identifier 0 the kernel means the caller.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioClassIdle = 3;
constexpr int kIoprioClassShift = 13;
// (3 << 13) | 7 = 0x6007: the idle class, at level 7.
constexpr int kIoprioIdle = (kIoprioClassIdle << kIoprioClassShift) | 7;
}  // namespace

#if defined(__aarch64__)
static_assert(SYS_ioprio_get == 31 && SYS_ioprio_set == 30);
#endif

int ioprio_get() { return static_cast<int>(syscall(SYS_ioprio_get, kIoprioWhoProcess, 0)); }

int ioprio_set(const int ioprio)
{
    return static_cast<int>(syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, ioprio));
}

int ioprio_set_idle() { return ioprio_set(kIoprioIdle); }
