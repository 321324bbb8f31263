/*
 * Checks the 64-byte packets exchanged with a recorder: how requests are built, which answers
 * count as valid and how text is taken from them. Requests come from the builders under test,
 * while answers are made here by turning a read request into an answer. The checks share one
 * layout: a length word L at byte 2, the code at byte 10, data from byte 12 and the CRC at byte 4
 * + L. Most edge cases follow from that sum, since the CRC has to end within the packet.
 */
#include "KVRSDK/HidPacket/KVRHidPacket.h"
#include "KVRSDK/HidPacket/KVRCrc16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Words are stored low byte first, whatever the byte order of the host.
std::uint16_t WordAt(const KVRHidPacket& p, std::size_t at) {
    return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}

void PutWord(KVRHidPacket& p, std::size_t at, std::uint16_t value) {
    p[at] = static_cast<std::uint8_t>(value);
    p[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A recorder's answer: the request's layout with the marker 'E', length L
// and a correct CRC behind the data.
KVRHidPacket Answer(std::uint16_t length, const std::string& data = {}) {
    KVRHidPacket p = InitReadRequest(kHidCodeName);
    p[9] = 'E';
    // Clears the CRC the read request carried in bytes 12 and 13, which would otherwise pass for
    // data.
    std::fill(p.begin() + 12, p.end(), 0);
    // Copies without a bound, so the data must fit into the 52 bytes from byte 12 to the end.
    std::copy(data.begin(), data.end(), p.begin() + 12);
    PutWord(p, 2, length);
    // At 58 the CRC takes bytes 62 and 63, the last two; a greater length gets none, as it would
    // be written past the packet.
    if (length <= 58)
        PutWord(p, 4 + length, KVRCrc16(p.data(), static_cast<std::uint16_t>(4 + length)));
    return p;
}

TEST(KVRCrc16, MatchesTheModbusCheckValue) {
    const std::string digits = "123456789";
    EXPECT_EQ(KVRCrc16(reinterpret_cast<const std::uint8_t*>(digits.data()), 9), 0x4B37);
    // No bytes leave the starting value 0xFFFF unchanged, and the null pointer is not read.
    EXPECT_EQ(KVRCrc16(nullptr, 0), 0xFFFF);
}

TEST(HidRequests, ReadRequestForTheDataBlock) {
    const std::vector<std::uint8_t> head = {0x4B, 0x56, 0x08, 0x00, 0x53, 0x45, 0x52,
                                            0x3F, 0x52, 0x23, 0x80, 0x00, 0xD6, 0x6D};
    const KVRHidPacket p = InitReadRequest(kHidCodeDataBlock);
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 14), head);
    // Without data L is 8, so the CRC sits at 12 and 13 and the remaining 64 - 14 = 50 bytes are
    // zero.
    EXPECT_EQ(std::count(p.begin() + 14, p.end(), 0), 50);
}

TEST(HidRequests, TextWriteAlwaysCarriesA48ByteField) {
    // Ten letters are padded with 38 zeros to 48 bytes. L is therefore 8 + 48 = 56 whatever the
    // name, and the CRC stands at byte 60.
    const KVRHidPacket shortName = InitTextWriteRequest(kHidCodeName, u"Recorder10");
    EXPECT_EQ(shortName[8], 'W');
    EXPECT_EQ(shortName[9], '#');
    EXPECT_EQ(HidPacketLength(shortName), 56);
    EXPECT_EQ(std::string(shortName.begin() + 12, shortName.begin() + 22), "Recorder10");
    EXPECT_EQ(std::count(shortName.begin() + 22, shortName.begin() + 60, 0), 38);
    EXPECT_EQ(WordAt(shortName, 60), KVRCrc16(shortName.data(), 60));
    EXPECT_EQ(shortName[62] | shortName[63], 0);

    const std::u16string sixty(60, u'n');
    const KVRHidPacket longName = InitTextWriteRequest(kHidCodeName, sixty);
    EXPECT_EQ(std::count(longName.begin() + 12, longName.begin() + 60, 'n'), 48);
    EXPECT_EQ(WordAt(longName, 60), KVRCrc16(longName.data(), 60));
}

TEST(HidRequests, TextWriteUsesTheAnsiCodePage) {
    const KVRHidPacket p = InitTextWriteRequest(kHidCodeName, u"M\u00fcller \u20ac\u0416");
    // Nine characters give nine bytes: u-umlaut becomes 0xFC, the euro sign 0x80, and the Cyrillic
    // letter, which the code page lacks, a question mark.
    EXPECT_EQ(std::string(p.begin() + 12, p.begin() + 21), "M\xfcller \x80?");
}

