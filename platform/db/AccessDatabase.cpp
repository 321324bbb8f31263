/*
 * Reads Access databases through mdbtools and copies whole tables into memory. open reads the
 * catalog once, and tableNames and readTable then search it. For each row the library fills one
 * text buffer per column, and readField turns each into a FieldValue, taking numbers and dates
 * from the raw bytes of the page instead of from their text. Buffers and page are reused by the
 * next fetch, so the values are copied out row by row.
 */
#include "platform/db/AccessDatabase.h"

#include <QFileInfo>
#include <cmath>

extern "C" {
#include <mdbtools.h>
}

namespace platform::db {

namespace {

// Large enough for every memo of the old program's databases.
constexpr std::size_t kBindSize = 256 * 1024;

// Types without a case of their own become Other, and readField hands them on as text.
FieldType fieldTypeOf(int columnType) {
    switch (columnType) {
    case MDB_BOOL:
        return FieldType::Boolean;
    case MDB_BYTE:
        return FieldType::Byte;
    case MDB_INT:
        return FieldType::Integer16;
    case MDB_LONGINT:
        return FieldType::Integer32;
    case MDB_MONEY:
        return FieldType::Currency;
    case MDB_FLOAT:
        return FieldType::Single;
    case MDB_DOUBLE:
        return FieldType::Double;
    case MDB_DATETIME:
        return FieldType::Date;
    case MDB_TEXT:
    case MDB_MEMO:
        return FieldType::Text;
    default:
        return FieldType::Other;
    }
}

// Width in the row of the fixed-size types whose raw bytes are read.
int rawWidth(int columnType) {
    // A width of 0 sends the column down the text path in readField. A type added here also needs
    // a matching case in readRawNumber, or it is read as a double.
    switch (columnType) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_MONEY:
        return 8;
    default:
        return 0;
    }
}

// One bound column of a table being read.
struct BoundColumn {
    // Owned by the table definition, so it must not be used after mdb_free_tabledef.
    MdbColumn* column = nullptr;
    std::vector<char> buffer;
    // Written by the library at each fetch: the length of the text in the buffer.
    int length = 0;
};

void readRawNumber(MdbHandle* mdb, const BoundColumn& bound, FieldValue* value) {
    // The page and the value's start describe the row fetched last, so this must run before the
    // next fetch.
    unsigned char* page = mdb->pg_buf;
    const int start = bound.column->cur_value_start;
    switch (bound.column->col_type) {
    case MDB_BYTE:
        value->integer = mdb_get_byte(page, start);
        break;
    case MDB_INT:
        // The cast restores the sign: the bits 0xFFFF become -1.
        value->integer = static_cast<short>(mdb_get_int16(page, start));
        break;
    case MDB_LONGINT:
        value->integer = static_cast<std::int32_t>(mdb_get_int32(page, start));
        break;
    case MDB_FLOAT:
        value->real = mdb_get_single(page, start);
        break;
    case MDB_MONEY: {
        // Currency is a signed 64-bit count of ten-thousandths, lowest byte first, so the loop
        // starts at the top byte. The shift is done unsigned to stay defined for negative amounts.
        // 12.34 is stored as 123400 units.
        long long units = 0;
        for (int i = 7; i >= 0; i--)
            units = static_cast<long long>(static_cast<unsigned long long>(units) << 8 |
                                           mdb_get_byte(page, start + i));
        value->real = static_cast<double>(units) / 10000.0;
        break;
    }
    default:
        // Doubles and dates both arrive here; a date is stored as its day count.
        value->real = mdb_get_double(page, start);
        break;
    }
}

FieldValue readField(MdbHandle* mdb, const BoundColumn& bound) {
    FieldValue value;
    const int type = bound.column->col_type;
    const int width = rawWidth(type);
    // A negative length counts as empty, and one beyond the bind size is cut, so the text is never
    // read past the buffer.
    const std::size_t length = std::min<std::size_t>(std::max(bound.length, 0), kBindSize);
    // Filled in for numeric columns as well, whose values then carry both the library's text and
    // the number.
    value.text = QString::fromUtf8(bound.buffer.data(), static_cast<qsizetype>(length));
    if (type == MDB_BOOL) {
        value.type = FieldType::Boolean;
        // Booleans are settled before the null checks, so they come out as 0 or 1 and not as null.
        value.integer = value.text == QLatin1String("1") ? 1 : 0;
        return value;
    }
    if (width > 0) {
        // A fixed-size value of another width is a null (or damaged) field.
        if (bound.column->cur_value_len != width || bound.column->cur_value_start < 0 ||
            bound.column->cur_value_start + width > static_cast<int>(sizeof mdb->pg_buf)) {
            return FieldValue();
        }
        value.type = fieldTypeOf(type);
        readRawNumber(mdb, bound, &value);
        // An infinity or NaN in a floating-point field is treated like a field of the wrong width.
        if (!std::isfinite(value.real))
            return FieldValue();
        return value;
    }
    // An empty text or memo stays Text, so a null one cannot be told from an empty one. Other
    // types without content become Null.
    value.type = length == 0 && type != MDB_TEXT && type != MDB_MEMO ? FieldType::Null : fieldTypeOf(type);
    return value;
}

} // namespace

