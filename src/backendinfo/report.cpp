/*
 * Builds the backend report as a tree of UniValue objects. BuildBackendReport writes the selection
 * first, then one availability object per listed backend. It then calls every Metal getter and
 * every CUDA getter and hands those records to MetalRuntimeToJson and CudaRuntimeToJson, which
 * nest one object per record under fixed keys. Each per-record helper maps one record to one
 * object in a fixed key order; for some records that order differs from declaration order, and
 * some members are left out. The helpers read only their arguments, so the getters are the only
 * state outside the caller's arguments that the report depends on.
 */
#include "backendinfo/report.h"

#include <cstdint>
#include <string>
#include <utility>

// Every object is built the same way: an empty Object, then one SetMember per
// key in print order, each key and value a temporary that is moved in. Nested
// objects are complete before they are moved into their parent, so no subtree
// is ever copied. Integers go through the typed constructors: unsigned ones
// become AssignUnsigned texts, the signed device index an AssignSigned text.

namespace {

// Prints every member of MetalDeviceInfo, in declaration order.
UniValue MetalDeviceToJson(const MetalDeviceInfo& info)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(info.available));
    obj.SetMember("device_name", UniValue(info.device_name));
    obj.SetMember("gpu_core_count", UniValue(info.gpu_core_count));
    obj.SetMember("gpu_core_count_source", UniValue(info.gpu_core_count_source));
    obj.SetMember("reason", UniValue(info.reason));
    return obj;
}

// Prints twelve of the fifteen members: completed_submissions, inflight_submissions and
// peak_inflight_submissions stay in the record but never reach the report.
UniValue MetalBufferPoolToJson(const MetalBufferPoolStats& pool)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(pool.available));
    obj.SetMember("initialized", UniValue(pool.initialized));
    obj.SetMember("allocation_events", UniValue(pool.allocation_events));
    obj.SetMember("reuse_events", UniValue(pool.reuse_events));
    obj.SetMember("wait_events", UniValue(pool.wait_events));
    obj.SetMember("slot_count", UniValue(pool.slot_count));
    obj.SetMember("active_slots", UniValue(pool.active_slots));
    obj.SetMember("high_water_slots", UniValue(pool.high_water_slots));
    obj.SetMember("n", UniValue(pool.n));
    obj.SetMember("b", UniValue(pool.b));
    obj.SetMember("r", UniValue(pool.r));
    obj.SetMember("reason", UniValue(pool.reason));
    return obj;
}

// Prints all five members in declaration order. Only available, build_perturbed_threads and reason
// share their keys with the CUDA dispatch object, so the parent key is what tells the two apart.
UniValue MetalDispatchToJson(const MetalDispatchConfig& dispatch)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(dispatch.available));
    obj.SetMember("build_perturbed_threads", UniValue(dispatch.build_perturbed_threads));
    obj.SetMember("build_prefix_threads", UniValue(dispatch.build_prefix_threads));
    obj.SetMember("compress_prefix_threads", UniValue(dispatch.compress_prefix_threads));
    obj.SetMember("reason", UniValue(dispatch.reason));
    return obj;
}

// Prints all sixteen members, but not in declaration order. Adding a member to the struct means
// choosing its place in this list by hand, and a member left off this list simply does not appear
// in the report.
UniValue MetalKernelProfileToJson(const MetalKernelProfile& kernels)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(kernels.available));
    obj.SetMember("tiled_build_prefix", UniValue(kernels.tiled_build_prefix));
    obj.SetMember("fused_prefix_compress", UniValue(kernels.fused_prefix_compress));
    obj.SetMember("gpu_transcript_hash", UniValue(kernels.gpu_transcript_hash));
    obj.SetMember("function_constant_specialization",
                  UniValue(kernels.function_constant_specialization));
    // Printed next to the specialisation flag it belongs to, ahead of the
    // three flags declared before it.
    obj.SetMember("specialized_shape_count", UniValue(kernels.specialized_shape_count));
    obj.SetMember("cooperative_tensor_prepared", UniValue(kernels.cooperative_tensor_prepared));
    obj.SetMember("cooperative_tensor_active", UniValue(kernels.cooperative_tensor_active));
    obj.SetMember("uses_prefix_buffer", UniValue(kernels.uses_prefix_buffer));
    obj.SetMember("build_prefix_threadgroup_width",
                  UniValue(kernels.build_prefix_threadgroup_width));
    obj.SetMember("build_prefix_threadgroup_height",
                  UniValue(kernels.build_prefix_threadgroup_height));
    obj.SetMember("fused_prefix_threadgroup_threads",
                  UniValue(kernels.fused_prefix_threadgroup_threads));
    obj.SetMember("specialization_reason", UniValue(kernels.specialization_reason));
    obj.SetMember("cooperative_tensor_reason", UniValue(kernels.cooperative_tensor_reason));
    obj.SetMember("library_source", UniValue(kernels.library_source));
    obj.SetMember("reason", UniValue(kernels.reason));
    return obj;
}

