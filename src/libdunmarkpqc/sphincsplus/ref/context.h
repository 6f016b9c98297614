#ifndef DUNMARK_PQC_SPHINCSPLUS_REF_CONTEXT_H
#define DUNMARK_PQC_SPHINCSPLUS_REF_CONTEXT_H

#include <stdint.h>

#include "params.h"

// The context passed to every SPHINCS+ hash: the public and the secret seed.
// `fips205` is a flag byte for the signing code; no hash reads it.
typedef struct spx_ctx {
    uint8_t pub_seed[SPX_N];
    uint8_t sk_seed[SPX_N];
    uint8_t fips205;
} spx_ctx;

#endif  // DUNMARK_PQC_SPHINCSPLUS_REF_CONTEXT_H
