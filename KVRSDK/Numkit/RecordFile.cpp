#include "KVRSDK/Numkit/RecordFile.h"

#include "KVRSDK/Numkit/FileIO.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordPaths.h"

#include <array>
#include <cstring>
#include <new>
#include <zlib.h>

namespace {

// Shortest raw signal of the plain and packed layouts.
constexpr std::size_t kMinimumSignal = 2000;
constexpr std::size_t kStampedHeader = 7;
constexpr std::size_t kPackedHeader = 4;
constexpr std::size_t kEnvelopeHeader = 5;
// No deflate stream expands its input more than about 1032 times, so a
// declared length beyond that is damage, refused before any allocation.
constexpr std::uint64_t kMaximumExpansion = 1032;
constexpr std::uint64_t kExpansionSlack = 1024;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::optional<std::vector<std::uint8_t>> Compress(const std::uint8_t* data, std::size_t size) {
    uLongf length = compressBound(size);
    std::vector<std::uint8_t> out(length);
    if (compress2(out.data(), &length, data, size, 9) != Z_OK)
        return std::nullopt;
    out.resize(length);
    return out;
}

// Decompresses stream into exactly `expected` bytes; nothing when the stream
// is damaged, cut short or longer, or its declared size cannot be real.
std::optional<std::vector<std::uint8_t>> Decompress(const std::uint8_t* stream, std::size_t size,
                                                    std::uint32_t expected) {
    if (expected == 0 || expected > size * kMaximumExpansion + kExpansionSlack)
        return std::nullopt;
    std::vector<std::uint8_t> out(expected);
    uLongf length = expected;
    if (uncompress(out.data(), &length, stream, size) != Z_OK || length != expected)
        return std::nullopt;
    return out;
}

std::array<std::uint8_t, 3> StampBytes(const std::string& path, int kind) {
    const RecordStampTime time = RecordStampTimeOfPath(path);
    return {static_cast<std::uint8_t>(time.second ^ kind), static_cast<std::uint8_t>(time.minute ^ kind),
            static_cast<std::uint8_t>(time.hour ^ kind)};
}

bool WritePlain(const std::string& path, int kind, const std::uint8_t* raw, unsigned n) {
    const std::uint8_t kindByte = static_cast<std::uint8_t>(kind);
    return WriteFileAtomically(path, {{&kindByte, 1}, {raw, n}});
}

bool WriteStamped(const std::string& path, int kind, const std::uint8_t* raw, unsigned n) {
    const auto compressed = Compress(raw, n);
    if (!compressed)
        return false;
    std::uint8_t header[kStampedHeader];
    const auto stamp = StampBytes(path, kind);
    std::memcpy(header, stamp.data(), stamp.size());
    PutU32(header + 3, n);
    return WriteFileAtomically(path, {{header, kStampedHeader}, *compressed});
}

bool WritePacked(const std::string& path, int kind, const std::uint8_t* raw, unsigned n) {
    if (n > UINT32_MAX - kEnvelopeHeader)
        return false;
    std::vector<std::uint8_t> envelope(kEnvelopeHeader + std::size_t{n});
    envelope[0] = static_cast<std::uint8_t>(kind);
    PutU32(envelope.data() + 1, n);
    if (n)
        std::memcpy(envelope.data() + kEnvelopeHeader, raw, n);
    const auto compressed = Compress(envelope.data(), envelope.size());
    if (!compressed)
        return false;
    std::uint8_t header[kPackedHeader];
    PutU32(header, n + static_cast<std::uint32_t>(kEnvelopeHeader));
    return WriteFileAtomically(path, {{header, kPackedHeader}, *compressed});
}

// The envelope of a packed file whose signal fits and is longer than 2000 bytes.
std::optional<std::vector<std::uint8_t>> PackedEnvelope(const std::vector<std::uint8_t>& file) {
    if (file.size() <= kPackedHeader)
        return std::nullopt;
    auto envelope =
        Decompress(file.data() + kPackedHeader, file.size() - kPackedHeader, ReadU32(file.data()));
    if (!envelope || envelope->size() < kEnvelopeHeader)
        return std::nullopt;
    const std::uint64_t n = ReadU32(envelope->data() + 1);
    if (n <= kMinimumSignal || kEnvelopeHeader + n > envelope->size())
        return std::nullopt;
    return envelope;
}

std::optional<std::vector<std::uint8_t>> DecodePlain(std::vector<std::uint8_t>& file) {
    if (file.size() <= kMinimumSignal)
        return std::nullopt;
    file.erase(file.begin()); // in place: a long record is not held twice
    return std::move(file);
}

std::optional<std::vector<std::uint8_t>> DecodeStamped(const std::vector<std::uint8_t>& file) {
    if (file.size() <= kStampedHeader + 1)
        return std::nullopt;
    return Decompress(file.data() + kStampedHeader, file.size() - kStampedHeader, ReadU32(file.data() + 3));
}

std::optional<std::vector<std::uint8_t>> DecodePacked(const std::vector<std::uint8_t>& file) {
    auto envelope = PackedEnvelope(file);
    if (!envelope)
        return std::nullopt;
    std::uint32_t n = ReadU32(envelope->data() + 1);
    n &= ~1u; // whole samples only
    envelope->erase(envelope->begin(), envelope->begin() + kEnvelopeHeader);
    envelope->resize(n);
    return envelope;
}

bool CheckStamped(const std::string& path, const std::vector<std::uint8_t>& file, int kind, unsigned& count) {
    if (file.size() < kStampedHeader)
        return false;
    const auto stamp = StampBytes(path, 0);
    const std::uint8_t expected = static_cast<std::uint8_t>(kind);
    for (int i = 0; i < 3; ++i)
        if (static_cast<std::uint8_t>(file[i] ^ stamp[i]) != expected)
            return false;
    count = ReadU32(file.data() + 3) / 2;
    return true;
}

} // namespace

