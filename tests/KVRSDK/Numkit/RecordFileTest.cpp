/*
 * Takes raw signal bytes to a stored record and back: the kind behind the file's extension picks
 * one of three byte layouts for WriteRecordFile and WriteRecordSamples, and DecodeRecordFile and
 * CheckRecordFile read the result. The tests round-trip signals, compare stored bytes with ones
 * put together by hand, or damage a good file and expect a refusal. Paths matter as much as
 * contents, because the extension selects the layout and the stamped layout puts the time from the
 * file name into its header.
 */
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/Numkit/RecordKinds.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// A record named for 10:20:30 on 21 December 2026 with the extension of kind.
std::string RecordPath(const kvrtest::TempDir& dir, int kind, const char* stamp = "21122026102030") {
    return dir.file(std::string(stamp) + "." + RecordKindExtension(kind));
}

// Makes a repeatable signal. As 37 is odd, i * 37 runs through all 256 byte values before it
// repeats, and i / 300 shifts the pattern by one after each 300 bytes. Byte 300, for example, is
// 11100 + 1 = 11101, which masks to 93.
std::vector<std::uint8_t> Signal(std::size_t n) {
    std::vector<std::uint8_t> raw(n);
    for (std::size_t i = 0; i < n; ++i)
        raw[i] = static_cast<std::uint8_t>((i * 37 + i / 300) & 0xFF);
    return raw;
}

// Converts to unsigned bytes, so that values such as 0xB8 compare as written whether or not char
// is signed.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    const std::string s = kvrtest::readFile(path);
    return {s.begin(), s.end()};
}

// What compress2() makes of bytes at level 9 in a buffer of compressBound() bytes.
std::vector<std::uint8_t> Compress2(const std::vector<std::uint8_t>& bytes) {
    // The length goes in as the capacity of the buffer and comes back as the size of the stream,
    // hence the resize afterwards.
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(length);
    EXPECT_EQ(compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), 9), Z_OK);
    out.resize(length);
    return out;
}

// Replaces the whole content of the file. The ASSERT_TRUE leaves only this helper, not the calling
// test, and it needs the void return type.
void Overwrite(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// One kind for each layout: plain is a kind byte and the signal, stamped has a header bound to the
// file name, and packed keeps its kind byte inside the compressed stream.
constexpr int kPlainKind = 12;
constexpr int kStampedKind = 19;
constexpr int kPackedKind = 1;

} // namespace

