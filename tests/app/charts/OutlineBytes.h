// Points in the body outline file format (two little-endian 32-bit floats
// each), for tests and fuzz seeds that write their own outline files.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kvrtest {

using XY = std::pair<float, float>;

inline std::string OutlineBytes(const std::vector<XY>& points) {
    std::string bytes;
    for (const auto& [x, y] : points)
        for (const float value : {x, y}) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    return bytes;
}

} // namespace kvrtest
