/*
 * Connects to a recorder over a radio link and moves bytes between it and the client, one pass at
 * a time. The base class's worker calls Open and then Transfer again and again. A failed send or
 * an ended link sets m_bReopen and still returns true, so the worker connects anew while the
 * client stays connected.
 */
#include "kvrhost/BluetoothDevice.h"

#include <cstdlib>

CBluetoothDevice::CBluetoothDevice(const QString& deviceId, const QString& ipAddress, const QString& portNo,
                                   std::unique_ptr<platform::devices::RfcommLink> link)
    : CDevice(deviceId, ipAddress, portNo, 2), m_link(std::move(link)), m_buffer(kBufferSize) {}

// The base destructor cannot do this: when it runs, this class's Close and its link are already
// gone.
CBluetoothDevice::~CBluetoothDevice() {
    CBluetoothDevice::Close();
}

std::uint64_t CBluetoothDevice::AddressOf(const QString& deviceId) {
    const QByteArray text = deviceId.toLatin1();
    return static_cast<std::uint64_t>(std::strtoll(text.constData(), nullptr, 10));
}

bool CBluetoothDevice::Open(const QString& deviceId, DWORD) {
    // Without a link m_bOpen is still false, so this reports failure; with a link already up it
    // reports the present state and connects nothing.
    if (!m_link || m_link->IsOpen())
        return m_bOpen;
    m_bOpening = true;
    m_bOpen = m_link->Connect(AddressOf(deviceId), [this] { return m_bStop.load(); });
    m_bOpening = false;
    return m_bOpen;
}

void CBluetoothDevice::Close() {
    if (m_link)
        m_link->Close();
    m_bOpen = false;
}

bool CBluetoothDevice::Transfer() {
    std::size_t fromClient = 0;
    if (!ReceiveFromClient(m_buffer.data(), kBufferSize, &fromClient))
        return false;
    // Both directions share m_buffer, so the client's bytes must be sent before Receive overwrites
    // them.
    if (fromClient > 0 && !m_link->Send(m_buffer.data(), fromClient)) {
        m_bReopen = true; // the bytes are lost; the next pass connects anew
        return true;
    }
    const platform::net::IoResult fromRecorder = m_link->Receive(m_buffer.data(), kBufferSize);
    switch (fromRecorder.status) {
    case platform::net::IoResult::Timeout:
        return true;
    case platform::net::IoResult::Closed:
        // The link has ended: without a new connect nothing more would come.
        m_bReopen = true;
        return true;
    case platform::net::IoResult::Error:
        return false;
    case platform::net::IoResult::Ok:
        break;
    }
    return SendToClient(m_buffer.data(), fromRecorder.bytes);
}