// Prints ten of the twelve members: last_unreported_metric and last_unreported_flag are skipped.
// Each duration key keeps its _us or _ms suffix, so the report itself says which unit a value
// uses.
UniValue MetalProfilingToJson(const MetalProfilingStats& profiling)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(profiling.available));
    obj.SetMember("capture_supported", UniValue(profiling.capture_supported));
    obj.SetMember("samples", UniValue(profiling.samples));
    obj.SetMember("last_encode_build_perturbed_us",
                  UniValue(profiling.last_encode_build_perturbed_us));
    obj.SetMember("last_encode_fused_prefix_compress_us",
                  UniValue(profiling.last_encode_fused_prefix_compress_us));
    obj.SetMember("last_encode_transcript_sha256_us",
                  UniValue(profiling.last_encode_transcript_sha256_us));
    obj.SetMember("last_submit_wait_us", UniValue(profiling.last_submit_wait_us));
    obj.SetMember("last_gpu_execution_ms", UniValue(profiling.last_gpu_execution_ms));
    // Printed after the durations, although it is declared after last_unreported_metric, which is
    // skipped.
    obj.SetMember("last_zero_copy_inputs", UniValue(profiling.last_zero_copy_inputs));
    obj.SetMember("reason", UniValue(profiling.reason));
    return obj;
}

// Prints all eleven members in declaration order. In this build library_source prints as
// "unavailable", not as the empty text the kernel profile shows.
UniValue MetalOracleInputToJson(const MetalOracleInputStats& oracle)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(oracle.available));
    obj.SetMember("pool_initialized", UniValue(oracle.pool_initialized));
    obj.SetMember("samples", UniValue(oracle.samples));
    obj.SetMember("allocation_events", UniValue(oracle.allocation_events));
    obj.SetMember("reuse_events", UniValue(oracle.reuse_events));
    obj.SetMember("last_encode_noise_us", UniValue(oracle.last_encode_noise_us));
    obj.SetMember("last_encode_compress_us", UniValue(oracle.last_encode_compress_us));
    obj.SetMember("last_submit_wait_us", UniValue(oracle.last_submit_wait_us));
    obj.SetMember("last_gpu_generation_ms", UniValue(oracle.last_gpu_generation_ms));
    obj.SetMember("library_source", UniValue(oracle.library_source));
    obj.SetMember("reason", UniValue(oracle.reason));
    return obj;
}

