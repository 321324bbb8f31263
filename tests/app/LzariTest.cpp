/*
 * Checks the coder by round trips, one known bit stream and damaged input, first on byte arrays
 * and then through the file and stream functions. Coded data starts with the decoded length in
 * four bytes, lowest first, and many checks compare the output with that field. Random inputs come
 * from fixed seeds, so a failure repeats on the next run.
 */
#include "app/Lzari.h"

#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray randomBytes(int size, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// Appends whole units past the size and cuts the excess: "ab" to size 5 grows to "ababab" and
// becomes "ababa". The unit must not be empty, or the loop would not end.
QByteArray repeated(const QByteArray& unit, int size) {
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += unit;
    return bytes.left(size);
}

// Needs at least four bytes, which callers check first. The cast to unsigned char stops a byte
// such as 0x80 from being sign-extended into the higher bytes.
std::uint32_t lengthField(const QByteArray& coded) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; i++)
        length |= std::uint32_t(static_cast<unsigned char>(coded[i])) << (8 * i);
    return length;
}

// The name becomes part of the test name, so it must be unique and hold only letters and digits.
struct RoundTripCase {
    const char* name;
    QByteArray input;
};

class LzariRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LzariRoundTrip, DecodesToTheInputWithItsLengthInFront) {
    const QByteArray& input = GetParam().input;
    const QByteArray coded = lzari::Encode(input);
    ASSERT_GE(coded.size(), 4);
    EXPECT_EQ(lengthField(coded), std::uint32_t(input.size()));
    QByteArray decoded;
    ASSERT_TRUE(lzari::Decode(coded, &decoded));
    EXPECT_EQ(decoded, input);
}

