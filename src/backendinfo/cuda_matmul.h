#ifndef VELMOR_BACKENDINFO_CUDA_MATMUL_H
#define VELMOR_BACKENDINFO_CUDA_MATMUL_H

#include <cstdint>
#include <string>
#include <vector>

// The CUDA MatMul backend's interface. This build holds no CUDA support:
// nothing here touches a GPU, a driver or a runtime. Every function returns a
// freshly built record with flags false, numbers zero (the device status's
// index is -1), texts and lists empty and "disabled_by_build" in `reason`;
// unavailability is data and nothing is thrown for it. Safe to call from any
// thread; repeated calls return equal records. Only the standard allocation
// failure can propagate.

// One CUDA device. No function of this build creates one.
struct CudaDeviceInfo {
    std::int32_t device_index{0};
    bool supported{false};
    std::string reason;
    std::string device_name;
    std::uint32_t compute_capability_major{0};
    std::uint32_t compute_capability_minor{0};
    std::uint64_t global_memory_bytes{0};
    std::uint32_t multiprocessor_count{0};
    std::uint32_t clock_rate_khz{0};
    std::uint32_t memory_clock_rate_khz{0};
    std::uint32_t memory_bus_width_bits{0};
    std::uint32_t pci_domain_id{0};
    std::uint32_t pci_bus_id{0};
    std::uint32_t pci_device_id{0};

    friend bool operator==(const CudaDeviceInfo&, const CudaDeviceInfo&) = default;
};

// The devices the runtime sees and those chosen for work. Only the two lists
// reach the report.
struct CudaDeviceInventory {
    bool available{false};
    bool selection_valid{false};
    std::string reason;
    std::uint64_t aux_value{0};
    std::vector<CudaDeviceInfo> visible_devices;
    std::vector<CudaDeviceInfo> selected_devices;

    friend bool operator==(const CudaDeviceInventory&, const CudaDeviceInventory&) = default;
};

struct CudaRuntimeStatus {
    bool available{false};
    std::string reason;
    std::string device_name;
    std::uint32_t compute_capability_major{0};
    std::uint32_t compute_capability_minor{0};
    std::uint64_t global_memory_bytes{0};
    std::uint32_t multiprocessor_count{0};
    std::uint32_t driver_api_version{0};
    std::uint32_t runtime_version{0};

    friend bool operator==(const CudaRuntimeStatus&, const CudaRuntimeStatus&) = default;
};

struct CudaBufferPoolStats {
    bool available{false};
    bool initialized{false};
    std::uint64_t allocation_events{0};
    std::uint64_t reuse_events{0};
    std::uint64_t wait_events{0};
    std::uint64_t completed_submissions{0};
    std::uint64_t device_capacity_bytes{0};
    std::uint64_t active_device_capacity_bytes{0};
    std::uint64_t max_slot_device_capacity_bytes{0};
    std::uint32_t slot_count{0};
    std::uint32_t active_slots{0};
    std::uint32_t high_water_slots{0};
    std::uint32_t slots_with_device_buffers{0};
    std::uint32_t inflight_submissions{0};
    std::uint32_t peak_inflight_submissions{0};
    std::uint32_t n{0};
    std::uint32_t b{0};
    std::uint32_t r{0};
    std::string reason;

    friend bool operator==(const CudaBufferPoolStats&, const CudaBufferPoolStats&) = default;
};

struct CudaDispatchConfig {
    bool available{false};
    std::uint32_t build_perturbed_threads{0};
    std::uint32_t gemm_tile_dim{0};
    std::uint32_t gemm_threads{0};
    std::uint32_t tile_hash_threads{0};
    std::uint32_t max_supported_block_size{0};
    bool nonblocking_streams{false};
    std::string reason;

    friend bool operator==(const CudaDispatchConfig&, const CudaDispatchConfig&) = default;
};

struct CudaKernelProfile {
    bool available{false};
    bool low_rank_perturbation_kernel{false};
    bool tiled_product_digest_v4{false};
    bool pinned_host_staging{false};
    bool base_matrix_cache{false};
    bool shared_buffer_pool{false};
    bool nonblocking_streams{false};
    bool device_prepared_inputs_supported{false};
    bool device_prepared_inputs_default{false};
    bool device_prepared_inputs_enabled{false};
    std::string execution_model;
    std::string staging_strategy;
    std::string device_prepared_inputs_policy;
    std::string reason;