// Unlike the Metal pool object, this one prints completed_submissions and both in-flight counters.
// It also adds three byte capacities and slots_with_device_buffers. completed_submissions sits
// right after wait_events, and the in-flight counters sit just before n, b and r.
UniValue CudaBufferPoolToJson(const CudaBufferPoolStats& pool)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(pool.available));
    obj.SetMember("initialized", UniValue(pool.initialized));
    obj.SetMember("allocation_events", UniValue(pool.allocation_events));
    obj.SetMember("reuse_events", UniValue(pool.reuse_events));
    obj.SetMember("wait_events", UniValue(pool.wait_events));
    obj.SetMember("completed_submissions", UniValue(pool.completed_submissions));
    obj.SetMember("device_capacity_bytes", UniValue(pool.device_capacity_bytes));
    obj.SetMember("active_device_capacity_bytes", UniValue(pool.active_device_capacity_bytes));
    obj.SetMember("max_slot_device_capacity_bytes", UniValue(pool.max_slot_device_capacity_bytes));
    obj.SetMember("slot_count", UniValue(pool.slot_count));
    obj.SetMember("active_slots", UniValue(pool.active_slots));
    obj.SetMember("high_water_slots", UniValue(pool.high_water_slots));
    obj.SetMember("slots_with_device_buffers", UniValue(pool.slots_with_device_buffers));
    obj.SetMember("inflight_submissions", UniValue(pool.inflight_submissions));
    obj.SetMember("peak_inflight_submissions", UniValue(pool.peak_inflight_submissions));
    obj.SetMember("n", UniValue(pool.n));
    obj.SetMember("b", UniValue(pool.b));
    obj.SetMember("r", UniValue(pool.r));
    obj.SetMember("reason", UniValue(pool.reason));
    return obj;
}

// nonblocking_streams appears here and again in the kernel profile object, each time read from its
// own record, so the two keys can disagree.
UniValue CudaDispatchToJson(const CudaDispatchConfig& dispatch)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(dispatch.available));
    obj.SetMember("build_perturbed_threads", UniValue(dispatch.build_perturbed_threads));
    obj.SetMember("gemm_tile_dim", UniValue(dispatch.gemm_tile_dim));
    obj.SetMember("gemm_threads", UniValue(dispatch.gemm_threads));
    obj.SetMember("tile_hash_threads", UniValue(dispatch.tile_hash_threads));
    obj.SetMember("max_supported_block_size", UniValue(dispatch.max_supported_block_size));
    obj.SetMember("nonblocking_streams", UniValue(dispatch.nonblocking_streams));
    obj.SetMember("reason", UniValue(dispatch.reason));
    return obj;
}

// The three device_prepared_inputs flags sit with the other flags, while their policy text comes
// after execution_model and staging_strategy. reason is last, as in every helper in the anonymous
// namespace.
UniValue CudaKernelProfileToJson(const CudaKernelProfile& kernels)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(kernels.available));
    obj.SetMember("low_rank_perturbation_kernel", UniValue(kernels.low_rank_perturbation_kernel));
    obj.SetMember("tiled_product_digest_v4", UniValue(kernels.tiled_product_digest_v4));
    obj.SetMember("pinned_host_staging", UniValue(kernels.pinned_host_staging));
    obj.SetMember("base_matrix_cache", UniValue(kernels.base_matrix_cache));
    obj.SetMember("shared_buffer_pool", UniValue(kernels.shared_buffer_pool));
    obj.SetMember("nonblocking_streams", UniValue(kernels.nonblocking_streams));
    obj.SetMember("device_prepared_inputs_supported",
                  UniValue(kernels.device_prepared_inputs_supported));
    obj.SetMember("device_prepared_inputs_default",
                  UniValue(kernels.device_prepared_inputs_default));
    obj.SetMember("device_prepared_inputs_enabled",
                  UniValue(kernels.device_prepared_inputs_enabled));
    obj.SetMember("execution_model", UniValue(kernels.execution_model));
    obj.SetMember("staging_strategy", UniValue(kernels.staging_strategy));
    obj.SetMember("device_prepared_inputs_policy", UniValue(kernels.device_prepared_inputs_policy));
    obj.SetMember("reason", UniValue(kernels.reason));
    return obj;
}

