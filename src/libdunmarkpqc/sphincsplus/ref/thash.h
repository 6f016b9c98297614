#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H

#include <stdint.h>

#include "context.h"

#ifdef __cplusplus
extern "C" {
#endif

// The simple tweakable hash: `out` (16 bytes) = SHAKE256(pub_seed || addr ||
// in), over the `inblocks` blocks of 16 bytes at `in` (`in` may be null when
// `inblocks` is 0). Every count from 0 to UINT_MAX is hashed in full. `out`
// may overlap `in`: the input is read before `out` is written. `addr` is read
// only. Stack use does not grow with the count, and nothing is allocated.
void SPX_thash(unsigned char* out, const unsigned char* in, unsigned int inblocks,
               const spx_ctx* ctx, uint32_t addr[8]);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H