// The inputs range from random bytes with little to match to repeats at distances of 1, 2, 45 and
// 5000 bytes, so matches both near and far back are tried.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LzariRoundTrip,
    testing::Values(RoundTripCase{"empty", QByteArray()}, RoundTripCase{"oneByte", QByteArray("x")},
                    RoundTripCase{"spaces", QByteArray(5000, ' ')},
                    RoundTripCase{"text", repeated("The quick brown fox jumps over the lazy dog. ", 20000)},
                    RoundTripCase{"random64k", randomBytes(65536, 7)},
                    RoundTripCase{"randomMegabyte", randomBytes(1 << 20, 11)},
                    RoundTripCase{"zerosMegabyte", QByteArray(1 << 20, '\0')},
                    RoundTripCase{"shortCycleMegabyte", repeated("ab", 1 << 20)},
                    RoundTripCase{"longCycle", repeated(randomBytes(5000, 3), 300000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lzari, EmptyInputIsTheLengthFieldAlone) {
    EXPECT_EQ(lzari::Encode(QByteArray()), QByteArray(4, '\0'));
    // Old content must go even when nothing is decoded.
    QByteArray decoded("stale");
    EXPECT_TRUE(lzari::Decode(QByteArray(4, '\0'), &decoded));
    EXPECT_TRUE(decoded.isEmpty());
}

// Worked through the coder by hand: 'A' is symbol 66 of 314 equal counts.
TEST(Lzari, OneByteGivesThePublishedBitStream) {
    // After the length 1 come the bits 110010101. As a binary fraction they are about 0.7910,
    // which lies between 248/314 and 249/314, the slice of symbol 66 counted down from the top.
    EXPECT_EQ(lzari::Encode("A").toHex(), QByteArray("01000000ca80"));
}

TEST(Lzari, RepetitiveInputShrinks) {
    // The bound is 26214 bytes for a megabyte of one letter.
    EXPECT_LT(lzari::Encode(QByteArray(1 << 20, 'z')).size(), (1 << 20) / 40);
}

TEST(Lzari, LengthFieldCutShortFails) {
    for (int size = 0; size < 4; size++) {
        QByteArray decoded;
        // Four zero bytes are a valid empty stream, so here only the missing length bytes cause
        // the failure.
        EXPECT_FALSE(lzari::Decode(QByteArray(size, '\0'), &decoded)) << size;
        EXPECT_TRUE(decoded.isEmpty());
    }
}

// A declared length far beyond what the bits can carry stops at the end of
// the input instead of producing bytes from nothing.
TEST(Lzari, StreamEndingEarlyFails) {
    const QByteArray input = randomBytes(4096, 5);
    const QByteArray coded = lzari::Encode(input);
    // A cut of 4 leaves the length field alone, still declaring 4096 bytes; the last cut drops
    // just the final eight bytes.
    for (int cut : {4, 5, 12, 100, int(coded.size()) - 8}) {
        QByteArray decoded;
        EXPECT_FALSE(lzari::Decode(coded.left(cut), &decoded)) << cut;
        EXPECT_LT(decoded.size(), input.size());
    }
    QByteArray huge = coded;
    // The length 4096 is stored as 00 10 00 00, so this makes it 0x7F001000, over two billion,
    // with the same data behind it.
    huge[3] = char(0x7F);
    QByteArray decoded;
    EXPECT_FALSE(lzari::Decode(huge, &decoded));
    EXPECT_LT(decoded.size(), 1 << 20);
}

// Seeded mutations of valid streams: decoding never crashes or runs past its
// declared length, whatever the bytes say.
TEST(Lzari, MutatedStreamsStayBounded) {
    std::mt19937 rng(2024);
    const QByteArray base = lzari::Encode(repeated("heart rate variability ", 3000));
    for (int round = 0; round < 400; round++) {
        QByteArray mutated = base;
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; e++)
            mutated[int(rng() % mutated.size())] = char(rng() & 0xFF);
        if (rng() % 4 == 0)
            mutated.truncate(int(rng() % mutated.size()));
        QByteArray decoded;
        // The result is ignored, since a changed stream may still decode to something.
        lzari::Decode(mutated, &decoded);
        if (mutated.size() >= 4) {
            // Edits can hit the length field too, so the limit is read from the mutated bytes and
            // not from the base.
            EXPECT_LE(std::uint32_t(decoded.size()), lengthField(mutated));
        }
    }
}

TEST(Lzari, CodersLeaveNoStateBehind) {
    const QByteArray a = repeated("first input ", 4000);
    const QByteArray b = randomBytes(3000, 9);
    const QByteArray codedA = lzari::Encode(a);
    // Run only for what it might leave behind; the next line would then differ from codedA.
    lzari::Encode(b);
    EXPECT_EQ(lzari::Encode(a), codedA);
    QByteArray decoded;
    ASSERT_TRUE(lzari::Decode(lzari::Encode(b), &decoded));
    ASSERT_TRUE(lzari::Decode(codedA, &decoded));
    EXPECT_EQ(decoded, a);
}

TEST(LzariFiles, PathFormsCodeFileToFile) {
    kvrtest::TempDir dir;
    // With the tail the input is 70004 bytes, more than 64 KB, and the different ending shows that
    // the last bytes arrive.
    const std::string text(70000, 'q');
    const std::string plain = dir.write("plain.ecg", text + "tail");
    const QString coded = QString::fromStdString(dir.file("coded.ecg$"));
    const QString back = QString::fromStdString(dir.file("back.ecg"));
    // TRUE codes and FALSE decodes. The narrow and the wide path form each do one direction, so
    // they must agree on the format.
    ASSERT_TRUE(LzariCodeFile(plain.c_str(), coded.toLocal8Bit().constData(), TRUE));
    ASSERT_TRUE(LzariCodeFileW(coded, back, FALSE));
    EXPECT_EQ(kvrtest::readFile(back.toStdString()), text + "tail");
}

TEST(LzariFiles, FailuresLeaveNoOutput) {
    kvrtest::TempDir dir;
    const QString out = QString::fromStdString(dir.file("out"));
    EXPECT_FALSE(LzariCodeFileW(QString::fromStdString(dir.file("missing")), out, FALSE));
    // Two bytes cannot hold the length field, so decoding fails after the input was opened.
    const QString cut = QString::fromStdString(dir.write("cut", std::string("\x01\x02", 2)));
    EXPECT_FALSE(LzariCodeFileW(cut, out, FALSE));
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(LzariCodeFile(nullptr, "x", FALSE));
}

TEST(LzariFiles, StreamFormDecodesFromTheCurrentPosition) {
    QByteArray packed = "head" + lzari::Encode("payload payload payload");
    QBuffer in(&packed);
    in.open(QIODevice::ReadOnly);
    // Skips "head", which would otherwise be taken for the length field.
    in.seek(4);
    QByteArray decoded = "pre:";
    QBuffer out(&decoded);
    // Append starts writing behind "pre:"; without it the output would start at position 0.
    out.open(QIODevice::WriteOnly | QIODevice::Append);
    ASSERT_TRUE(LzariCodeStream(&in, &out, FALSE));
    EXPECT_EQ(decoded, "pre:payload payload payload");
    EXPECT_FALSE(LzariCodeStream(nullptr, &out, FALSE));
}

} // namespace
