// The keys the recorders encipher their stream with: nine classes of device
// kinds, each a 256-byte table and a one-byte constant (the key is the table
// with every byte XOR the constant). The built-in keys are test keys of our
// own; an installation supplies the recorders' real keys as the binary value
// "RecorderKeys" of the product section: nine times 257 bytes (the table,
// then the constant), class 1 first. A value of any other size is ignored.
// Keys are never traced.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

inline constexpr int kRecorderKeyClasses = 9;
inline constexpr std::size_t kRecorderKeyBytes = 256;
inline constexpr const char* kRecorderKeysValue = "RecorderKeys";

struct RecorderKeyClassData {
    std::array<std::uint8_t, kRecorderKeyBytes> table{};
    std::uint8_t constant = 0;
};

// Class 1 at index 0.
using RecorderKeySet = std::array<RecorderKeyClassData, kRecorderKeyClasses>;

using RecorderKey = std::array<std::uint8_t, kRecorderKeyBytes>;

// The key class of a device kind, 1 to 9; 0 for the kinds that have no
// table (68, 73, 74 and 75).
int RecorderKeyClass(int kind);

// The key of a class (1 to 9): the table XOR the constant.
RecorderKey RecorderKeyOfClass(const RecorderKeySet& keys, int keyClass);

const RecorderKeySet& BuiltInRecorderKeys();

// The keys as the registry value holds them, and back; no value for bytes of
// the wrong size.
QByteArray RecorderKeysToBytes(const RecorderKeySet& keys);
bool RecorderKeysFromBytes(const QByteArray& bytes, RecorderKeySet& keys);

// The keys of the registry value when it has the right size, else the
// built-in keys.
RecorderKeySet LoadRecorderKeys();
