// The records that travel in the shared sections between the host and its
// manager: the notice record (184 bytes for READY and CLOSE, its first 176
// for SETNAMERESULT) and the name of a SETNAME request. Texts are UTF-16LE
// without terminator, cut to their fields.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kNoticeRecordSize = 184;
constexpr std::size_t kSetNameResultRecordSize = 176;
constexpr std::size_t kSetNameRequestSize = 176;

struct NoticeFields {
    QString text; // the device id, or the new name
    QString address;
    QString port;
    std::uint32_t reason = 0;
};

std::array<std::uint8_t, kNoticeRecordSize> BuildNoticeRecord(const NoticeFields& fields);
// The name in a SETNAME section's first 128 bytes: up to 64 units, ending at
// the first zero unit.
QString ReadSetNameRequest(const std::uint8_t* section);
// The section name of notice number n: "Local\KVRSharedSection" + 8 digits.
QString NoticeSectionPrefix();
