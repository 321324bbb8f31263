/*
 * Writes, decodes and checks main record files in three byte layouts. The path's extension selects
 * the layout for writing and decoding, while checking takes the kind from the caller. Each layout
 * has a write, a decode and a check function that must agree on the header sizes and byte order.
 * Reading goes through OpenedRecord: the header is taken first, and what remains of the file is
 * the signal or the zlib stream. The public functions turn a failed allocation into an ordinary
 * failure result.
 */
#include "KVRSDK/Numkit/RecordFile.h"

#include "KVRSDK/Numkit/FileIO.h"
#include "KVRSDK/Numkit/RecordKinds.h"
#include "KVRSDK/Numkit/RecordPaths.h"
#include "KVRSDK/Numkit/ZlibStreams.h"

#include <array>
#include <cstring>
#include <new>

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

using Bytes = std::vector<std::uint8_t>;

// Assembles the value byte by byte, lowest first, so the result does not depend on the byte order
// or alignment rules of the machine. U32Bytes is its inverse.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::array<std::uint8_t, 4> U32Bytes(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// The arithmetic is 64-bit, so the product is not cut to 32 bits. A 10-byte stream may declare at
// most 10 * 1032 + 1024 = 11344 bytes.
bool CouldHold(std::uint64_t streamLength, std::uint64_t declared) {
    return declared <= streamLength * kMaximumExpansion + kExpansionSlack;
}

// The stamp is derived from the file name, in the order second, minute, hour, each XORed with the
// kind. A name with the time 10:30:45 and kind 19 gives 62, 13, 25. Renaming a file to another
// time therefore makes CheckStamped refuse it, although DecodeStamped still reads it.
std::array<std::uint8_t, 3> StampBytes(const std::string& path, int kind) {
    const RecordStampTime time = RecordStampTimeOfPath(path);
    return {static_cast<std::uint8_t>(time.second ^ kind), static_cast<std::uint8_t>(time.minute ^ kind),
            static_cast<std::uint8_t>(time.hour ^ kind)};
}

// ---- writing ----

bool WritePlain(const std::string& path, int kind, std::span<const std::uint8_t> raw) {
    const std::uint8_t kindByte = static_cast<std::uint8_t>(kind);
    return WriteFileAtomically(path, {{&kindByte, 1}, raw});
}

bool WriteStamped(const std::string& path, int kind, std::span<const std::uint8_t> raw) {
    const auto compressed = DeflateBuffers({raw});
    if (!compressed)
        return false;
    const auto stamp = StampBytes(path, kind);
    // The size came in as an unsigned through WriteRecordFile, so the cast loses nothing.
    const auto length = U32Bytes(static_cast<std::uint32_t>(raw.size()));
    return WriteFileAtomically(path, {stamp, length, *compressed});
}

bool WritePacked(const std::string& path, int kind, std::span<const std::uint8_t> raw) {
    // The outer length covers the signal plus the 5 envelope bytes and must itself fit in 32 bits.
    if (raw.size() > UINT32_MAX - kEnvelopeHeader)
        return false;
    const std::uint8_t kindByte = static_cast<std::uint8_t>(kind);
    const auto n = U32Bytes(static_cast<std::uint32_t>(raw.size()));
    // Kind byte, signal length and signal are compressed as one stream, so the kind cannot be read
    // without inflating. A 3000-byte signal stores n = 3000 inside the stream and m = 3005 in
    // front of it.
    const auto compressed = DeflateBuffers({{&kindByte, 1}, n, raw});
    if (!compressed)
        return false;
    const auto m = U32Bytes(static_cast<std::uint32_t>(raw.size() + kEnvelopeHeader));
    return WriteFileAtomically(path, {m, *compressed});
}

// ---- reading ----