// Prints twenty-five keys. The run's sizes come first, then host-side timings ending in
// last_total_wall_ms. The four last_used and cache-hit keys sit between those timings and the
// last_gpu_ timings, and last_mode and reason close the object.
UniValue CudaProfilingToJson(const CudaProfilingStats& profiling)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(profiling.available));
    obj.SetMember("samples", UniValue(profiling.samples));
    obj.SetMember("last_n", UniValue(profiling.last_n));
    obj.SetMember("last_b", UniValue(profiling.last_b));
    obj.SetMember("last_r", UniValue(profiling.last_r));
    obj.SetMember("last_batch_size", UniValue(profiling.last_batch_size));
    obj.SetMember("last_host_stage_us", UniValue(profiling.last_host_stage_us));
    obj.SetMember("last_submit_h2d_us", UniValue(profiling.last_submit_h2d_us));
    obj.SetMember("last_submit_d2d_us", UniValue(profiling.last_submit_d2d_us));
    obj.SetMember("last_stream_wait_event_us", UniValue(profiling.last_stream_wait_event_us));
    obj.SetMember("last_launch_build_perturbed_us",
                  UniValue(profiling.last_launch_build_perturbed_us));
    obj.SetMember("last_launch_finalize_us", UniValue(profiling.last_launch_finalize_us));
    obj.SetMember("last_submit_d2h_us", UniValue(profiling.last_submit_d2h_us));
    obj.SetMember("last_stream_sync_us", UniValue(profiling.last_stream_sync_us));
    obj.SetMember("last_total_wall_ms", UniValue(profiling.last_total_wall_ms));
    obj.SetMember("last_used_low_rank_path", UniValue(profiling.last_used_low_rank_path));
    obj.SetMember("last_used_device_prepared_inputs",
                  UniValue(profiling.last_used_device_prepared_inputs));
    obj.SetMember("last_used_pinned_host_staging",
                  UniValue(profiling.last_used_pinned_host_staging));
    obj.SetMember("last_base_matrix_cache_hit", UniValue(profiling.last_base_matrix_cache_hit));
    obj.SetMember("last_gpu_build_us", UniValue(profiling.last_gpu_build_us));
    obj.SetMember("last_gpu_gemm_us", UniValue(profiling.last_gpu_gemm_us));
    obj.SetMember("last_gpu_tile_hash_us", UniValue(profiling.last_gpu_tile_hash_us));
    obj.SetMember("last_gpu_copy_us", UniValue(profiling.last_gpu_copy_us));
    obj.SetMember("last_mode", UniValue(profiling.last_mode));
    obj.SetMember("reason", UniValue(profiling.reason));
    return obj;
}

// Has the same keys as the Metal oracle object except last_encode_compress_us, which this one does
// not print.
UniValue CudaOracleInputToJson(const CudaOracleInputStats& oracle)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(oracle.available));
    obj.SetMember("pool_initialized", UniValue(oracle.pool_initialized));
    obj.SetMember("samples", UniValue(oracle.samples));
    obj.SetMember("allocation_events", UniValue(oracle.allocation_events));
    obj.SetMember("reuse_events", UniValue(oracle.reuse_events));
    obj.SetMember("last_encode_noise_us", UniValue(oracle.last_encode_noise_us));
    obj.SetMember("last_submit_wait_us", UniValue(oracle.last_submit_wait_us));
    obj.SetMember("last_gpu_generation_ms", UniValue(oracle.last_gpu_generation_ms));
    obj.SetMember("library_source", UniValue(oracle.library_source));
    obj.SetMember("reason", UniValue(oracle.reason));
    return obj;
}

// compiled comes before available, and reason carries the registry's code (for example
// "disabled_by_build"), not a sentence.
UniValue AvailabilityToJson(const MatMulBackendAvailability& availability)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("compiled", UniValue(availability.compiled));
    obj.SetMember("available", UniValue(availability.available));
    obj.SetMember("reason", UniValue(availability.reason));
    return obj;
}

}  // namespace

