#ifndef DUNMARK_UTIL_IOPRIO_H
#define DUNMARK_UTIL_IOPRIO_H

// Linux I/O scheduling priority of the calling process. A priority value is
// (class << 13) | level, in the kernel's encoding; class 3 is the idle class.
// Each function makes one system call and returns its result unchanged: on
// failure -1, with the kernel's reason in errno. Nothing is validated,
// retried or logged.

// The caller's current priority value, or -1.
int ioprio_get();

// Sets the caller's priority to `ioprio`. Returns 0, or -1 with the priority
// left as it was.
int ioprio_set(const int ioprio);

// Puts the caller into the idle class (value 0x6007: class 3, level 7), so
// that its I/O yields to every other program's. Returns as ioprio_set.
int ioprio_set_idle();

#endif  // DUNMARK_UTIL_IOPRIO_H
