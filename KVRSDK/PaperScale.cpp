#include "KVRSDK/PaperScale.h"

#include <cmath>
#include <limits>

namespace {

// A float taken to an unsigned integer, truncated; negative and not-a-number
// values give 0, too large ones the largest value.
unsigned toUnsigned(float value) {
    if (!(value > 0.0f))
        return 0;
    if (value >= static_cast<float>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return static_cast<unsigned>(value);
}

} // namespace

std::optional<PaperScaleRange> ComputePaperScale(const PaperScaleInput& in) {
    const int plotHeight = in.height - in.top - in.bottom;
    if (in.width <= 0 || in.height <= 0 || plotHeight < 1)
        return std::nullopt;
    const float k = static_cast<float>(plotHeight) / ((in.yMax - in.yMin) / 409.5f) * 2.5f;
    const unsigned visible = toUnsigned(static_cast<float>(in.width - in.left - in.right) / k * 1000.0f);
    if (visible == 0)
        return std::nullopt; // an empty range, and a live chart would drop every sample
    const float span = static_cast<float>(visible);
    PaperScaleRange range;
    bool fromEnd = false;
    if (in.live) {
        fromEnd = visible < in.sampleCount;
        range.capacity = visible;
    } else {
        const unsigned from = toUnsigned(in.from);
        const unsigned shown = toUnsigned(in.to - in.from);
        fromEnd = in.sampleCount != 0 && static_cast<unsigned long long>(from) + visible > in.sampleCount &&
                  shown < in.sampleCount;
    }
    if (fromEnd) {
        range.from = in.to + 1.0f - span;
        range.to = in.to;
    } else {
        range.from = in.from;
        range.to = in.from + span - 1.0f;
    }
    return range;
}
