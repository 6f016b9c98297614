#ifndef VELMOR_BACKENDINFO_REPORT_H
#define VELMOR_BACKENDINFO_REPORT_H

#include <vector>

#include "backendinfo/cuda_matmul.h"
#include "backendinfo/cuda_oracle.h"
#include "backendinfo/matmul_backend.h"
#include "backendinfo/metal_matmul.h"
#include "backendinfo/metal_oracle.h"
#include "json/univalue.h"

// The diagnostics report: one JSON object built from the registry's answers
// and the Metal and CUDA status records. Every function returns a new value
// and leaves its arguments unchanged. Objects list their members in a fixed
// order; integers become unsigned numbers except the two "device_index"
// members, which are signed.
// WARNING: a double that is not finite makes the JSON library throw
// std::runtime_error; the records of this build hold only zeros.

// The 14-member device object: "device_index" (signed), "supported",
// "reason", "device_name", then the ten unsigned properties in declaration
// order.
UniValue CudaDeviceToJson(const CudaDeviceInfo& device);

// An array of one `CudaDeviceToJson` object per entry, in list order; an
// empty list gives an empty array.
UniValue CudaDevicesToJson(const std::vector<CudaDeviceInfo>& devices);

// The "metal_runtime" object: "device", "buffer_pool", "dispatch",
// "kernel_profile", "profiling" and "oracle_input_generation", each printing
// its record's members except the unreported ones.
UniValue MetalRuntimeToJson(const MetalDeviceInfo& device, const MetalBufferPoolStats& buffer_pool,
                            const MetalDispatchConfig& dispatch, const MetalKernelProfile& kernels,
                            const MetalProfilingStats& profiling,
                            const MetalOracleInputStats& oracle);

// The 19-member "cuda_runtime" object: the runtime status with the first
// selected device's index (-1 when none is selected) after "reason", both
// device counts and arrays, then the five status objects. Of the inventory
// only the two lists are read.
UniValue CudaRuntimeToJson(const CudaDeviceInventory& inventory, const CudaRuntimeStatus& runtime,
                           const CudaBufferPoolStats& buffer_pool,
                           const CudaDispatchConfig& dispatch, const CudaKernelProfile& kernels,
                           const CudaProfilingStats& profiling, const CudaOracleInputStats& oracle);

// The whole report for a resolved request: "requested_input",
// "requested_known", "requested_backend", "active_backend",
// "selection_reason", "capabilities" (one object per list entry, keyed by
// backend name), then "metal_runtime" and "cuda_runtime" from the status
// getters, which it calls once each: the six Metal getters, then the seven
// CUDA getters.
UniValue BuildBackendReport(const MatMulBackendSelection& selection,
                            const std::vector<MatMulBackendCapability>& capabilities);

#endif  // VELMOR_BACKENDINFO_REPORT_H
