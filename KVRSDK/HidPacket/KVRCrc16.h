// CRC-16/MODBUS (reflected polynomial 0xA001, initial value 0xFFFF, no final
// XOR), the check sum of the recorder's HID packets.
#pragma once

#include <cstdint>

std::uint16_t KVRCrc16(const std::uint8_t* data, std::uint16_t length);
