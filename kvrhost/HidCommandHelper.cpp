#include "kvrhost/HidCommandHelper.h"

namespace {

std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

CHidCommandHelper::CHidCommandHelper(HidOpener opener) : m_exchange(std::move(opener)) {}

bool CHidCommandHelper::Open(const QString& serial) {
    return m_exchange.Open(Utf16(serial));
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

bool CHidCommandHelper::WriteName(QString& text) {
    return exchangeForText(BuildWriteNameRequest(Utf16(text)), text);
}

bool CHidCommandHelper::exchangeForText(const KVRHidPacket& request, QString& text) {
    KVRHidPacket reply{};
    if (!Exchange(request, reply))
        return false;
    const std::optional<std::u16string> replyText = ReplyText(reply);
    if (!replyText)
        return false;
    text = QString::fromStdU16String(*replyText);
    return true;
}
