/*
 * Turns each recorder operation into one request packet and one exchange through m_exchange. Read
 * and write operations differ in the request they build; sendForText and sendForByte then unpack
 * the answer for both. A write therefore reports what the recorder answered, not what the caller
 * passed in.
 */
#include "KVRSDK/KVRHidCardioDeviceWrapper.h"

#include "KVRSDK/DebugTrace.h"

namespace {

constexpr std::uint16_t kHidCodeByte256 = 0x100;
constexpr std::uint16_t kHidCodeByte257 = 0x101;

// The file and line are taken here, so exchange traces carry this place and not the step that
// produced them.
void TraceToDebugOutput(const std::string& line) {
    DebugTraceRaw(__FILE__, __LINE__, QString::fromStdString(line));
}

KVRHidPacket OneByteWrite(std::uint16_t code, std::uint8_t byte) {
    // The span covers the by-value parameter and is valid only during this call.
    return InitDataRequest(code, std::span<const std::uint8_t>(&byte, 1), true);
}

} // namespace

CKVRHidCardioDeviceWrapper::CKVRHidCardioDeviceWrapper(HidOpener opener)
    : m_exchange(std::move(opener), TraceToDebugOutput) {}

bool CKVRHidCardioDeviceWrapper::Open(const QString& serial) {
    return m_exchange.Open(serial.toStdU16String());
}

void CKVRHidCardioDeviceWrapper::Close() {
    m_exchange.Close();
}

bool CKVRHidCardioDeviceWrapper::HidSend(const KVRHidPacket& request, KVRHidPacket& answer) {
    return m_exchange.Send(request, answer);
}

bool CKVRHidCardioDeviceWrapper::ReadText0(QString& text) {
    return sendForText(InitReadRequest(kHidCodeText), text);
}

bool CKVRHidCardioDeviceWrapper::ReadName(QString& text) {
    return sendForText(InitReadRequest(kHidCodeName), text);
}

bool CKVRHidCardioDeviceWrapper::WriteName(QString& text) {
    // The text is converted into a separate UTF-16 string before the call, so the same variable
    // can serve as input and output.
    return sendForText(InitTextWriteRequest(kHidCodeName, text.toStdU16String()), text);
}

bool CKVRHidCardioDeviceWrapper::ReadDataBlock(KVRHidPacket& block) {
    // The caller receives the whole packet, not only the part from kHidPacketDataOffset on.
    return HidSend(InitReadRequest(kHidCodeDataBlock), block);
}

bool CKVRHidCardioDeviceWrapper::ReadByte256(std::uint32_t& value) {
    const std::optional<std::uint8_t> byte = sendForByte(InitReadRequest(kHidCodeByte256));
    if (byte)
        value = *byte;
    return byte.has_value();
}

bool CKVRHidCardioDeviceWrapper::WriteByte256(std::uint32_t& value) {
    const std::optional<std::uint8_t> byte =
        sendForByte(OneByteWrite(kHidCodeByte256, static_cast<std::uint8_t>(value & 0xFF)));
    if (byte)
        value = *byte;
    return byte.has_value();
}

bool CKVRHidCardioDeviceWrapper::ReadByte257(std::uint8_t& value) {
    // The optional keeps a failed exchange apart from an answer byte of 0, which is a valid value.
    const std::optional<std::uint8_t> byte = sendForByte(InitReadRequest(kHidCodeByte257));
    if (byte)
        value = *byte;
    return byte.has_value();
}

bool CKVRHidCardioDeviceWrapper::WriteByte257(std::uint8_t& value) {
    const std::optional<std::uint8_t> byte = sendForByte(OneByteWrite(kHidCodeByte257, value));
    if (byte)
        value = *byte;
    return byte.has_value();
}

bool CKVRHidCardioDeviceWrapper::sendForText(const KVRHidPacket& request, QString& text) {
    // The answer goes into a local string first, so a failed exchange leaves the caller's text
    // alone.
    std::u16string answerText;
    if (!m_exchange.SendForText(request, answerText))
        return false;
    text = QString::fromStdU16String(answerText);
    return true;
}

std::optional<std::uint8_t> CKVRHidCardioDeviceWrapper::sendForByte(const KVRHidPacket& request) {
    KVRHidPacket answer{};
    if (!HidSend(request, answer))
        return std::nullopt;
    return answer[kHidPacketDataOffset];
}
