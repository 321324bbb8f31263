/*
 * Turns a list of tables into one flat byte stream and back. The stream holds the magic number and
 * the table count, then for each table its name, column count, column names, row count and the
 * fields row by row. Writer and reader must change together, since nothing in the stream names its
 * parts. A failure at any depth of decoding makes DecodeTables return nothing, never part of the
 * tables.
 */
#include "platform/db/TableSetCodec.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>

namespace platform::db {

namespace {

constexpr quint32 kMagic = 0x4B564442; // "KVDB"
// QDataStream's format depends on its version, so both directions set this one.
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// Least bytes of one encoded field, so that a count is checked against the
// bytes left before anything is reserved for it.
constexpr qint64 kMinFieldBytes = 4 + 8 + 8 + 4;

// With empty text this writes 4 + 8 + 8 + 4 = 24 bytes, the sum kMinFieldBytes relies on.
void WriteField(QDataStream& out, const FieldValue& field) {
    out << static_cast<qint32>(field.type) << static_cast<qint64>(field.integer) << field.real << field.text;
}

bool ReadField(QDataStream& in, FieldValue* field) {
    qint32 type = 0;
    qint64 integer = 0;
    in >> type >> integer >> field->real >> field->text;
    // The range check relies on Null being the first enumerator and Other the last.
    if (in.status() != QDataStream::Ok || type < static_cast<qint32>(FieldType::Null) ||
        type > static_cast<qint32>(FieldType::Other))
        return false;
    field->type = static_cast<FieldType>(type);
    field->integer = integer;
    return true;
}

// A count read from the bytes, refused when the bytes left cannot hold that
// many items of least size itemBytes.
bool ReadCount(QDataStream& in, qint64 itemBytes, quint64* count) {
    in >> *count;
    // Dividing avoids an overflow that multiplying a huge count could cause. With 50 bytes left
    // and items of 24, 50 / 24 gives 2, so a count of 3 is refused.
    return in.status() == QDataStream::Ok && *count <= quint64(in.device()->bytesAvailable() / itemBytes);
}

bool ReadRows(QDataStream& in, TableRows* rows) {
    quint64 columns = 0;
    if (!ReadCount(in, 4, &columns))
        return false;
    for (quint64 i = 0; i < columns; ++i) {
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok)
            return false;
        rows->columns << name;
    }
    quint64 count = 0;
    // A row of three columns needs at least 72 bytes. The maximum with 1 keeps the divisor above
    // zero for a table without columns.
    if (!ReadCount(in, kMinFieldBytes * std::max<qint64>(rows->columns.size(), 1), &count))
        return false;
    rows->rows.resize(count);
    for (std::vector<FieldValue>& row : rows->rows) {
        row.resize(static_cast<std::size_t>(rows->columns.size()));
        for (FieldValue& field : row)
            if (!ReadField(in, &field))
                return false;
    }
    return true;
}

} // namespace

QByteArray EncodeTables(const std::vector<NamedTable>& tables) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << static_cast<quint64>(tables.size());
    for (const NamedTable& table : tables) {
        out << table.name << static_cast<quint64>(table.rows.columns.size());
        for (const QString& column : table.rows.columns)
            out << column;
        // Each row gets exactly one field per column, because the reader takes the row length from
        // the column count: a short row is filled up with Null fields and surplus values are
        // dropped.
        out << static_cast<quint64>(table.rows.rows.size());
        for (const std::vector<FieldValue>& row : table.rows.rows)
            for (qsizetype column = 0; column < table.rows.columns.size(); ++column)
                WriteField(out, static_cast<std::size_t>(column) < row.size() ? row[column] : FieldValue());
    }
    return bytes;
}

std::optional<std::vector<NamedTable>> DecodeTables(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    in >> magic;
    quint64 count = 0;
    // The least table is an empty name (4 bytes) and two counts (8 each).
    if (in.status() != QDataStream::Ok || magic != kMagic || !ReadCount(in, 4 + 8 + 8, &count))
        return std::nullopt;
    std::vector<NamedTable> tables(count);
    for (NamedTable& table : tables) {
        in >> table.name;
        if (in.status() != QDataStream::Ok || !ReadRows(in, &table.rows))
            return std::nullopt;
    }
    // Bytes left over after the last table also make the encoding invalid.
    if (!in.atEnd())
        return std::nullopt;
    return tables;
}

} // namespace platform::db
