/*
 * Checks the byte layout of a notice record and how a name is read back from a set-name request.
 * Texts are compared through unitsAt, so the tests state the byte offsets themselves.
 */
#include "kvrhost/NoticeRecord.h"

#include <gtest/gtest.h>

namespace {

QString unitsAt(const std::uint8_t* bytes, int units) {
    QString text;
    // Units are stored low byte first: the bytes AC 20 give U+20AC.
    for (int i = 0; i < units; ++i)
        text.append(QChar(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8))));
    return text;
}

TEST(NoticeRecord, TextsAreCutToTheirFieldsWithoutTerminator) {
    // This id fills the field exactly, with a last unit that needs both bytes; the next one is six
    // units too long, so its 'c's must vanish.
    const QString id64 = QString(63, u'a') + u'\u20AC';
    const QString id70 = QString(64, u'b') + QString(6, u'c');
    for (const QString& id : {id64, id70}) {
        const auto record = BuildNoticeRecord({id, "127.0.0.100", "65535", 3});
        EXPECT_EQ(unitsAt(record.data(), 64), id.left(64));
        // The address field holds 16 units, the port field 6.
        EXPECT_EQ(unitsAt(record.data() + 128, 11), QStringLiteral("127.0.0.100"));
        EXPECT_EQ(record[128 + 22], 0);
        EXPECT_EQ(unitsAt(record.data() + 160, 5), QStringLiteral("65535"));
        // The port field ends at 160 + 6 * 2 = 172, so the reason follows it directly.
        EXPECT_EQ(record[172], 3);
        for (size_t i = 173; i < record.size(); ++i)
            EXPECT_EQ(record[i], 0) << i;
    }
    const auto cut = BuildNoticeRecord({"x", QString(20, u'9'), QString(9, u'8'), 0});
    EXPECT_EQ(unitsAt(cut.data() + 128, 16), QString(16, u'9'));
    EXPECT_EQ(unitsAt(cut.data() + 160, 6), QString(6, u'8'));
    EXPECT_EQ(cut[172], 0);
}

TEST(NoticeRecord, ASetNameRequestEndsAtItsFirstZeroOrAfter64Units) {
    std::array<std::uint8_t, kSetNameRequestSize> section{};
    for (int i = 0; i < 64; ++i)
        section[2 * i] = 'n';
    section[128] = 'x'; // beyond the name's field
    EXPECT_EQ(ReadSetNameRequest(section.data()), QString(64, u'n'));
    section[2 * 5] = 0;
    EXPECT_EQ(ReadSetNameRequest(section.data()), QString(5, u'n'));
}

} // namespace
