#include "support/cleanse.h"

#include <cstring>

void memory_cleanse(void* ptr, std::size_t len)
{
    // memset's pointer must not be null even for a length of 0, and the
    // natural call that wipes an empty vector, (v.data(), v.size()), passes
    // null. There is nothing to wipe then.
    if (len == 0) return;
    std::memset(ptr, 0, len);
    // An empty barrier that takes ptr as input and clobbers memory: the
    // compiler must assume the zeroed bytes are read here, so it keeps the
    // fill. It emits no instruction.
    __asm__ __volatile__("" : : "r"(ptr) : "memory");
}
