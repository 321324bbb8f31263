// The HID exchange on the fake recorder: the ten reads and what each kind of
// reply does to them, hostile replies, opening and closing, trace lines.
#include "KVRSDK/HidExchange/HidExchange.h"
#include "KVRSDK/HidPacket/KVRCrc16.h"
#include "tests/support/recorder/FakeHidRecorder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

HidReply Bytes(const KVRHidPacket& packet) {
    return HidReply(packet.begin(), packet.end());
}

// Three data bytes give a length of 8 + 3 = 11, which puts the CRC at 4 + 11 = 15.
HidReply Valid(std::uint16_t code = kHidCodeName) {
    return Bytes(HidAnswer(code, "ABC"));
}

HidReply WithCrcFixed(KVRHidPacket packet, std::size_t crcAt) {
    // The CRC covers the bytes before `crcAt` and is stored there low byte first. Recomputing it
    // after a change leaves that change as the only reason to refuse the packet.
    const std::uint16_t crc = KVRCrc16(packet.data(), static_cast<std::uint16_t>(crcAt));
    packet[crcAt] = static_cast<std::uint8_t>(crc);
    packet[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    return Bytes(packet);
}

HidReply WithLength(std::uint16_t length) {
    // Fifty data bytes give a true length of 58. Only the length field is overwritten afterwards;
    // the CRC stays as it was built for 58.
    KVRHidPacket packet = HidAnswer(kHidCodeName, std::string(50, 'x'));
    packet[2] = static_cast<std::uint8_t>(length);
    packet[3] = static_cast<std::uint8_t>(length >> 8);
    return Bytes(packet);
}

class Exchange : public ::testing::Test {
protected:
    // Sends a name read whose replies are `replies`.
    bool send(std::vector<HidReply> replies, KVRHidPacket& answer) {
        // The script hands the same list of replies to whatever request comes, so a test decides
        // the replies without looking at the request.
        recorder.SetScript([replies](const KVRHidPacket&) { return replies; });
        return exchange.Send(InitReadRequest(kHidCodeName), answer);
    }
    int reads() const {
        // Counts the reads of the latest request only. -1 means that no request was recorded,
        // which differs from 0, a request after which nothing was read.
        const std::vector<int> perRequest = recorder.readsPerRequest();
        return perRequest.empty() ? -1 : perRequest.back();
    }

    FakeHidRecorder recorder;
    std::vector<std::string> traces;
    // Declared last because it uses both members above: it is destroyed first, and a close during
    // destruction can still reach the recorder and add its trace line.
    CHidExchange exchange{recorder.Opener(), [this](const std::string& line) { traces.push_back(line); }};
};

// One send has ten reads in all, and every reply uses one up, be it empty, for another code or
// with a bad CRC. Three empty reads and then the answer make four; an answer in tenth place is
// still accepted.
TEST_F(Exchange, TheTenReadsAndWhatEachReplyDoes) {
    const HidReply none;
    const HidReply otherCode = Valid(kHidCodeDataBlock);
    HidReply badCrc = Valid();
    // Byte 15 is the low byte of the CRC behind "ABC". Flipping all its bits is certain to change
    // it, while header and data stay right.
    badCrc[15] ^= 0xFF;
    const struct {
        const char* name;
        std::vector<HidReply> replies;
        bool accepted;
        int reads;
    } cases[] = {
        {"a valid answer at once", {Valid()}, true, 1},
        {"a late answer to another code first", {otherCode, Valid()}, true, 2},
        {"a bad CRC, then the answer", {badCrc, Valid()}, true, 2},
        {"three reads without data, then the answer", {none, none, none, Valid()}, true, 4},
        {"the answer at the tenth read",
         {none, otherCode, none, none, none, none, none, none, none, Valid()},
         true,
         10},
        {"the answer at the eleventh read", std::vector<HidReply>(10, otherCode), false, 10},
        {"silence", {}, false, 10},
        {"only bad CRCs", std::vector<HidReply>(12, badCrc), false, 10},
    };
    ASSERT_TRUE(exchange.Open(u"SN1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVRHidPacket answer{};
        // The fill stands for the caller's old content, so a refused exchange that wrote into the
        // packet would show.
        answer.fill(0x55);
        EXPECT_EQ(send(c.replies, answer), c.accepted);
        EXPECT_EQ(reads(), c.reads);
        if (c.accepted)
            EXPECT_EQ(Bytes(answer), Valid());
        else
            EXPECT_EQ(answer[0], 0x55); // left as it was
        // Replies may be left over, as when twelve bad ones meet ten reads. An extra send with an
        // empty script uses them up, so that the next case counts only its own reads.
        recorder.SetScript([](const KVRHidPacket&) { return std::vector<HidReply>{}; });
        KVRHidPacket drain{};
        exchange.Send(InitReadRequest(kHidCodeName), drain); // leftovers of the case
    }
}

TEST_F(Exchange, HostileRepliesAreNeverAccepted) {
    // An echo has the right code and a correct CRC; the request marker '#' in byte 9, where an
    // answer has 'E', gives it away.
    KVRHidPacket echoed = InitReadRequest(kHidCodeName);
    KVRHidPacket wrongMarker = HidAnswer(kHidCodeName, "ABC");
    // The table recomputes the CRC for this packet and the next, so the check of the marker or the
    // magic has to refuse them, not the CRC.
    wrongMarker[9] = 'W';
    KVRHidPacket wrongMagic = HidAnswer(kHidCodeName, "ABC");
    wrongMagic[1] = 'W';
    const HidReply valid = Valid();
    const struct {
        const char* name;
        HidReply reply;
    } cases[] = {
        {"a short read of the header", HidReply(valid.begin(), valid.begin() + 12)},
        {"a short read without its CRC", HidReply(valid.begin(), valid.begin() + 15)},
        {"L of 6", WithLength(6)},
        {"L of 59", WithLength(59)},
        {"L of 0xFFFF", WithLength(0xFFFF)},
        {"the request echoed back", Bytes(echoed)},
        {"a valid CRC with the marker W", WithCrcFixed(wrongMarker, 15)},
        {"a valid CRC with the wrong magic", WithCrcFixed(wrongMagic, 15)},
        {"a read longer than the packet", HidReply(100, 0)},
    };
    ASSERT_TRUE(exchange.Open(u"SN1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVRHidPacket answer{};
        EXPECT_FALSE(send({c.reply}, answer));
        // A refused reply does not end the exchange: it costs one read, and the other nine find
        // nothing.
        EXPECT_EQ(reads(), 10);
    }
}

TEST_F(Exchange, ALengthOf58KeepsItsCrcInTheLastTwoBytes) {
    ASSERT_TRUE(exchange.Open(u"SN1"));
    // The largest data size: 12 + 50 = 62, so the CRC fills bytes 62 and 63 of the 64. One byte
    // more would push it out of the packet.
    const KVRHidPacket full = HidAnswer(kHidCodeName, std::string(50, 'A'));
    ASSERT_EQ(full[2], 58);
    KVRHidPacket answer{};
    EXPECT_TRUE(send({Bytes(full)}, answer));
    EXPECT_EQ(answer, full);
}

TEST_F(Exchange, FailuresOfTheDevice) {
    KVRHidPacket answer{};
    EXPECT_FALSE(exchange.Send(InitReadRequest(0), answer)) << "never opened";
    EXPECT_TRUE(recorder.calls().empty());

    ASSERT_TRUE(exchange.Open(u"SN1"));
    // A failed write ends the send before its first read, so the request is recorded with 0 reads.
    recorder.writeFails = true;
    EXPECT_FALSE(exchange.Send(InitReadRequest(0), answer));
    EXPECT_EQ(reads(), 0);
    recorder.writeFails = false;
    recorder.readFails = true;
    EXPECT_FALSE(exchange.Send(InitReadRequest(0), answer));
    EXPECT_EQ(reads(), 1) << "a failed read ends the exchange at once";
    EXPECT_TRUE(exchange.IsOpen()) << "failures leave the device open";
}

TEST_F(Exchange, OpenClosesTheOldDeviceFirstAndCloseIsIdempotent) {
    exchange.Close();
    EXPECT_TRUE(recorder.calls().empty());
    ASSERT_TRUE(exchange.Open(u"SN1"));
    EXPECT_EQ(recorder.openTransports(), 1);
    // The next open fails. The old device is closed by then and is not opened again, so the
    // exchange ends up with no device at all.
    recorder.opensToFail = 1;
    EXPECT_FALSE(exchange.Open(u"SN2"));
    EXPECT_FALSE(exchange.IsOpen());
    EXPECT_EQ(recorder.openTransports(), 0);
    const std::vector<HidCall> calls = recorder.calls();
    // The open of SN1, its close and the failed open of SN2; the Close at the start of the test
    // adds nothing, as no device was open.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, HidCall::Close); // before the second open
    EXPECT_EQ(calls[2].kind, HidCall::Open);
    {
        // A separate exchange on the same recorder, left open on purpose so that only its
        // destructor can close the transport.
        CHidExchange scoped(recorder.Opener());
        ASSERT_TRUE(scoped.Open(u"SN3"));
    }
    EXPECT_EQ(recorder.openTransports(), 0) << "destruction closes";
}

TEST_F(Exchange, SerialsReachTheOpenerAsWideStrings) {
    const struct {
        // The cases cover plain and accented text, a surrogate pair that must stay one character,
        // and a lone surrogate, which becomes U+FFFD while the letter after it survives.
        std::u16string serial;
        std::wstring wide;
    } cases[] = {
        {u"SN 0001", L"SN 0001"},
        {u"caf\u00e9", L"caf\u00e9"},
        {u"\U0001F600x", L"\U0001F600x"},
        {std::u16string(1, char16_t(0xD800)) + u"x", L"\uFFFDx"},
    };
    for (const auto& c : cases) {
        // The result does not matter here; the recorder notes the serial it was asked for.
        exchange.Open(c.serial);
        EXPECT_EQ(recorder.lastSerial(), c.wide);
    }
}

// The steps run in the order of the expected lines, and the whole list is compared, so an
// additional line fails the test as surely as a missing one.
TEST_F(Exchange, TraceLinesCarryTheirFixedNumbers) {
    KVRHidPacket answer{};
    exchange.Send(InitReadRequest(0), answer);
    recorder.opensToFail = 1;
    exchange.Open(u"SN9");
    exchange.Open(u"SN1");
    // The first reply has the code 0x80 instead of the requested 0x40 and leaves a line; the
    // accepted second one leaves none.
    send({Valid(kHidCodeDataBlock), Valid()}, answer);
    recorder.writeFails = true;
    exchange.Send(InitReadRequest(0), answer);
    recorder.writeFails = false;
    recorder.readFails = true;
    exchange.Send(InitReadRequest(0), answer);
    exchange.Close();
    const std::vector<std::string> expected = {
        "[252] HidSend error - device not opened\r\n",
        "[37] HID Device (SN9) - open failed\r\n",
        "[28] HID Device (SN1) - open success\r\n",
        "HID command 0040 != HID answer 0080\r\n",
        "[162] hid_write error 'fake failure'\r\n",
        "[196] hid_read error 'fake failure'\r\n",
        "[49] HID Device close\r\n",
    };
    EXPECT_EQ(traces, expected);
}

} // namespace
} // namespace kvrtest