    friend bool operator==(const CudaKernelProfile&, const CudaKernelProfile&) = default;
};

// Durations: `_us` microseconds, `_ms` milliseconds.
struct CudaProfilingStats {
    bool available{false};
    std::uint64_t samples{0};
    std::uint32_t last_n{0};
    std::uint32_t last_b{0};
    std::uint32_t last_r{0};
    std::uint32_t last_batch_size{0};
    double last_host_stage_us{0.0};
    double last_submit_h2d_us{0.0};
    double last_submit_d2d_us{0.0};
    double last_stream_wait_event_us{0.0};
    double last_launch_build_perturbed_us{0.0};
    double last_launch_finalize_us{0.0};
    double last_submit_d2h_us{0.0};
    double last_stream_sync_us{0.0};
    double last_total_wall_ms{0.0};
    bool last_used_low_rank_path{false};
    bool last_used_device_prepared_inputs{false};
    bool last_used_pinned_host_staging{false};
    bool last_base_matrix_cache_hit{false};
    double last_gpu_build_us{0.0};
    double last_gpu_gemm_us{0.0};
    double last_gpu_tile_hash_us{0.0};
    double last_gpu_copy_us{0.0};
    std::string last_mode;
    std::string reason;

    friend bool operator==(const CudaProfilingStats&, const CudaProfilingStats&) = default;
};

// The result of every MatMul operation.
struct CudaMatMulResult {
    bool available{false};
    bool used_gpu{false};
    std::uint32_t batch_count{0};
    std::vector<std::uint32_t> product;
    std::vector<std::uint8_t> digests;
    std::string reason;

    friend bool operator==(const CudaMatMulResult&, const CudaMatMulResult&) = default;
};

// One device's state; `device_index` is -1 when no device is in use.
struct CudaDeviceStatus {
    bool available{false};
    bool selected{false};
    std::string reason;
    std::int32_t device_index{-1};
    std::string device_name;
    std::uint32_t compute_capability_major{0};
    std::uint32_t compute_capability_minor{0};
    std::uint64_t global_memory_bytes{0};
    std::uint32_t multiprocessor_count{0};
    std::uint32_t clock_rate_khz{0};
    std::uint32_t memory_clock_rate_khz{0};
    std::uint32_t memory_bus_width_bits{0};
    std::uint32_t pci_domain_id{0};
    std::uint32_t pci_bus_id{0};
    std::uint32_t pci_device_id{0};

    friend bool operator==(const CudaDeviceStatus&, const CudaDeviceStatus&) = default;
};

// --- Getters: each returns the defaults with `reason` "disabled_by_build".

CudaDeviceInventory GetCudaDeviceInventory();
CudaRuntimeStatus GetCudaRuntimeStatus();
CudaBufferPoolStats GetCudaBufferPoolStats();
CudaDispatchConfig GetCudaDispatchConfig();
CudaKernelProfile GetCudaKernelProfile();
CudaProfilingStats GetCudaProfilingStats();

// --- The rest of the interface.

// Drops the selection: `selection_valid` false, `reason`
// "disabled_by_build", `selected_devices` emptied. `available`, `aux_value`
// and `visible_devices` are left as they are.
void ClearCudaDeviceSelection(CudaDeviceInventory& inventory);

// The MatMul operations. Each returns the defaults with `reason`
// "disabled_by_build".
CudaMatMulResult RunCudaMatMul();
CudaMatMulResult RunCudaMatMulBatch();
CudaMatMulResult RunCudaMatMulDigest();
CudaMatMulResult RunCudaMatMulDigestBatch();
CudaMatMulResult RunCudaLowRankMatMul();
CudaMatMulResult RunCudaLowRankMatMulBatch();
CudaMatMulResult RunCudaVariableBaseMatMul();
CudaMatMulResult RunCudaVariableBaseMatMulBatch();
CudaMatMulResult RunCudaMatMulWithPreparedInputs();
CudaMatMulResult RunCudaMatMulArrays();

// The defaults with `device_index` -1 and `reason` "disabled_by_build".
CudaDeviceStatus GetCudaDeviceStatus();

#endif  // VELMOR_BACKENDINFO_CUDA_MATMUL_H
