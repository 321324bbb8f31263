/*
 * Connects the generic relay to a HID recorder by filling in the base class's steps with commands
 * of the HID helper. The open, opening and reopen flags it sets tell the base class how the
 * recorder stands.
 */
#include "kvrhost/HidDevice.h"

namespace {

constexpr UINT kHidKind = 3;
constexpr int kSendTimeoutMs = 5000;

} // namespace

CHidDevice::CHidDevice(const QString& serialNo, const QString& ipAddress, const QString& portNo,
                       HidOpener opener)
    : CDevice(serialNo, ipAddress, portNo, kHidKind), m_hid(std::move(opener)) {}

CHidDevice::~CHidDevice() {
    CHidDevice::Close();
}

bool CHidDevice::Open(const QString& deviceId, DWORD) {
    // Within a reopen the relay holds m_bOpening already and clears it.
    const bool held = m_bOpening.exchange(true);
    m_bOpen = false;
    if (m_hid.Open(deviceId))
        m_bOpen = true;
    // Only the call that raised the flag lowers it again.
    if (!held)
        m_bOpening = false;
    return m_bOpen;
}

void CHidDevice::Close() {
    m_hid.Close();
    m_bOpen = false;
}

bool CHidDevice::Prepare() {
    QString name;
    return m_hid.ReadName(name);
}

bool CHidDevice::CheckWhileWaiting() {
    QString text;
    return m_hid.Poll(text);
}

// Works on a copy because WriteName replaces its argument with the recorder's answer.
int CHidDevice::Rename(const QString& name) {
    QString text = name;
    return m_hid.WriteName(text) ? 1 : 0;
}

bool CHidDevice::Transfer() {
    KVRHidPacket block{};
    if (!m_hid.ReadData(block)) {
        // A failed read asks for a reopen and still returns true; false is kept for a failed send
        // to the client.
        m_bReopen = true;
        return true;
    }
    return m_sockClient.send(block.data(), block.size(), kSendTimeoutMs).ok();
}
