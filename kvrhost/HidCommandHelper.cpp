/*
 * Turns the host's recorder commands into single request and reply exchanges on one HID
 * connection. Name read, poll and name write share one path that yields the reply's text, while
 * the data read hands back the packet itself. Open has to succeed before the commands can reach a
 * recorder.
 */
#include "kvrhost/HidCommandHelper.h"

CHidCommandHelper::CHidCommandHelper(HidOpener opener) : m_exchange(std::move(opener)) {}

bool CHidCommandHelper::Open(const QString& serial) {
    return m_exchange.Open(serial.toStdU16String());
}

void CHidCommandHelper::Close() {
    m_exchange.Close();
}

bool CHidCommandHelper::Exchange(const KVRHidPacket& request, KVRHidPacket& reply) {
    return m_exchange.Send(request, reply);
}

bool CHidCommandHelper::ReadData(KVRHidPacket& block) {
    return Exchange(BuildReadRequest(kHidCodeDataBlock), block);
}

bool CHidCommandHelper::ReadName(QString& text) {
    return exchangeForText(BuildReadRequest(kHidCodeName), text);
}

bool CHidCommandHelper::Poll(QString& text) {
    return exchangeForText(BuildReadRequest(kHidCodeText), text);
}

// The text is input and output: the request is built from it before the reply can overwrite it.
bool CHidCommandHelper::WriteName(QString& text) {
    return exchangeForText(BuildWriteNameRequest(text.toStdU16String()), text);
}

// Works on a local string, so the caller's text is unchanged when the exchange fails.
bool CHidCommandHelper::exchangeForText(const KVRHidPacket& request, QString& text) {
    std::u16string replyText;
    if (!m_exchange.SendForText(request, replyText))
        return false;
    text = QString::fromStdU16String(replyText);
    return true;
}