struct AccessDatabase::Handle {
    MdbHandle* mdb = nullptr;
    // Lets the early returns in open close the file without further code.
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

int TableRows::columnIndex(const QString& name) const {
    // Names are compared without regard to case, and the first match wins.
    for (int i = 0; i < columns.size(); i++)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldValue& TableRows::value(std::size_t row, const QString& column) const {
    // Static, because the function returns a reference that must outlive the call. An unknown
    // column, a row past the end and a short row all give this value.
    static const FieldValue null;
    const int index = columnIndex(column);
    if (index < 0 || row >= rows.size() || static_cast<std::size_t>(index) >= rows[row].size())
        return null;
    return rows[row][static_cast<std::size_t>(index)];
}

AccessDatabase::AccessDatabase() = default;
// Defaulted here, where Handle is complete, so that its destructor can run when m_handle is
// destroyed.
AccessDatabase::~AccessDatabase() = default;

bool AccessDatabase::open(const QString& path) {
    // The previous database goes first, so after a failed open none is open.
    close();
    m_error.clear();
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("no such file: %1").arg(path);
        return false;
    }
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb) {
        m_error = QStringLiteral("not an Access database: %1").arg(path);
        return false;
    }
    // Must agree with the buffers of readTable, as it tells the library how much it may write to
    // each.
    mdb_set_bind_size(handle->mdb, kBindSize);
    if (!mdb_read_catalog(handle->mdb, MDB_TABLE)) {
        m_error = QStringLiteral("cannot read the table list: %1").arg(path);
        return false;
    }
    // Taken over only once the catalog has been read, so isOpen implies a usable table list.
    m_handle = std::move(handle);
    return true;
}

void AccessDatabase::close() {
    m_handle.reset();
}

bool AccessDatabase::isOpen() const {
    return m_handle != nullptr;
}

QStringList AccessDatabase::tableNames() const {
    QStringList names;
    if (!m_handle)
        return names;
    GPtrArray* catalog = m_handle->mdb->catalog;
    for (guint i = 0; catalog && i < catalog->len; i++) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalog, i));
        // System tables are left out of this list only; readTable still finds one by its name.
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

bool AccessDatabase::readTable(const QString& name, TableRows* out) {
    *out = TableRows();
    if (!m_handle) {
        m_error = QStringLiteral("no database is open");
        return false;
    }
    MdbHandle* mdb = m_handle->mdb;
    MdbCatalogEntry* found = nullptr;
    // Stops at the first table whose name matches, ignoring case.
    for (guint i = 0; mdb->catalog && i < mdb->catalog->len && !found; i++) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE &&
            QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            found = entry;
    }
    MdbTableDef* table = found ? mdb_read_table(found) : nullptr;
    if (!table) {
        m_error = QStringLiteral("no table %1").arg(name);
        return false;
    }
    mdb_read_columns(table);
    mdb_rewind_table(table);
    // Sized once and not changed afterwards: the library keeps pointers to each buffer and length,
    // which a reallocation would leave dangling.
    std::vector<BoundColumn> bound(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; i++) {
        bound[i].column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        // One byte more than the bind size leaves room for a terminator.
        bound[i].buffer.assign(kBindSize + 1, '\0');
        // The library numbers columns from 1, the array from 0.
        mdb_bind_column(table, static_cast<int>(i) + 1, bound[i].buffer.data(), &bound[i].length);
        out->columns << QString::fromUtf8(bound[i].column->name);
    }
    while (mdb_fetch_row(table)) {
        std::vector<FieldValue> row;
        row.reserve(bound.size());
        // Fields are added in column order, so an index from columnIndex fits every row.
        for (const BoundColumn& column : bound)
            row.push_back(readField(mdb, column));
        out->rows.push_back(std::move(row));
    }
    // Comes after the last use of the bound columns; names and values in the output are copies and
    // remain valid.
    mdb_free_tabledef(table);
    return true;
}

} // namespace platform::db
