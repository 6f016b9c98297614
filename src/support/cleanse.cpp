#include "support/cleanse.h"

#include <cstring>

void memory_cleanse(void* ptr, std::size_t len)
{
    std::memset(ptr, 0, len);
    // An empty barrier that takes ptr as input and clobbers memory: the
    // compiler must assume the zeroed bytes are read here, so it keeps the
    // fill. It emits no instruction.
    __asm__ __volatile__("" : : "r"(ptr) : "memory");
}