TEST(RecordKinds, ExtensionsAndLayouts) {
    EXPECT_EQ(RecordKindExtension(0), "dat");
    EXPECT_EQ(RecordKindExtension(15), "dat");
    EXPECT_EQ(RecordKindExtension(56), "dat");
    EXPECT_EQ(RecordKindExtension(-1), "dat");
    for (int kind = 1; kind < kRecordKindCount; ++kind) {
        const std::string ext = RecordKindExtension(kind);
        // Kind 15 has no extension of its own: it yields "dat", which maps back to 0, so it cannot
        // make the round trip.
        if (kind == 15)
            continue;
        EXPECT_EQ(RecordKindFromExtension(ext), kind);
        EXPECT_GE(ext.size(), 3u);
        EXPECT_LE(ext.size(), 15u);
        EXPECT_EQ(ext.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << ext;
    }
    struct Case {
        const char* text;
        int kind;
    };
    // The text may be a bare extension or a path. Matching is case-sensitive, and a dot with
    // nothing before it does not count as a file with an extension.
    const Case cases[] = {{"dat", 0},
                          {"/p/00000001/21122026102030.dat", 0},
                          {"x.DAT", -1},
                          {".dat", -1},
                          {"/p.d/nodot", -1},
                          {"kvrnineteen", 19},
                          {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RecordKindFromExtension(c.text), c.kind) << c.text;

    EXPECT_EQ(RecordKindLayout(16), RecordLayout::Plain);
    EXPECT_EQ(RecordKindLayout(54), RecordLayout::Stamped);
    EXPECT_EQ(RecordKindLayout(0), RecordLayout::Packed);
    EXPECT_EQ(RecordKindLayout(55), RecordLayout::Packed);
    EXPECT_EQ(RecordKindLayout(15), RecordLayout::None);
    EXPECT_EQ(RecordKindLayout(56), RecordLayout::None);
}

// The write succeeds in each case, even where the decoder then refuses the record as too short, so
// a true result from WriteRecordFile does not mean that the record can be decoded.
TEST(RecordFile, RoundTripsOfEveryLayout) {
    kvrtest::TempDir dir;
    struct Case {
        int kind;
        std::size_t written;
        std::size_t decoded; // 0: nothing
    };
    // Plain records decode from 2000 bytes on and keep an odd last byte. Packed ones drop it, so
    // 2001 bytes come back as 2000, while 2000 written bytes are already too few. Stamped ones
    // accept a single byte.
    const Case cases[] = {
        {kPlainKind, 2000, 2000},       {kPlainKind, 1999, 0},  {kPlainKind, 5001, 5001},
        {kPackedKind, 2001, 2000},      {kPackedKind, 2000, 0}, {kPackedKind, 3001, 3000},
        {kPackedKind, 100000, 100000},  {kStampedKind, 1, 1},   {kStampedKind, 7, 7},
        {kStampedKind, 100001, 100001}, {kStampedKind, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string path = RecordPath(dir, c.kind);
        const std::vector<std::uint8_t> raw = Signal(c.written);
        // An empty vector may return a null data(), and a null pointer is a refusal of its own
        // (see RefusedWrites), so the empty case passes a real address with length 0.
        const std::uint8_t none = 0;
        ASSERT_TRUE(
            WriteRecordFile(path, raw.empty() ? &none : raw.data(), static_cast<unsigned>(raw.size())));
        const auto decoded = DecodeRecordFile(path);
        if (c.decoded == 0) {
            EXPECT_FALSE(decoded) << c.kind << " " << c.written;
            continue;
        }
        ASSERT_TRUE(decoded) << c.kind << " " << c.written;
        EXPECT_EQ(*decoded, std::vector<std::uint8_t>(raw.begin(), raw.begin() + c.decoded));
    }
}

// Random bytes do not shrink, so the stored stream is slightly longer than the signal. Limits on
// file size or declared length must allow for that. The plain layout has no stream and is left
// out.
TEST(RecordFile, LongSignalsThatDoNotCompress) {
    kvrtest::TempDir dir;
    std::mt19937 random(3);
    std::vector<std::uint8_t> raw(3'000'000);
    for (std::uint8_t& b : raw)
        b = static_cast<std::uint8_t>(random());
    for (int kind : {kStampedKind, kPackedKind}) {
        const std::string path = RecordPath(dir, kind);
        ASSERT_TRUE(WriteRecordFile(path, raw.data(), static_cast<unsigned>(raw.size())));
        const auto decoded = DecodeRecordFile(path);
        ASSERT_TRUE(decoded) << kind;
        EXPECT_TRUE(*decoded == raw) << kind;
    }
}

TEST(RecordFile, ByteLayouts) {
    kvrtest::TempDir dir;
    const std::vector<std::uint8_t> raw = Signal(3000);

    const std::string plain = RecordPath(dir, kPlainKind);
    ASSERT_TRUE(WriteRecordFile(plain, raw.data(), 3000));
    std::vector<std::uint8_t> expected = {kPlainKind};
    expected.insert(expected.end(), raw.begin(), raw.end());
    EXPECT_EQ(Bytes(plain), expected);

    // 10:20:30 with kind 19: 30 ^ 19, 20 ^ 19, 10 ^ 19, then n = 3000.
    const std::string stamped = RecordPath(dir, kStampedKind);
    ASSERT_TRUE(WriteRecordFile(stamped, raw.data(), 3000));
    const std::vector<std::uint8_t> s = Bytes(stamped);
    ASSERT_GT(s.size(), 7u);
    // 30 ^ 19 = 13, 20 ^ 19 = 7 and 10 ^ 19 = 25, so seconds come first. The length 3000 is
    // 0x0BB8, stored low byte first in four bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(s.begin(), s.begin() + 7),
              (std::vector<std::uint8_t>{13, 7, 25, 0xB8, 0x0B, 0, 0}));
    // The stream is exactly what compress2() makes of the signal, so peers
    // that compare or re-read stored records see the same bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(s.begin() + 7, s.end()), Compress2(raw));

    // "dat": packed with kind byte 0; m = n + 5 = 3005.
    const std::string packed = dir.file("21122026102030.dat");
    ASSERT_TRUE(WriteRecordFile(packed, raw.data(), 3000));
    const std::vector<std::uint8_t> p = Bytes(packed);
    // 3005 is 0x0BBD. It counts the inflated envelope, not the signal: one kind byte, four length
    // bytes and 3000 signal bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 4),
              (std::vector<std::uint8_t>{0xBD, 0x0B, 0, 0}));
    std::vector<std::uint8_t> envelope = {0, 0xB8, 0x0B, 0, 0};
    envelope.insert(envelope.end(), raw.begin(), raw.end());
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 4, p.end()), Compress2(envelope));
    unsigned samples = 0;
    EXPECT_TRUE(CheckRecordFile(packed, 0, &samples));
    // Two bytes make one sample, so 3000 bytes count as 1500.
    EXPECT_EQ(samples, 1500u);
}