bool WriteRecordFile(const std::string& path, const void* raw, unsigned n) {
    if (!raw)
        return false;
    const int kind = RecordKindFromExtension(path);
    const auto* bytes = static_cast<const std::uint8_t*>(raw);
    try {
        switch (RecordKindLayout(kind)) {
        case RecordLayout::Plain:
            return WritePlain(path, kind, bytes, n);
        case RecordLayout::Stamped:
            return WriteStamped(path, kind, bytes, n);
        case RecordLayout::Packed:
            return WritePacked(path, kind, bytes, n);
        case RecordLayout::None:
            break;
        }
    } catch (const std::bad_alloc&) {
    }
    return false;
}

bool WriteRecordSamples(const std::string& path, std::span<const std::uint16_t> samples) {
    if (samples.size() > UINT32_MAX / 2)
        return false;
    static const std::uint16_t none = 0;
    const void* raw = samples.empty() ? &none : samples.data();
    return WriteRecordFile(path, raw, static_cast<unsigned>(samples.size() * 2));
}

std::optional<std::vector<std::uint8_t>> DecodeRecordFile(const std::string& path) {
    try {
        const RecordLayout layout = RecordKindLayout(RecordKindFromExtension(path));
        if (layout == RecordLayout::None)
            return std::nullopt;
        auto file = ReadWholeFile(path);
        if (!file)
            return std::nullopt;
        switch (layout) {
        case RecordLayout::Plain:
            return DecodePlain(*file);
        case RecordLayout::Stamped:
            return DecodeStamped(*file);
        case RecordLayout::Packed:
            return DecodePacked(*file);
        case RecordLayout::None:
            break;
        }
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

bool CheckRecordFile(const std::string& path, int recordKind, unsigned* sampleCount) {
    if (sampleCount)
        *sampleCount = 0;
    const RecordLayout layout = RecordKindLayout(recordKind);
    if (layout == RecordLayout::None)
        return false;
    try {
        const auto file = ReadWholeFile(path);
        if (!file)
            return false;
        unsigned count = 0;
        switch (layout) {
        case RecordLayout::Plain:
            if (file->size() <= kMinimumSignal || (*file)[0] != static_cast<std::uint8_t>(recordKind))
                return false;
            count = static_cast<unsigned>((file->size() - 1) / 2);
            break;
        case RecordLayout::Stamped:
            if (!CheckStamped(path, *file, recordKind, count))
                return false;
            break;
        case RecordLayout::Packed: {
            const auto envelope = PackedEnvelope(*file);
            if (!envelope || (*envelope)[0] != static_cast<std::uint8_t>(recordKind))
                return false;
            count = ReadU32(envelope->data() + 1) / 2;
            break;
        }
        case RecordLayout::None:
            return false;
        }
        if (sampleCount)
            *sampleCount = count;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
