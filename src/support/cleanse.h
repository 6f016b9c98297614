#ifndef DUNMARK_SUPPORT_CLEANSE_H
#define DUNMARK_SUPPORT_CLEANSE_H

#include <cstddef>

// Sets the `len` bytes at `ptr` to zero in a way the optimiser may not drop,
// even when the buffer is never read again. The bytes must be writable; a
// `len` of 0 writes nothing and accepts any pointer, null included (the wipe
// of an empty vector). This is the one wipe for secrets in the system.
void memory_cleanse(void* ptr, std::size_t len);

#endif  // DUNMARK_SUPPORT_CLEANSE_H
