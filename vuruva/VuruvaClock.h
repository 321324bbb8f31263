// The performance counter the exercise clock reads: a count and its
// frequency. Tests hand the exercise a clock of their own.
#pragma once

#include <cstdint>

namespace vuruva {

class VuruvaClock {
public:
    virtual ~VuruvaClock() = default;
    virtual std::int64_t Counter() const = 0;
    // Counts per second.
    virtual std::int64_t Frequency() const = 0;
};

// The machine's monotonic clock in nanoseconds.
class SteadyVuruvaClock : public VuruvaClock {
public:
    std::int64_t Counter() const override;
    std::int64_t Frequency() const override;
};

} // namespace vuruva