// Declared outside the anonymous namespace, like CudaDevicesToJson. Unlike the per-record helpers,
// this one prints reason third, right after supported, rather than last.
UniValue CudaDeviceToJson(const CudaDeviceInfo& device)
{
    UniValue obj(UniValue::Kind::Object);
    // The only signed integer besides the runtime's own index.
    obj.SetMember("device_index", UniValue(device.device_index));
    obj.SetMember("supported", UniValue(device.supported));
    obj.SetMember("reason", UniValue(device.reason));
    obj.SetMember("device_name", UniValue(device.device_name));
    obj.SetMember("compute_capability_major", UniValue(device.compute_capability_major));
    obj.SetMember("compute_capability_minor", UniValue(device.compute_capability_minor));
    obj.SetMember("global_memory_bytes", UniValue(device.global_memory_bytes));
    obj.SetMember("multiprocessor_count", UniValue(device.multiprocessor_count));
    obj.SetMember("clock_rate_khz", UniValue(device.clock_rate_khz));
    obj.SetMember("memory_clock_rate_khz", UniValue(device.memory_clock_rate_khz));
    obj.SetMember("memory_bus_width_bits", UniValue(device.memory_bus_width_bits));
    obj.SetMember("pci_domain_id", UniValue(device.pci_domain_id));
    obj.SetMember("pci_bus_id", UniValue(device.pci_bus_id));
    obj.SetMember("pci_device_id", UniValue(device.pci_device_id));
    return obj;
}

// One element per device, in the vector's order; an empty vector yields an empty array.
UniValue CudaDevicesToJson(const std::vector<CudaDeviceInfo>& devices)
{
    UniValue array(UniValue::Kind::Array);
    for (const CudaDeviceInfo& device : devices) {
        array.AppendElement(CudaDeviceToJson(device));
    }
    return array;
}

// Takes the six records the caller has already fetched instead of calling the getters itself, so
// its output depends only on its arguments. The object has no available or reason of its own; each
// child object carries its own pair.
UniValue MetalRuntimeToJson(const MetalDeviceInfo& device, const MetalBufferPoolStats& buffer_pool,
                            const MetalDispatchConfig& dispatch, const MetalKernelProfile& kernels,
                            const MetalProfilingStats& profiling,
                            const MetalOracleInputStats& oracle)
{
    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("device", MetalDeviceToJson(device));
    obj.SetMember("buffer_pool", MetalBufferPoolToJson(buffer_pool));
    obj.SetMember("dispatch", MetalDispatchToJson(dispatch));
    obj.SetMember("kernel_profile", MetalKernelProfileToJson(kernels));
    obj.SetMember("profiling", MetalProfilingToJson(profiling));
    obj.SetMember("oracle_input_generation", MetalOracleInputToJson(oracle));
    return obj;
}

// Unlike the Metal object, this one flattens the runtime status and the inventory's counts into
// its top level. It nests only the two device lists and the five per-area records.
UniValue CudaRuntimeToJson(const CudaDeviceInventory& inventory, const CudaRuntimeStatus& runtime,
                           const CudaBufferPoolStats& buffer_pool,
                           const CudaDispatchConfig& dispatch, const CudaKernelProfile& kernels,
                           const CudaProfilingStats& profiling, const CudaOracleInputStats& oracle)
{
    // The device in use is the first selected one; -1 says there is none.
    const std::int32_t device_index = inventory.selected_devices.empty()
                                          ? std::int32_t{-1}
                                          : inventory.selected_devices.front().device_index;

    UniValue obj(UniValue::Kind::Object);
    obj.SetMember("available", UniValue(runtime.available));
    obj.SetMember("reason", UniValue(runtime.reason));
    // Example: selected devices with indices 2 and 0 print 2; no selected device prints -1, even
    // when visible_devices is not empty.
    obj.SetMember("device_index", UniValue(device_index));
    obj.SetMember("device_name", UniValue(runtime.device_name));
    obj.SetMember("compute_capability_major", UniValue(runtime.compute_capability_major));
    obj.SetMember("compute_capability_minor", UniValue(runtime.compute_capability_minor));
    obj.SetMember("global_memory_bytes", UniValue(runtime.global_memory_bytes));
    obj.SetMember("multiprocessor_count", UniValue(runtime.multiprocessor_count));
    obj.SetMember("driver_api_version", UniValue(runtime.driver_api_version));
    obj.SetMember("runtime_version", UniValue(runtime.runtime_version));
    // The size is widened to std::uint64_t so it takes the unsigned constructor whatever width
    // size_t has; the braces reject a narrowing conversion at compile time.
    obj.SetMember("visible_device_count",
                  UniValue(std::uint64_t{inventory.visible_devices.size()}));
    obj.SetMember("selected_device_count",
                  UniValue(std::uint64_t{inventory.selected_devices.size()}));
    // Both lists are printed in full, so a device that appears in both lists is printed twice.
    obj.SetMember("visible_devices", CudaDevicesToJson(inventory.visible_devices));
    obj.SetMember("selected_devices", CudaDevicesToJson(inventory.selected_devices));
    obj.SetMember("buffer_pool", CudaBufferPoolToJson(buffer_pool));
    obj.SetMember("dispatch", CudaDispatchToJson(dispatch));
    obj.SetMember("kernel_profile", CudaKernelProfileToJson(kernels));
    obj.SetMember("profiling", CudaProfilingToJson(profiling));
    obj.SetMember("oracle_input_generation", CudaOracleInputToJson(oracle));
    return obj;
}