TEST(RecordFile, SamplesAreWrittenLittleEndian) {
    kvrtest::TempDir dir;
    const std::string path = RecordPath(dir, kPlainKind);
    std::vector<std::uint16_t> samples(1500);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>(0x1234 + i);
    ASSERT_TRUE(WriteRecordSamples(path, samples));
    const std::vector<std::uint8_t> bytes = Bytes(path);
    // 1500 samples give 3000 bytes, and the kind byte at index 0 makes 3001. The first sample,
    // 0x1234, therefore starts at index 1.
    ASSERT_EQ(bytes.size(), 3001u);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
}

TEST(RecordFile, RefusedWrites) {
    kvrtest::TempDir dir;
    const std::vector<std::uint8_t> raw = Signal(3000);
    EXPECT_FALSE(WriteRecordFile(RecordPath(dir, kPackedKind), nullptr, 3000));
    EXPECT_FALSE(std::filesystem::exists(RecordPath(dir, kPackedKind)));
    const std::string unknown = dir.file("21122026102030.txt");
    EXPECT_FALSE(WriteRecordFile(unknown, raw.data(), 3000));
    EXPECT_FALSE(std::filesystem::exists(unknown));
    // The writer does not create a missing folder, which the check for an empty directory below
    // also confirms.
    EXPECT_FALSE(WriteRecordFile(dir.file("missing/21122026102030.dat"), raw.data(), 3000));
    // Nothing but the records themselves is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Each kind of damage starts again from the good bytes, so a refusal has a single cause.
TEST(RecordFile, DamagedOrTruncatedFilesAreRefused) {
    kvrtest::TempDir dir;
    const std::vector<std::uint8_t> raw = Signal(40000);
    for (int kind : {kStampedKind, kPackedKind}) {
        const std::string path = RecordPath(dir, kind);
        ASSERT_TRUE(WriteRecordFile(path, raw.data(), static_cast<unsigned>(raw.size())));
        const std::vector<std::uint8_t> good = Bytes(path);

        // The header survives the cut with its full declared length, but the stream ends early.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
        Overwrite(path, cut);
        EXPECT_FALSE(DecodeRecordFile(path)) << "cut, kind " << kind;
        if (kind == kPackedKind) { // the stamped check reads only the header
            EXPECT_FALSE(CheckRecordFile(path, kind, nullptr));
        }

        std::vector<std::uint8_t> flipped = good;
        // Even if the altered stream still inflates, the Adler-32 checksum that closes a zlib
        // stream no longer fits the data.
        flipped[good.size() / 2] ^= 0x5A;
        Overwrite(path, flipped);
        EXPECT_FALSE(DecodeRecordFile(path)) << "flipped, kind " << kind;

        // A declared length far beyond what the stream could hold is refused
        // before anything is allocated for it.
        std::vector<std::uint8_t> huge = good;
        // The length follows the three stamp bytes in a stamped record and opens a packed one.
        const std::size_t lengthAt = kind == kStampedKind ? 3 : 0;
        // This is the top byte of the little-endian length, so the record now claims about 4
        // billion bytes.
        huge[lengthAt + 3] = 0xF0;
        Overwrite(path, huge);
        EXPECT_FALSE(DecodeRecordFile(path)) << "huge, kind " << kind;

        // A declared length that differs from the stream's content.
        std::vector<std::uint8_t> shorter = good;
        // Flipping the lowest bit moves the length by one in either direction: the stamped 40000
        // becomes 40001, the packed 40005 becomes 40004.
        shorter[lengthAt] ^= 0x01;
        Overwrite(path, shorter);
        EXPECT_FALSE(DecodeRecordFile(path)) << "length, kind " << kind;

        Overwrite(path, {});
        EXPECT_FALSE(DecodeRecordFile(path));
        // Starts at 99 to show that a failed check still sets the count to 0.
        unsigned samples = 99;
        EXPECT_FALSE(CheckRecordFile(path, kind, &samples));
        EXPECT_EQ(samples, 0u);
    }
    EXPECT_FALSE(DecodeRecordFile(dir.file("21122026102030.kvrone.missing")));
    EXPECT_FALSE(DecodeRecordFile(dir.file("absent.kvrone")));
}

// Bytes after the end of the stream are ignored, however many there are
// (beyond what a stream could need they are not even read).
TEST(RecordFile, BytesAfterTheStreamAreIgnored) {
    kvrtest::TempDir dir;
    const std::vector<std::uint8_t> raw = Signal(40000);
    for (int kind : {kStampedKind, kPackedKind}) {
        const std::string path = RecordPath(dir, kind);
        ASSERT_TRUE(WriteRecordFile(path, raw.data(), static_cast<unsigned>(raw.size())));
        std::vector<std::uint8_t> padded = Bytes(path);
        // The padding is far longer than the stream itself, so a decoder that took the end of the
        // file for the end of the stream would fail here.
        padded.resize(padded.size() + 300000, 0xA5);
        Overwrite(path, padded);
        const auto decoded = DecodeRecordFile(path);
        ASSERT_TRUE(decoded) << kind;
        EXPECT_TRUE(*decoded == raw) << kind;
    }
}

TEST(RecordFile, CheckRecordFile) {
    kvrtest::TempDir dir;
    const std::vector<std::uint8_t> raw = Signal(4000);
    const std::string stamped = RecordPath(dir, kStampedKind);
    ASSERT_TRUE(WriteRecordFile(stamped, raw.data(), 4000));
    unsigned samples = 0;
    EXPECT_TRUE(CheckRecordFile(stamped, kStampedKind, &samples));
    EXPECT_EQ(samples, 2000u);
    EXPECT_FALSE(CheckRecordFile(stamped, 20, &samples));

    // Copied to a name with another time, the stamp bytes no longer match.
    const std::string copied = RecordPath(dir, kStampedKind, "21122026102031");
    std::filesystem::copy_file(stamped, copied);
    // The name now says second 31, for which the first stamp byte would be 31 ^ 19 = 12, but the
    // copied file still holds 13.
    EXPECT_FALSE(CheckRecordFile(copied, kStampedKind, &samples));
    EXPECT_EQ(samples, 0u);

    const std::string plain = RecordPath(dir, kPlainKind);
    ASSERT_TRUE(WriteRecordFile(plain, raw.data(), 4000));
    EXPECT_TRUE(CheckRecordFile(plain, kPlainKind, &samples));
    EXPECT_EQ(samples, 2000u);
    EXPECT_FALSE(CheckRecordFile(plain, 16, nullptr)); // kind byte differs

    const std::string packed = RecordPath(dir, kPackedKind);
    ASSERT_TRUE(WriteRecordFile(packed, raw.data(), 4000));
    EXPECT_TRUE(CheckRecordFile(packed, kPackedKind, nullptr));
    EXPECT_FALSE(CheckRecordFile(packed, 2, nullptr));
    // Kinds 15 and 56 have no layout, and -1 is what an unknown extension yields, so no file can
    // pass for them.
    for (int kind : {15, -1, 56})
        EXPECT_FALSE(CheckRecordFile(packed, kind, &samples)) << kind;
}
