// CKVRHidCardioDeviceWrapper: one recorder attached as a USB HID device, in
// the program's own process, one operation per command code. It runs the
// same exchange as the device host and writes its trace lines to the debug
// output. The recording page reaches HID recorders through the device host;
// this wrapper is wired into no page. On failure the out parameters are left
// as they were. One thread at a time; no lock.
#pragma once

#include "KVRSDK/HidExchange/HidExchange.h"

#include <QString>
#include <cstdint>

class CKVRHidCardioDeviceWrapper {
public:
    // `opener` reaches the recorder (hidapi unless a test passes a fake).
    explicit CKVRHidCardioDeviceWrapper(HidOpener opener = HidApiOpener());

    bool Open(const QString& serial);
    void Close();

    bool HidSend(const KVRHidPacket& request, KVRHidPacket& answer);
    bool ReadText0(QString& text);
    bool ReadName(QString& text);
    // On success the name the recorder now holds replaces the text.
    bool WriteName(QString& text);
    bool ReadDataBlock(KVRHidPacket& block);
    bool ReadByte256(std::uint32_t& value);
    bool WriteByte256(std::uint32_t& value);
    bool ReadByte257(std::uint8_t& value);
    bool WriteByte257(std::uint8_t& value);

private:
    bool sendForText(const KVRHidPacket& request, QString& text);
    // Answer byte 12 of the request; no value on failure.
    std::optional<std::uint8_t> sendForByte(const KVRHidPacket& request);

    CHidExchange m_exchange;
};
