// CHidCommandHelper: the device host's only path to a HID recorder, one open
// hidapi device and the four commands the host sends (name read, idle poll,
// data read, name write), each one exchange of the shared HID exchange
// without trace lines. The packet operations are the packet library's, under
// the host's names.
#pragma once

#include "KVRSDK/HidExchange/HidExchange.h"
#include "KVRSDK/HidPacket/KVRCrc16.h"
#include "KVRSDK/HidPacket/KVRHidPacket.h"

#include <QString>

inline KVRHidPacket BuildReadRequest(std::uint16_t argument) {
    return InitReadRequest(argument);
}
inline KVRHidPacket BuildWriteNameRequest(std::u16string_view text) {
    return InitTextWriteRequest(kHidCodeName, text);
}
inline bool CheckReply(const KVRHidPacket& packet) {
    return IsValidAnswer(packet);
}
// No value for a reply without text (L of 7 or less).
inline std::optional<std::u16string> ReplyText(const KVRHidPacket& packet) {
    return GetAnswerText(packet);
}
inline std::uint16_t Crc16(const std::uint8_t* data, std::uint16_t count) {
    return KVRCrc16(data, count);
}

class CHidCommandHelper {
public:
    explicit CHidCommandHelper(HidOpener opener = HidApiOpener());

    bool Open(const QString& serial);
    void Close();
    bool Exchange(const KVRHidPacket& request, KVRHidPacket& reply);

    // The whole reply to a read with argument 128.
    bool ReadData(KVRHidPacket& block);
    bool ReadName(QString& text);
    bool Poll(QString& text);
    // On success the name the recorder now holds replaces the text.
    bool WriteName(QString& text);

private:
    bool exchangeForText(const KVRHidPacket& request, QString& text);

    CHidExchange m_exchange;
};
