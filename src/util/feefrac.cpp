#include "util/feefrac.h"

#include <array>
#include <cstddef>

namespace {

// The difference of two diagram points. Each point fits the FeeFrac widths,
// but their difference may not (INT64_MAX - INT64_MIN needs 65 bits, two
// 32-bit sizes 33), so it is kept one width up: fee in 128 bits, size in 64.
struct Slope {
    FeeFrac::Int128 fee;
    int64_t size;
};

Slope Difference(const FeeFrac& to, const FeeFrac& from)
{
    return {FeeFrac::Int128{to.fee} - from.fee, int64_t{to.size} - from.size};
}

// FeeRateCompare on slopes: the cross products of a 65-bit fee and a 33-bit
// size stay below 2^98 in magnitude, so comparing them in 128 bits is exact.
std::weak_ordering SlopeCompare(const Slope& a, const Slope& b)
{
    return a.fee * b.size <=> b.fee * a.size;
}

}  // namespace

std::partial_ordering CompareChunks(Span<const FeeFrac> chunks0, Span<const FeeFrac> chunks1)
{
    const std::array<Span<const FeeFrac>, 2> chunk = {chunks0, chunks1};
    std::array<std::size_t, 2> next_index = {0, 0};
    std::array<FeeFrac, 2> accum;
    std::array<bool, 2> better_somewhere = {false, false};

    // The side's next diagram point, and its last consumed one. Both are
    // cumulative sums, which the caller keeps within the FeeFrac widths.
    const auto next_point = [&](int dia) { return chunk[dia][next_index[dia]] + accum[dia]; };
    const auto prev_point = [&](int dia) { return accum[dia]; };
    const auto advance = [&](int dia) {
        accum[dia] += chunk[dia][next_index[dia]];
        ++next_index[dia];
    };

    // Every iteration consumes a breakpoint of at least one side, in order of
    // cumulative size; a size where both sides break consumes both at once.
    do {
        const bool done_0 = next_index[0] == chunk[0].size();
        const bool done_1 = next_index[1] == chunk[1].size();
        if (done_0 && done_1) break;

        const int unproc_side = (done_0 || done_1)
                                    ? (done_0 ? 1 : 0)
                                    : (next_point(0).size > next_point(1).size ? 1 : 0);
        const int other = 1 - unproc_side;

        // Is point_p above the other diagram at its size? Compare the slope
        // from the other side's last point to point_p with the other side's
        // current segment, or with a flat line once the other side has ended.
        const FeeFrac point_p = next_point(unproc_side);
        const FeeFrac point_a = prev_point(other);
        const Slope slope_ap = Difference(point_p, point_a);
        std::weak_ordering cmp = std::weak_ordering::equivalent;
        if (done_0 || done_1) {
            cmp = SlopeCompare(slope_ap, Slope{0, 1});
        } else {
            const FeeFrac point_b = next_point(other);
            const Slope slope_ab = Difference(point_b, point_a);
            cmp = SlopeCompare(slope_ap, slope_ab);
            if (point_b.size == point_p.size) advance(other);
        }

        if (cmp > 0) better_somewhere[unproc_side] = true;
        if (cmp < 0) better_somewhere[other] = true;
        advance(unproc_side);

        if (better_somewhere[0] && better_somewhere[1]) return std::partial_ordering::unordered;
    } while (true);

    return better_somewhere[0] <=> better_somewhere[1];
}
