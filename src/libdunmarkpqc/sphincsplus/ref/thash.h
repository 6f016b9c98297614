#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H

#include <stdint.h>

#include "context.h"

#ifdef __cplusplus
extern "C" {
#endif

// The simple tweakable hash: `out` (16 bytes) = SHAKE256(pub_seed || addr ||
// in), over the `inblocks` blocks of 16 bytes at `in`. `out` may overlap `in`.
// `addr` is read only. The input is copied to the stack: (inblocks + 3) * 16
// bytes of it.
void SPX_thash(unsigned char* out, const unsigned char* in, unsigned int inblocks,
               const spx_ctx* ctx, uint32_t addr[8]);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_THASH_H