TEST(HidRequests, DataRequestOfOneByteAndOverlongData) {
    const std::vector<std::uint8_t> one = {0x05};
    // One data byte makes L 9 and moves the CRC to byte 13. The last argument picks the 'W' or 'R'
    // in byte 8.
    const KVRHidPacket p = InitDataRequest(0x101, one, true);
    EXPECT_EQ(p[8], 'W');
    EXPECT_EQ(HidPacketLength(p), 9);
    EXPECT_EQ(WordAt(p, 10), 0x101);
    EXPECT_EQ(p[12], 0x05);
    EXPECT_EQ(WordAt(p, 13), KVRCrc16(p.data(), 13));

    // Seventy bytes are cut to 50, the most that leaves room for the CRC at byte 62; L tells the
    // cut size, 58.
    const std::vector<std::uint8_t> many(70, 0xAA);
    const KVRHidPacket cut = InitDataRequest(0x100, many, false);
    EXPECT_EQ(cut[8], 'R');
    EXPECT_EQ(HidPacketLength(cut), 58);
    EXPECT_EQ(std::count(cut.begin() + 12, cut.begin() + 62, 0xAA), 50);
    EXPECT_EQ(WordAt(cut, 62), KVRCrc16(cut.data(), 62));
}

struct ValidityCase {
    const char* what;
    KVRHidPacket packet;
    bool valid;
};

KVRHidPacket With(KVRHidPacket p, std::size_t at, std::uint8_t value) {
    // The packet is taken by value, so the caller's stays as it was. The CRC is not renewed, which
    // is what makes a changed byte detectable.
    p[at] = value;
    return p;
}

KVRHidPacket WithLength(KVRHidPacket p, std::uint16_t length) {
    PutWord(p, 2, length);
    return p;
}

// A packet whose CRC is right for every byte but the changed marker.
KVRHidPacket WithMarker(std::uint8_t marker) {
    KVRHidPacket p = With(Answer(8), 9, marker);
    // Renewed after the marker was set, so the marker alone decides the result. L is 8, hence the
    // CRC at byte 12.
    PutWord(p, 12, KVRCrc16(p.data(), 12));
    return p;
}

TEST(IsValidAnswer, EdgeCases) {
    // L = 7 is accepted although its CRC starts at byte 11 and so covers the upper byte of the
    // code; at L = 59 the CRC would need byte 64, one past the end.
    const ValidityCase cases[] = {
        {"L = 8 with its CRC", Answer(8), true},
        {"L = 7, the smallest", Answer(7), true},
        {"L = 58 with the CRC in bytes 62-63", Answer(58, "data"), true},
        {"L = 6", WithLength(Answer(6), 6), false},
        {"L = 59", WithLength(Answer(58), 59), false},
        {"L = 0xFFFF", WithLength(Answer(58), 0xFFFF), false},
        {"a wrong CRC", With(Answer(8), 12, 0), false},
        {"a changed data byte", With(Answer(20, "abc"), 13, 'x'), false},
        {"a wrong magic", With(Answer(8), 1, 'W'), false},
        {"'W' as marker", WithMarker('W'), false},
        {"'#' as marker: a request", WithMarker('#'), false},
        {"a request as built", InitReadRequest(kHidCodeDataBlock), false},
        {"all zero", KVRHidPacket{}, false},
    };
    for (const ValidityCase& c : cases)
        EXPECT_EQ(IsValidAnswer(c.packet), c.valid) << c.what;
}

TEST(GetAnswerText, EndsAtTheFirstZeroByte) {
    EXPECT_EQ(GetAnswerText(Answer(56, "ABC")), u"ABC");
    // L = 12 stands for four data bytes, so the text ends there although more letters and no zero
    // follow.
    EXPECT_EQ(GetAnswerText(Answer(12, "ABCDEFG")), u"ABCD"); // L - 8 bytes only
    EXPECT_EQ(GetAnswerText(Answer(8)), u"");
    EXPECT_EQ(GetAnswerText(Answer(20, "caf\xe9")), u"caf\u00e9");
}

TEST(GetAnswerText, FailsBelowEightAndStaysInsideThePacket) {
    // Below 8 there is no room for data and the result is empty as an optional; L = 8 gives a
    // text, only one of no length.
    EXPECT_FALSE(GetAnswerText(Answer(7)).has_value());
    EXPECT_FALSE(GetAnswerText(WithLength(Answer(8), 0)).has_value());

    KVRHidPacket full = Answer(58);
    // Overwrites the CRC as well: the text is taken without checking it, so validity has to be
    // tested separately.
    std::fill(full.begin() + 12, full.end(), 'x');
    const auto text = GetAnswerText(WithLength(full, 0xFFFF));
    ASSERT_TRUE(text.has_value());
    // The length claims far more than the packet holds; the text stops before byte 62, where the
    // last possible CRC begins: 62 - 12 = 50.
    EXPECT_EQ(text->size(), 50u);
}

} // namespace
