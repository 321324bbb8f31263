/*
 * Maps a recorder's kind to a key class, derives the key of a class from its table and constant,
 * and converts the whole key set to and from one flat byte block. LoadRecorderKeys prefers the
 * block stored in the registry and otherwise takes the built-in set.
 */
#include "KVRSDK/RecorderKeys.h"

#include "KVRSDK/KVRRegistry.h"

namespace {

// One class in the byte block: its table followed by its constant. Writer and reader both rely on
// this size.
constexpr int kRecordBytes = kRecorderKeyBytes + 1;

bool InRange(int kind, int low, int high) {
    return kind >= low && kind <= high;
}

} // namespace

int RecorderKeyClass(int kind) {
    if (InRange(kind, 5, 8) || kind == 12 || kind == 13)
        return 1;
    if (kind == 11 || kind == 64)
        return 2;
    if (InRange(kind, 14, 44))
        return 3;
    if (InRange(kind, 45, 55))
        return 4;
    if (InRange(kind, 56, 63))
        return 5;
    if (InRange(kind, 65, 67))
        return kind - 59; // 65, 66, 67: classes 6, 7, 8
    // Class 0 has no entry in the key set, whereas kinds not listed here fall to class 9.
    if (kind == 68 || InRange(kind, 73, 75))
        return 0;
    return 9;
}

RecorderKey RecorderKeyOfClass(const RecorderKeySet& keys, int keyClass) {
    // Classes count from 1 and the index is not checked, so class 0 must be sorted out by the
    // caller.
    const RecorderKeyClassData& data = keys[keyClass - 1];
    RecorderKey key;
    for (std::size_t n = 0; n < key.size(); ++n)
        key[n] = data.table[n] ^ data.constant;
    return key;
}

QByteArray RecorderKeysToBytes(const RecorderKeySet& keys) {
    QByteArray bytes;
    bytes.reserve(kRecorderKeyClasses * kRecordBytes);
    for (const RecorderKeyClassData& data : keys) {
        // The table is stored as it is, not combined with the constant, so reading the block back
        // restores the same set.
        bytes.append(reinterpret_cast<const char*>(data.table.data()), kRecorderKeyBytes);
        bytes.append(static_cast<char>(data.constant));
    }
    return bytes;
}

bool RecorderKeysFromBytes(const QByteArray& bytes, RecorderKeySet& keys) {
    // Checked before anything is copied: a block of the wrong length leaves keys untouched.
    if (bytes.size() != kRecorderKeyClasses * kRecordBytes)
        return false;
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (RecorderKeyClassData& data : keys) {
        std::copy(at, at + kRecorderKeyBytes, data.table.begin());
        data.constant = at[kRecorderKeyBytes];
        at += kRecordBytes;
    }
    return true;
}

RecorderKeySet LoadRecorderKeys() {
    RecorderKeySet keys;
    // Only the length decides whether the stored block is used; its content is not examined.
    if (RecorderKeysFromBytes(
            RegReadBinary(QLatin1String(kRecorderKeysValue), QLatin1String(kProductSection)), keys))
        return keys;
    return BuiltInRecorderKeys();
}
