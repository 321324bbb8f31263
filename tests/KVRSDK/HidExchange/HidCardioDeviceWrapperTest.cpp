// The main program's HID recorder wrapper on the fake recorder: one
// operation per command code, out parameters kept on failure.
#include "KVRSDK/KVRHidCardioDeviceWrapper.h"
#include "tests/support/recorder/FakeHidRecorder.h"

#include <gtest/gtest.h>

namespace kvrtest {
namespace {

// A recorder that answers every request with its code and the data byte 0xA7.
std::vector<HidReply> AnswerA7(const KVRHidPacket& request) {
    // Byte 8 of the request tells a read ('R') from a write ('W'); it is passed on so that the
    // answer matches the kind of request.
    const KVRHidPacket answer = HidAnswer(HidCode(request), "\xA7", static_cast<char>(request[8]));
    return {HidReply(answer.begin(), answer.end())};
}

class Wrapper : public ::testing::Test {
protected:
    // Must stand before the wrapper: the wrapper is built from the recorder's opener and, being
    // declared later, is destroyed first.
    FakeHidRecorder recorder;
    CKVRHidCardioDeviceWrapper wrapper{recorder.Opener()};
};

TEST_F(Wrapper, ASendOnAWrapperNeverOpenedWritesNothing) {
    KVRHidPacket answer{};
    // With no device open, the send fails before the opener or a transport is touched, hence the
    // empty call list.
    EXPECT_FALSE(wrapper.HidSend(InitReadRequest(0), answer));
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(Wrapper, TextCommands) {
    ASSERT_TRUE(wrapper.Open(QStringLiteral("SN1")));
    QString text;
    EXPECT_TRUE(wrapper.ReadText0(text));
    EXPECT_EQ(text, QStringLiteral("OK"));
    EXPECT_TRUE(wrapper.ReadName(text));
    EXPECT_EQ(text, QStringLiteral("Recorder"));

    const QString sixty(60, u'n');
    // The text serves as input and output. Sixty letters go in, the 48-byte field cuts them, and
    // the cut name comes back from the recorder.
    text = sixty;
    EXPECT_TRUE(wrapper.WriteName(text));
    EXPECT_EQ(text, QString(48, u'n')) << "the recorder's answer replaces the text";
    const KVRHidPacket write = recorder.requests().back();
    EXPECT_EQ(write[8], 'W');
    // The name field covers bytes 12 to 59.
    EXPECT_EQ(std::string(write.begin() + 12, write.begin() + 60), std::string(48, 'n'));
}

TEST_F(Wrapper, ByteCommandsSendOneByteAndTakeAnswerByte12) {
    ASSERT_TRUE(wrapper.Open(QStringLiteral("SN1")));
    recorder.SetScript(AnswerA7);
    // Only the low byte of the value travels: 0x1234 is sent as 0x34. The answer then replaces the
    // whole value, so 0xA7 comes back without the old upper byte.
    std::uint32_t value = 0x1234;
    EXPECT_TRUE(wrapper.WriteByte256(value));
    EXPECT_EQ(value, 0xA7u);
    KVRHidPacket request = recorder.requests().back();
    EXPECT_EQ(HidCode(request), 0x100);
    // The length counts 8 fixed bytes plus the data, here 8 + 1 = 9.
    EXPECT_EQ(request[2], 9);
    EXPECT_EQ(request[12], 0x34);

    std::uint8_t byte = 0x5C;
    EXPECT_TRUE(wrapper.WriteByte257(byte));
    EXPECT_EQ(byte, 0xA7);
    request = recorder.requests().back();
    EXPECT_EQ(HidCode(request), 0x101);
    EXPECT_EQ(request[12], 0x5C);

    value = 0;
    EXPECT_TRUE(wrapper.ReadByte256(value));
    EXPECT_EQ(value, 0xA7u);
    byte = 0;
    EXPECT_TRUE(wrapper.ReadByte257(byte));
    EXPECT_EQ(byte, 0xA7);
    // Comparing the whole packet shows that a read carries no data byte, unlike the write with the
    // same code.
    EXPECT_EQ(recorder.requests().back(), InitReadRequest(0x101));
}

TEST_F(Wrapper, ADataBlockIsTheWholeAnswer) {
    ASSERT_TRUE(wrapper.Open(QStringLiteral("SN1")));
    KVRHidPacket block{};
    EXPECT_TRUE(wrapper.ReadDataBlock(block));
    // The block is handed over with its header and CRC, not just its data, so the caller can check
    // it again.
    EXPECT_TRUE(IsValidAnswer(block));
    EXPECT_EQ(HidCode(block), kHidCodeDataBlock);
    EXPECT_EQ(recorder.requests().back(), InitReadRequest(kHidCodeDataBlock));
}

TEST_F(Wrapper, FailuresLeaveTheOutParametersAsTheyWere) {
    ASSERT_TRUE(wrapper.Open(QStringLiteral("SN1")));
    // A silent recorder accepts requests but never answers them, so each operation below runs out
    // of reads.
    recorder.silent = true;
    QString text = QStringLiteral("kept");
    std::uint32_t value = 77;
    std::uint8_t byte = 78;
    KVRHidPacket block{};
    // A fill other than zero makes a cleared or partly written block show up.
    block.fill(0x11);
    EXPECT_FALSE(wrapper.ReadName(text));
    EXPECT_FALSE(wrapper.WriteName(text));
    EXPECT_FALSE(wrapper.ReadByte256(value));
    EXPECT_FALSE(wrapper.WriteByte257(byte));
    EXPECT_FALSE(wrapper.ReadDataBlock(block));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(byte, 78);
    EXPECT_EQ(block[0], 0x11);
    // Each cost its ten reads; the recorder stays open.
    for (const int reads : recorder.readsPerRequest())
        EXPECT_EQ(reads, 10);
    wrapper.Close();
    EXPECT_EQ(recorder.openTransports(), 0);
}

} // namespace
} // namespace kvrtest
