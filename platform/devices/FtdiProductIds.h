// The USB ids of the FTDI adapters the recorders come on: FTDI's vendor id
// with the product ids of its serial chips (FT232R, FT2232, FT4232, FT232H,
// FT-X). The port opens by them, and the discovery of recorders reads them.
#pragma once

#include <array>
#include <cstdint>

namespace platform::devices {

constexpr std::uint16_t kFtdiVendorId = 0x0403;
constexpr std::array<std::uint16_t, 5> kFtdiProductIds = {0x6001, 0x6010, 0x6011, 0x6014, 0x6015};

} // namespace platform::devices