// An opened record file with its size and its first bytes.
struct OpenedRecord {
    explicit OpenedRecord(const std::string& path) : file(path) {
        // When the file cannot be opened or measured, size stays 0 and the length checks of the
        // readers fail.
        if (const auto s = file.IsOpen() ? file.Size() : std::nullopt)
            size = *s;
    }
    // Also moves the file position past the header, so the next read starts at the signal or the
    // stream.
    bool ReadHeader(std::uint8_t* header, std::size_t length) {
        return file.IsOpen() && size >= length && file.Read(header, length);
    }
    InputFile file;
    std::uint64_t size = 0;
};

std::optional<Bytes> DecodePlain(OpenedRecord& record) {
    std::uint8_t kind;
    // The size includes the kind byte, so a file of 2001 bytes passes and yields a 2000-byte
    // signal. The kind byte is read only to step over it; CheckPlain is the one that compares it.
    if (record.size <= kMinimumSignal || !record.ReadHeader(&kind, 1))
        return std::nullopt;
    Bytes raw(static_cast<std::size_t>(record.size - 1));
    if (!record.file.Read(raw.data(), raw.size()))
        return std::nullopt;
    return raw;
}

std::optional<Bytes> DecodeStamped(OpenedRecord& record) {
    std::uint8_t header[kStampedHeader];
    // Demands at least two stream bytes behind the 7-byte header.
    if (record.size <= kStampedHeader + 1 || !record.ReadHeader(header, kStampedHeader))
        return std::nullopt;
    // The three stamp bytes in front of the length are not compared when decoding.
    const std::uint32_t n = ReadU32(header + 3);
    const std::uint64_t stream = record.size - kStampedHeader;
    if (n == 0 || !CouldHold(stream, n))
        return std::nullopt;
    Bytes raw(n);
    if (!InflateWhole(record.file, stream, raw))
        return std::nullopt;
    return raw;
}

// The envelope of a packed file: its kind byte and its signal, which must be
// longer than 2000 bytes and fit in the envelope.
struct Envelope {
    std::uint8_t kind = 0;
    Bytes raw;
};

std::optional<Envelope> DecodeEnvelope(OpenedRecord& record) {
    std::uint8_t header[kPackedHeader];
    if (record.size <= kPackedHeader || !record.ReadHeader(header, kPackedHeader))
        return std::nullopt;
    const std::uint32_t m = ReadU32(header);
    const std::uint64_t stream = record.size - kPackedHeader;
    // The lower bound guarantees that the kind and length bytes exist below and keeps m - 5 from
    // wrapping around.
    if (m < kEnvelopeHeader || !CouldHold(stream, m))
        return std::nullopt;
    // The envelope is inflated whole, then its head is moved off the signal.
    Envelope envelope;
    envelope.raw.resize(m);
    if (!InflateWhole(record.file, stream, envelope.raw))
        return std::nullopt;
    const std::uint32_t n = ReadU32(envelope.raw.data() + 1);
    // The inner length may be smaller than the room in the envelope, in which case the surplus is
    // dropped. With m = 3005, an n from 2001 to 3000 is accepted.
    if (n <= kMinimumSignal || n > m - kEnvelopeHeader)
        return std::nullopt;
    envelope.kind = envelope.raw[0];
    // An odd length loses its last byte: 3001 becomes 3000.
    const std::size_t kept = n & ~1u; // whole samples only
    // Source and target overlap, which memmove permits and memcpy does not. Working in place
    // avoids a second buffer of the signal's size.
    std::memmove(envelope.raw.data(), envelope.raw.data() + kEnvelopeHeader, kept);
    envelope.raw.resize(kept);
    return envelope;
}

std::optional<Bytes> Decode(const std::string& path, RecordLayout layout) {
    OpenedRecord record(path);
    switch (layout) {
    case RecordLayout::Plain:
        return DecodePlain(record);
    case RecordLayout::Stamped:
        return DecodeStamped(record);
    case RecordLayout::Packed:
        // The kind inside the envelope is not compared with the extension here; CheckPacked does
        // that.
        if (auto envelope = DecodeEnvelope(record))
            return std::move(envelope->raw);
        return std::nullopt;
    case RecordLayout::None:
        break;
    }
    return std::nullopt;
}

