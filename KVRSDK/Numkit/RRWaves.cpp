/*
 * Walks an RR series while tracking whether it rises or falls, and closes a wave at each turn from
 * falling to rising; the length count looks ahead to the next value, the profile split back to the
 * previous one.
 */
#include "KVRSDK/Numkit/RRWaves.h"

#include <cstddef>
#include <utility>

namespace {

void appendScaled(std::vector<float>& profile, float sum, std::vector<std::vector<float>>& profiles) {
    if (sum != 0)
        for (float& value : profile)
            value /= sum;
    profiles.push_back(std::move(profile));
    // A moved-from vector has unspecified contents; clearing it gives the next wave an empty
    // profile.
    profile.clear();
}

} // namespace

void CountWaveLengths(const std::vector<int>* rr, std::vector<uint16_t>* lengths) {
    if (rr == nullptr || lengths == nullptr)
        return;
    const std::size_t n = rr->size();
    bool rising = true;
    uint16_t count = 0;
    // For 800, 900, 700, 850 the turn is seen at 700, which ends a wave of 2 beats; the final 850
    // is pushed as a wave of 1.
    for (std::size_t i = 1; i < n; ++i) {
        const uint32_t value = static_cast<uint32_t>((*rr)[i]);
        ++count;
        if (i + 1 == n) {
            lengths->push_back(count);
            break;
        }
        const uint32_t next = static_cast<uint32_t>((*rr)[i + 1]);
        if (next == value) {
            // Takes back the increment above, so a run of equal values counts once, at its last
            // beat.
            --count;
        } else if (rising && next < value) {
            rising = false;
        } else if (!rising && next > value) {
            lengths->push_back(count);
            count = 0;
            rising = true;
        }
    }
}

void SplitWaveProfiles(const std::vector<int>* rr, std::vector<std::vector<float>>* profiles) {
    if (rr == nullptr || profiles == nullptr)
        return;
    std::vector<float> profile;
    float sum = 0;
    bool rising = true;
    for (std::size_t i = 1; i < rr->size(); ++i) {
        const int previous = (*rr)[i - 1];
        const int value = (*rr)[i];
        if (value == previous)
            continue;
        // The rising value belongs to the new wave, so the old profile is closed before the push
        // below: 800, 900, 700, 850 gives {900, 700} / 1600 and {850} / 850.
        if (!rising && previous < value) {
            appendScaled(profile, sum, *profiles);
            sum = 0;
            rising = true;
        } else if (rising && previous > value) {
            rising = false;
        }
        profile.push_back(static_cast<float>(value));
        sum += static_cast<float>(value);
    }
    if (!profile.empty())
        appendScaled(profile, sum, *profiles);
}
