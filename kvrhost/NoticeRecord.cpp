/*
 * Packs a notice into a fixed-layout byte record and unpacks a name from the same text field at
 * the record's start. Numbers and text units are written low byte first by hand, so the layout
 * does not depend on the machine.
 */
#include "kvrhost/NoticeRecord.h"

#include <algorithm>

namespace {

constexpr std::size_t kTextOffset = 0, kTextBytes = 128;
constexpr std::size_t kAddressOffset = 128, kAddressBytes = 32;
constexpr std::size_t kPortOffset = 160, kPortBytes = 12;
constexpr std::size_t kReasonOffset = 172;

void putText(std::uint8_t* field, std::size_t fieldBytes, const QString& text) {
    // A field holds half as many units as bytes: 64 for the text, 16 for the address, 6 for the
    // port. Longer text is cut.
    const std::size_t units = std::min<std::size_t>(static_cast<std::size_t>(text.size()), fieldBytes / 2);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = text.at(static_cast<qsizetype>(i)).unicode();
        field[2 * i] = static_cast<std::uint8_t>(unit & 0xFF);
        field[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
    }
}

} // namespace

std::array<std::uint8_t, kNoticeRecordSize> BuildNoticeRecord(const NoticeFields& fields) {
    // Starts zeroed, so short texts are zero-padded and bytes 176 to 183, which nothing below
    // fills, stay zero.
    std::array<std::uint8_t, kNoticeRecordSize> record{};
    putText(record.data() + kTextOffset, kTextBytes, fields.text);
    putText(record.data() + kAddressOffset, kAddressBytes, fields.address);
    putText(record.data() + kPortOffset, kPortBytes, fields.port);
    for (int i = 0; i < 4; ++i)
        record[kReasonOffset + i] = static_cast<std::uint8_t>(fields.reason >> (8 * i));
    return record;
}

QString ReadSetNameRequest(const std::uint8_t* section) {
    QString name;
    for (std::size_t i = 0; i < kTextBytes / 2; ++i) {
        const auto unit = static_cast<char16_t>(section[2 * i] | (section[2 * i + 1] << 8));
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    return name;
}

QString NoticeSectionPrefix() {
    return QStringLiteral("Local\\KVRSharedSection");
}