// ---- checking ----

bool CheckPlain(OpenedRecord& record, int kind, unsigned& count) {
    std::uint8_t first;
    if (record.size <= kMinimumSignal || !record.ReadHeader(&first, 1) ||
        first != static_cast<std::uint8_t>(kind))
        return false;
    // Leaves out the kind byte and rounds down to whole samples: 2001 bytes give 1000.
    count = static_cast<unsigned>((record.size - 1) / 2);
    return true;
}

// Looks at the header alone: the stream is not inflated, and the count comes from the declared
// length. A file can thus pass here and still fail to decode.
bool CheckStamped(const std::string& path, OpenedRecord& record, int kind, unsigned& count) {
    std::uint8_t header[kStampedHeader];
    if (!record.ReadHeader(header, kStampedHeader))
        return false;
    const auto expected = StampBytes(path, kind);
    for (int i = 0; i < 3; ++i)
        if (header[i] != expected[i])
            return false;
    count = ReadU32(header + 3) / 2;
    return true;
}

// Has to inflate the whole file, because the kind sits inside the compressed envelope; this check
// costs as much as decoding.
bool CheckPacked(OpenedRecord& record, int kind, unsigned& count) {
    const auto envelope = DecodeEnvelope(record);
    if (!envelope || envelope->kind != static_cast<std::uint8_t>(kind))
        return false;
    count = static_cast<unsigned>(envelope->raw.size() / 2);
    return true;
}

} // namespace

// n counts bytes, not samples. Running out of memory while compressing ends in false like other
// failures.
bool WriteRecordFile(const std::string& path, const void* raw, unsigned n) {
    if (!raw)
        return false;
    const int kind = RecordKindFromExtension(path);
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(raw), n);
    try {
        switch (RecordKindLayout(kind)) {
        case RecordLayout::Plain:
            return WritePlain(path, kind, bytes);
        case RecordLayout::Stamped:
            return WriteStamped(path, kind, bytes);
        case RecordLayout::Packed:
            return WritePacked(path, kind, bytes);
        case RecordLayout::None:
            break;
        }
    } catch (const std::bad_alloc&) {
    }
    return false;
}

bool WriteRecordSamples(const std::string& path, std::span<const std::uint16_t> samples) {
    // Keeps the doubled byte count below within 32 bits.
    if (samples.size() > UINT32_MAX / 2)
        return false;
    // data() of an empty span may be null, which WriteRecordFile refuses. The address of this
    // variable is passed with length 0 instead, so nothing is read from it.
    static const std::uint16_t none = 0;
    const void* raw = samples.empty() ? &none : samples.data();
    return WriteRecordFile(path, raw, static_cast<unsigned>(samples.size() * 2));
}

std::optional<std::vector<std::uint8_t>> DecodeRecordFile(const std::string& path) {
    try {
        const RecordLayout layout = RecordKindLayout(RecordKindFromExtension(path));
        if (layout == RecordLayout::None)
            return std::nullopt;
        return Decode(path, layout);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool CheckRecordFile(const std::string& path, int recordKind, unsigned* sampleCount) {
    // Cleared before anything can fail, so each path that returns false leaves 0 behind.
    if (sampleCount)
        *sampleCount = 0;
    const RecordLayout layout = RecordKindLayout(recordKind);
    if (layout == RecordLayout::None)
        return false;
    try {
        OpenedRecord record(path);
        unsigned count = 0;
        bool ok = false;
        if (layout == RecordLayout::Plain)
            ok = CheckPlain(record, recordKind, count);
        else if (layout == RecordLayout::Stamped)
            ok = CheckStamped(path, record, recordKind, count);
        else
            ok = CheckPacked(record, recordKind, count);
        if (ok && sampleCount)
            *sampleCount = count;
        return ok;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