// Builds the report from the caller's selection and capability list plus the records it fetches
// itself from every Metal and CUDA getter. The top-level key order is the five selection keys,
// capabilities, metal_runtime and cuda_runtime.
UniValue BuildBackendReport(const MatMulBackendSelection& selection,
                            const std::vector<MatMulBackendCapability>& capabilities)
{
    UniValue root(UniValue::Kind::Object);
    root.SetMember("requested_input", UniValue(selection.requested_input));
    root.SetMember("requested_known", UniValue(selection.requested_known));
    // Both backends are printed by the name MatMulBackendToString gives them; requested_input is
    // printed as the selection holds it.
    root.SetMember("requested_backend",
                   UniValue(MatMulBackendToString(selection.requested_backend)));
    root.SetMember("active_backend", UniValue(MatMulBackendToString(selection.active_backend)));
    root.SetMember("selection_reason", UniValue(selection.selection_reason));

    UniValue capability_obj(UniValue::Kind::Object);
    // An empty capability list still yields a capabilities key holding an empty object.
    for (const MatMulBackendCapability& capability : capabilities) {
        // SetMember: a backend listed twice keeps its first position.
        capability_obj.SetMember(MatMulBackendToString(capability.backend),
                                 AvailabilityToJson(capability.availability));
    }
    // capability_obj is moved from here and is not touched again.
    root.SetMember("capabilities", std::move(capability_obj));

    // Each runtime's getters run in their fixed order before its object is
    // built, so the records describe one moment.
    const MetalDeviceInfo metal_device = GetMetalDeviceInfo();
    const MetalBufferPoolStats metal_pool = GetMetalBufferPoolStats();
    const MetalDispatchConfig metal_dispatch = GetMetalDispatchConfig();
    const MetalKernelProfile metal_kernels = GetMetalKernelProfile();
    const MetalProfilingStats metal_profiling = GetMetalProfilingStats();
    // Fetched with the Metal MatMul records from the oracle interface and printed under
    // metal_runtime as oracle_input_generation.
    const MetalOracleInputStats metal_oracle = GetMetalOracleInputStats();
    root.SetMember("metal_runtime",
                   MetalRuntimeToJson(metal_device, metal_pool, metal_dispatch, metal_kernels,
                                      metal_profiling, metal_oracle));

    // Fetched first because CudaRuntimeToJson takes device_index and both device counts from the
    // inventory, not from the runtime status.
    const CudaDeviceInventory cuda_inventory = GetCudaDeviceInventory();
    const CudaRuntimeStatus cuda_runtime = GetCudaRuntimeStatus();
    const CudaBufferPoolStats cuda_pool = GetCudaBufferPoolStats();
    const CudaDispatchConfig cuda_dispatch = GetCudaDispatchConfig();
    const CudaKernelProfile cuda_kernels = GetCudaKernelProfile();
    const CudaProfilingStats cuda_profiling = GetCudaProfilingStats();
    const CudaOracleInputStats cuda_oracle = GetCudaOracleInputStats();
    root.SetMember("cuda_runtime",
                   CudaRuntimeToJson(cuda_inventory, cuda_runtime, cuda_pool, cuda_dispatch,
                                     cuda_kernels, cuda_profiling, cuda_oracle));
    // root owns the whole tree; every nested object was moved in, so nothing outside still refers
    // to its parts.
    return root;
}
