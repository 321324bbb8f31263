// The host's HID commands: the request bytes, the reply texts, and what the
// helper writes to the recorder.
#include "kvrhost/HidCommandHelper.h"
#include "tests/support/recorder/FakeHidRecorder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

TEST(HidCommandHelper, ReadRequestsByteByByte) {
    const struct {
        std::uint16_t argument;
        std::uint8_t crcLow, crcHigh;
    } cases[] = {{0, 0xB7, 0xAD}, {64, 0x86, 0x6D}, {128, 0xD6, 0x6D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        KVRHidPacket expected{};
        const std::uint8_t head[] = {'K', 'V', 8, 0, 'S', 'E', 'R', '?', 'R', '#'};
        std::copy(std::begin(head), std::end(head), expected.begin());
        // Byte 11 stays zero from the initialiser, which holds as long as the arguments are below
        // 256. The checksum follows in bytes 12 and 13, low byte first.
        expected[10] = static_cast<std::uint8_t>(c.argument);
        expected[12] = c.crcLow;
        expected[13] = c.crcHigh;
        EXPECT_EQ(BuildReadRequest(c.argument), expected);
    }
    const char digits[] = "123456789";
    // The usual check value of CRC-16/MODBUS over these nine digits; the terminating zero is left
    // out.
    EXPECT_EQ(Crc16(reinterpret_cast<const std::uint8_t*>(digits), 9), 0x4B37);
}

TEST(HidCommandHelper, NameWritesCarry48TextBytes) {
    const KVRHidPacket abc = BuildWriteNameRequest(u"ABC");
    // The length is fixed at 56, which is 8 as in a read request plus 48 text bytes, however short
    // the name is. The checksum therefore sits at 4 + 56 = 60.
    EXPECT_EQ(abc[2], 56);
    EXPECT_EQ(abc[8], 'W');
    EXPECT_EQ(abc[10], 64);
    EXPECT_EQ(std::string(abc.begin() + 12, abc.begin() + 15), "ABC");
    EXPECT_TRUE(std::all_of(abc.begin() + 15, abc.begin() + 60, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(abc[60], 0xA3);
    EXPECT_EQ(abc[61], 0xEA);
    EXPECT_EQ(abc[62] | abc[63], 0);

    const std::u16string sixty(60, u'n');
    const KVRHidPacket cut = BuildWriteNameRequest(sixty);
    EXPECT_EQ(std::string(cut.begin() + 12, cut.begin() + 60), std::string(48, 'n'));
    const KVRHidPacket empty = BuildWriteNameRequest(u"");
    EXPECT_EQ(empty[2], 56);
    EXPECT_TRUE(std::all_of(empty.begin() + 12, empty.begin() + 60, [](std::uint8_t b) { return b == 0; }));
}

TEST(HidCommandHelper, ReplyTexts) {
    // A length of 7 differs from an empty payload: the first gives no text at all, the second an
    // empty one. Callers can tell a bad reply from an empty name.
    KVRHidPacket noPayload = HidAnswer(kHidCodeName, "");
    noPayload[2] = 7;
    const struct {
        const char* name;
        KVRHidPacket reply;
        std::optional<std::u16string> text;
    } cases[] = {
        {"a name", HidAnswer(kHidCodeName, "ABC"), u"ABC"},
        {"a zero byte inside ends the text", HidAnswer(kHidCodeName, std::string("AB\0CD", 5)), u"AB"},
        {"no zero byte: all 50 data bytes", HidAnswer(kHidCodeName, std::string(50, 'z')),
         std::u16string(50, u'z')},
        {"an ANSI byte", HidAnswer(kHidCodeName, "caf\xE9"), u"caf\u00e9"},
        {"an empty payload", HidAnswer(kHidCodeName, ""), u""},
        {"L of 7: no payload", noPayload, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyText(c.reply), c.text);
    }
}

TEST(HidCommandHelper, CommandsOnTheFakeRecorder) {
    FakeHidRecorder recorder;
    CHidCommandHelper helper(recorder.Opener());
    // A marker that shows whether a failed command touches the caller's text.
    QString text = QStringLiteral("kept");
    KVRHidPacket block{};
    EXPECT_FALSE(helper.ReadName(text)) << "closed";
    EXPECT_EQ(text, QStringLiteral("kept"));

    ASSERT_TRUE(helper.Open(QStringLiteral("SN 0001")));
    EXPECT_EQ(recorder.lastSerial(), L"SN 0001");
    EXPECT_TRUE(helper.ReadName(text));
    EXPECT_EQ(text, QStringLiteral("Recorder"));
    EXPECT_TRUE(helper.Poll(text));
    EXPECT_TRUE(helper.ReadData(block));
    EXPECT_EQ(HidCode(block), kHidCodeDataBlock);
    text = QStringLiteral("New name");
    EXPECT_TRUE(helper.WriteName(text));
    EXPECT_EQ(text, QStringLiteral("New name"));
    const std::vector<KVRHidPacket> requests = recorder.requests();
    // Four requests for four commands: the ReadName on the closed helper sent nothing. Reading the
    // name asks with 64, polling with 0 and reading data with 128.
    const std::vector<KVRHidPacket> expected = {BuildReadRequest(64), BuildReadRequest(0),
                                                BuildReadRequest(128), BuildWriteNameRequest(u"New name")};
    EXPECT_EQ(requests, expected);

    // A reply of length 7 fails the text commands and leaves the text.
    recorder.SetScript([](const KVRHidPacket&) {
        KVRHidPacket shortReply = HidAnswer(kHidCodeName, "");
        shortReply[2] = 7;
        // The checksum is made anew for the shortened length: it covers 4 + 7 = 11 bytes and
        // follows them, low byte first. The reply then fails for its missing payload and not for a
        // wrong checksum.
        const std::uint16_t crc = Crc16(shortReply.data(), 11);
        shortReply[11] = static_cast<std::uint8_t>(crc);
        shortReply[12] = static_cast<std::uint8_t>(crc >> 8);
        return std::vector<HidReply>{HidReply(shortReply.begin(), shortReply.end())};
    });
    text = QStringLiteral("kept");
    EXPECT_FALSE(helper.ReadName(text));
    EXPECT_EQ(text, QStringLiteral("kept"));

    // A silent recorder: ten reads for the exchange.
    recorder.silent = true;
    EXPECT_FALSE(helper.ReadData(block));
    // The last entry belongs to the request just made; the exchange gives up after its tenth read.
    EXPECT_EQ(recorder.readsPerRequest().back(), 10);
}

} // namespace
} // namespace kvrtest
