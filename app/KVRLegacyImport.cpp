/*
 * Takes a transfer package apart and reads its database. OpenPackage joins the numbered parts,
 * checks the start and end, extracts and decodes the entries into a temporary folder and loads
 * three tables into memory. The Read methods answer from those tables through SelectRow, which
 * keeps the row order of each query, so calls with a rising index do not sort again. A non-empty
 * m_strFolder tells Close that there is something to remove; Close runs before each new package
 * and in the destructor. Paths the readers return point into that folder and are valid only until
 * then.
 */
#include "app/KVRLegacyImport.h"

#include "KVRSDK/AppFolders.h"
#include "app/ArchiveEntryPath.h"
#include "app/Lzari.h"
#include "platform/shell/FileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using platform::db::FieldType;
using platform::db::FieldValue;
using platform::db::TableRows;

namespace {

// This text is 28 bytes long, hence the offset 28 in OpenPackage and CountEntries: the first
// entry's size follows it directly.
const QByteArray kFormatText = QByteArrayLiteral("MAh transfer format (DRAVO2)");
const QByteArray kTrailer = QByteArrayLiteral("ENDOFFILE");
constexpr qint64 kMinPackageBytes = 1024;
constexpr qint64 kCopyChunk = 64 * 1024;
constexpr int kMaxNameUnits = 260;

bool isCodedEntry(const QString& path) {
    return path.endsWith(QLatin1String("mdb")) || path.endsWith(QLatin1String("pak")) ||
           path.endsWith(QLatin1String("ecg"));
}

// Fails when the source ends before count bytes, so a size field larger than the rest of the file
// is noticed here. Memory use stays at one chunk however large the count is.
bool copyBytes(QFile* from, QFile* to, qint64 count) {
    QByteArray chunk;
    while (count > 0) {
        chunk = from->read(std::min(count, kCopyChunk));
        if (chunk.isEmpty() || to->write(chunk) != chunk.size())
            return false;
        count -= chunk.size();
    }
    return true;
}

bool readU32(QFile* file, quint32* value) {
    unsigned char bytes[4];
    if (file->read(reinterpret_cast<char*>(bytes), 4) != 4)
        return false;
    *value = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
    return true;
}

// Row indices of the table whose filter column holds value (all rows when
// the column is empty), ordered by Code ascending with empty Codes first;
// rows of equal Code keep their stored order.
std::vector<std::size_t> queryRows(const TableRows& table, const QString& filterColumn, UINT value) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < table.rows.size(); i++) {
        // Null, Text and Other fields never match a filter. Both sides are widened to long long,
        // so a stored -1 does not equal the unsigned value 4294967295.
        if (filterColumn.isEmpty())
            rows.push_back(i);
        else if (const FieldValue& f = table.value(i, filterColumn);
                 f.type != FieldType::Null && f.type != FieldType::Text && f.type != FieldType::Other &&
                 static_cast<long long>(f.integer) == static_cast<long long>(value))
            rows.push_back(i);
    }
    // false sorts before true, which puts empty Codes first: stored Codes 7, empty, 3 come out as
    // empty, 3, 7.
    auto code = [&table](std::size_t row) {
        const FieldValue& f = table.value(row, QStringLiteral("Code"));
        return std::pair(f.type != FieldType::Null,
                         f.type == FieldType::Null ? 0.0 : double(f.integer) + f.real);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](std::size_t a, std::size_t b) { return code(a) < code(b); });
    return rows;
}

// Readers of one typed field: a missing field or another type leaves the
// output as it was reset.
void readInt(const TableRows& t, std::size_t row, const char* name, int* out) {
    const FieldValue& f = t.value(row, QLatin1String(name));
    if (f.type == FieldType::Integer32)
        *out = static_cast<int>(f.integer);
}

void readText(const TableRows& t, std::size_t row, const char* name, QString* out) {
    const FieldValue& f = t.value(row, QLatin1String(name));
    if (f.type == FieldType::Text)
        *out = f.text;
}

void readDate(const TableRows& t, std::size_t row, const char* name, COleDateTime* out) {
    const FieldValue& f = t.value(row, QLatin1String(name));
    if (f.type == FieldType::Date)
        *out = COleDateTime(f.real);
}

bool hasIntegerCode(const TableRows& t, std::size_t row) {
    return t.value(row, QStringLiteral("Code")).type == FieldType::Integer32;
}

} // namespace

// The row behind an index of the query in *row and 1; the row count for the
// index -1; -1 past the end or without an open package.
int CKVRLegacyImport::SelectRow(const TableRows& table, const QString& filter, UINT value, int index,
                                std::size_t* row) const {
    // A table that was not loaded has no count either: index -1 then gives -1, whereas a loaded
    // table without matching rows gives 0.
    if (m_strFolder.isEmpty() || table.columns.isEmpty())
        return -1;
    // The key holds the table's address, not its contents, so a cached row list is valid only as
    // long as the table is unchanged. Close therefore clears the tables and the cache together.
    const QueryKey key(&table, filter, value);
    auto found = m_queries.find(key);
    if (found == m_queries.end())
        found = m_queries.emplace(key, queryRows(table, filter, value)).first;
    const std::vector<std::size_t>& rows = found->second;
    if (index == -1)
        return static_cast<int>(rows.size());
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
        return -1;
    *row = rows[static_cast<std::size_t>(index)];
    return 1;
}

CKVRLegacyImport::CKVRLegacyImport(const QString& tempFolder, DatabaseFactory factory)
    : m_tempFolder(tempFolder), m_factory(std::move(factory)) {
    // Only the default folder is created here, with the system's temporary path as fallback; a
    // folder given by the caller is taken as it is.
    if (m_tempFolder.isEmpty()) {
        m_tempFolder = UserTemporaryBase();
        if (m_tempFolder.isEmpty() ||
            !platform::shell::CreateFolder(m_tempFolder, platform::shell::FolderAccess::Private))
            m_tempFolder = QDir::tempPath();
    }
    if (!m_factory)
        m_factory = MakeAccessLegacyDatabase;
}

CKVRLegacyImport::~CKVRLegacyImport() {
    Close();
}

void CKVRLegacyImport::Close() {
    if (m_strFolder.isEmpty())
        return;
    // The database goes first because its file lies in the folder that is removed below.
    if (m_db)
        m_db->Close();
    m_db.reset();
    m_groups = m_patients = m_records = TableRows();
    m_queries.clear();
    QDir(m_strFolder).removeRecursively();
    m_strFolder.clear();
    m_progress = nullptr;
    m_nEntries = 0;
}

// Returns the extraction folder, or an empty string on failure. A failure after the folder was
// made leaves m_strFolder set, so the next Close still removes what was extracted.
QString CKVRLegacyImport::OpenPackage(const QString& packagePath, Progress progress, int* recordCount,
                                      const std::atomic<bool>* cancel) {
    Close();
    m_progress = std::move(progress);
    *recordCount = 0;
    const QFileInfo first(packagePath);
    if (!first.isFile() || !packagePath.endsWith(QLatin1String(".z")) || first.size() < kMinPackageBytes)
        return QString();
    if (!MakeExtractionFolder(packagePath))
        return QString();
    QFile joined(m_strFolder + QStringLiteral("/data.z"));
    if (!joined.open(QIODevice::ReadWrite | QIODevice::Truncate) || !JoinParts(packagePath, &joined) ||
        !CheckFrame(&joined))
        return QString();
    // Counted before the extraction, as the progress callback gets the total from its first call
    // on. Counting moves the file position, so the seek back to the first entry must follow it.
    m_nEntries = CountEntries(&joined);
    if (!joined.seek(28) || !Report(0, cancel) || !ExtractAll(&joined, cancel))
        return QString();
    joined.close();
    // ExtractAll also succeeds after stopping at a damaged entry, so it is the database and its
    // record table that decide here whether the package can be used.
    m_db = m_factory();
    if (!m_db || !m_db->Open(m_strFolder + QLatin1Char('/') + QLatin1String(kDatabaseName)) || !LoadTables())
        return QString();
    *recordCount = static_cast<int>(m_records.rows.size());
    return m_strFolder;
}

// temporary folder/_kvr_tech/<first part's file name>, both made here. A
// "_kvr_tech" that is a link or another user's folder is not used.
bool CKVRLegacyImport::MakeExtractionFolder(const QString& packagePath) {
    const QString tech = m_tempFolder + QStringLiteral("/_kvr_tech");
    if (!platform::shell::CreateFolder(tech, platform::shell::FolderAccess::Private))
        return false;
    QString folder;
    if (!ResolveEntryPath(tech, QFileInfo(packagePath).fileName(), false, &folder))
        return false;
    // The result of mkdir is not used, since the folder may already exist; isDir decides below.
    // m_strFolder is set before that test, so Close can clean up in either case.
    QDir().mkdir(folder);
    m_strFolder = folder;
    return QFileInfo(folder).isDir();
}

bool CKVRLegacyImport::JoinParts(const QString& packagePath, QFile* joined) const {
    // The parts of "a.z" are "a.z", "a.z01", "a.z02" and so on. The first one that cannot be
    // opened ends the series. If that is "a.z" itself, the joined file stays empty and CheckFrame
    // refuses it.
    for (int part = 0;; part++) {
        QFile in(part == 0 ? packagePath : packagePath + QString::asprintf("%.2d", part));
        if (!in.open(QIODevice::ReadOnly))
            return true;
        if (!copyBytes(&in, joined, in.size()))
            return false;
    }
}

bool CKVRLegacyImport::CheckFrame(QFile* joined) {
    const qint64 size = joined->size();
    // The smallest frame has 28 + 4 + 9 = 41 bytes: text, one entry size and trailer. The length
    // is tested first, so the seek from the end cannot go below 0.
    if (size < kFormatText.size() + 4 + kTrailer.size() || !joined->seek(size - kTrailer.size()) ||
        joined->read(kTrailer.size()) != kTrailer)
        return false;
    return joined->seek(0) && joined->read(kFormatText.size()) == kFormatText;
}

// Walks the entries from the first size on: size, content, then name length
// and name before the next size. The trailer's first byte is read as one more
// name length, so the count ends one above the number of entries.
int CKVRLegacyImport::CountEntries(QFile* joined) const {
    int count = 0;
    qint64 pos = 28;
    for (;;) {
        // Stays 0 when no size can be read. For one entry of 100 bytes, pos goes from 28 to 132,
        // where the trailer's 'E' counts as a name length of 69 and moves it to 202. The second
        // turn finds no size there, reaches 206, fails to read a byte and returns 2. Since pos
        // grows in each turn, the loop ends.
        quint32 entrySize = 0;
        if (joined->seek(pos))
            readU32(joined, &entrySize);
        pos += 4 + qint64(entrySize);
        count++;
        char nameLength = 0;
        if (!joined->seek(pos) || !joined->getChar(&nameLength))
            return count;
        pos += 1 + static_cast<unsigned char>(nameLength);
    }
}

bool CKVRLegacyImport::ExtractAll(QFile* joined, const std::atomic<bool>* cancel) {
    // The first entry carries no name and is taken as the database; each later name stands between
    // the content before it and its own size.
    QString name = QLatin1String(kDatabaseName);
    for (int extracted = 1;; extracted++) {
        QString outPath;
        if (!ResolveEntryPath(m_strFolder, name, false, &outPath) || !ExtractEntry(joined, outPath))
            return true; // a refused or damaged entry ends the extraction
        if (!Report(extracted, cancel))
            return false;
        // At the trailer, ReadNextName takes 'E' as a length of 69, finds only the 8 bytes
        // "NDOFFILE" and fails, which is the normal end of this loop.
        if (!ReadNextName(joined, &name))
            return true;
    }
}

bool CKVRLegacyImport::ReadNextName(QFile* package, QString* name) const {
    char length = 0;
    if (!package->getChar(&length) || length == 0)
        return false;
    // The cast matters where char is signed: a length of 200 would otherwise be read as -56.
    const QByteArray bytes = package->read(static_cast<unsigned char>(length));
    if (bytes.size() != static_cast<unsigned char>(length))
        return false;
    *name = QString::fromLocal8Bit(bytes).left(kMaxNameUnits);
    return true;
}

// Copies the next entry to outPath; database and record files are stored
// coded and decoded on the way. A file that does not decode is removed, so
// no empty record is imported from it; the entries after it still follow.
bool CKVRLegacyImport::ExtractEntry(QFile* package, const QString& outPath) const {
    if (outPath.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(outPath).path());
    quint32 size = 0;
    if (!readU32(package, &size))
        return false;
    const bool coded = isCodedEntry(outPath);
    // A coded entry is first copied under a side name, such as "x.ecg$", and decoded from there,
    // so its coded bytes do not appear under the final name.
    QFile target(coded ? outPath + QLatin1Char('$') : outPath);
    // A link under the target name is refused, because opening it would overwrite the file it
    // points to.
    if (QFileInfo(target.fileName()).isSymLink() ||
        !target.open(QIODevice::WriteOnly | QIODevice::Truncate) || !copyBytes(package, &target, size))
        return false;
    target.close();
    if (coded) {
        // The package already stands behind this entry's content, so a decoding failure does not
        // disturb the reading of the next name.
        if (!LzariCodeFileW(target.fileName(), outPath, FALSE))
            QFile::remove(outPath);
        target.remove();
    }
    return true;
}

bool CKVRLegacyImport::Report(LPARAM position, const std::atomic<bool>* cancel) const {
    // The callback runs before the cancel flag is looked at, so the current step is reported even
    // when the flag is already set. Either one can stop the import.
    if (m_progress && m_progress(static_cast<WPARAM>(m_nEntries), position) == -1)
        return false;
    return !(cancel && cancel->load());
}

// The record table must be there; a missing group or patient table leaves
// its readers answering -1, as a failing query would.
bool CKVRLegacyImport::LoadTables() {
    m_db->ReadTable(QStringLiteral("Groups"), &m_groups);
    m_db->ReadTable(QStringLiteral("Pacients"), &m_patients);
    return m_db->ReadTable(QStringLiteral("Records"), &m_records);
}

// extraction folder/<code in eight digits>/<the old path's file name>, empty
// when the old path names no file after a backslash or names anything but
// one plain file name there.
QString CKVRLegacyImport::ExtractedPath(UINT code, const QString& oldPath) const {
    const qsizetype slash = oldPath.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0)
        return QString();
    // Only the file name of the old path is kept: code 12 and "C:\Base\00000003\a.ecg" give
    // "00000012/a.ecg" inside the extraction folder.
    const QString fileName = oldPath.mid(slash + 1);
    QString path;
    if (fileName.contains(QLatin1Char('/')) ||
        !ResolveEntryPath(m_strFolder, QString::asprintf("%.8u", code) + QLatin1Char('/') + fileName, false,
                          &path))
        return QString();
    return path;
}

int CKVRLegacyImport::ReadGroups(int index, LegacyGroup* group) const {
    *group = LegacyGroup();
    std::size_t row = 0;
    const int result = SelectRow(m_groups, QString(), 0, index, &row);
    // The result alone is ambiguous: in a table with a single row, index -1 returns the count 1,
    // the same number as a row that was found. Only the index tells them apart.
    if (result != 1 || index == -1)
        return result;
    if (!hasIntegerCode(m_groups, row))
        return -1;
    readInt(m_groups, row, "Code", &group->code);
    readText(m_groups, row, "Name", &group->name);
    readText(m_groups, row, "Note", &group->note);
    return 1;
}

int CKVRLegacyImport::ReadPatients(int index, UINT groupCode, LegacyPatient* patient) const {
    *patient = LegacyPatient();
    // Set before the row is looked up, so the current time remains when DateB is missing or is not
    // a date.
    patient->birthDate = COleDateTime::GetCurrentTime();
    std::size_t row = 0;
    const int result = SelectRow(m_patients, QStringLiteral("GroupID"), groupCode, index, &row);
    if (result != 1 || index == -1)
        return result;
    if (!hasIntegerCode(m_patients, row))
        return -1;
    const TableRows& t = m_patients;
    readInt(t, row, "Code", &patient->code);
    readText(t, row, "FName", &patient->fName);
    readText(t, row, "SName", &patient->sName);
    readText(t, row, "TName", &patient->tName);
    const FieldValue& pol = t.value(row, QStringLiteral("Pol"));
    // Only a Boolean field that is true gives 1; an empty field or one of another type gives 0.
    patient->pol = pol.type == FieldType::Boolean && pol.integer != 0 ? 1 : 0;
    readDate(t, row, "DateB", &patient->birthDate);
    readText(t, row, "HomePhone", &patient->homePhone);
    readText(t, row, "WorkPhone", &patient->workPhone);
    readText(t, row, "Police", &patient->police);
    readText(t, row, "City", &patient->city);
    readText(t, row, "Street", &patient->street);
    readText(t, row, "Region", &patient->region);
    readInt(t, row, "Home", &patient->home);
    readInt(t, row, "Corp", &patient->corp);
    readInt(t, row, "Appartment", &patient->appartment);
    readText(t, row, "Workplace", &patient->workplace);
    readText(t, row, "Post", &patient->post);
    readText(t, row, "CardNum", &patient->cardNum);
    readText(t, row, "Result", &patient->result);
    QString photo;
    readText(t, row, "Photo", &photo);
    // Needs the code read above, which names the folder. Without a photo the old path is empty,
    // has no backslash and gives an empty result.
    patient->photoPath = ExtractedPath(static_cast<UINT>(patient->code), photo);
    return 1;
}

int CKVRLegacyImport::ReadRecords(int index, UINT patientCode, LegacyRecord* record) const {
    *record = LegacyRecord();
    record->date = COleDateTime::GetCurrentTime();
    std::size_t row = 0;
    const int result = SelectRow(m_records, QStringLiteral("Pacient"), patientCode, index, &row);
    if (result != 1 || index == -1)
        return result;
    // Unlike the readers of groups and patients, this one accepts a row without an integer Code;
    // the code then stays as LegacyRecord sets it.
    const TableRows& t = m_records;
    readInt(t, row, "Code", &record->code);
    QString oldPath;
    readText(t, row, "Path", &oldPath);
    // The folder comes from patientCode, the value the rows were filtered by, not from the
    // record's own Code.
    record->path = ExtractedPath(patientCode, oldPath);
    readDate(t, row, "Date", &record->date);
    readText(t, row, "Tag", &record->tag);
    readText(t, row, "Press", &record->press);
    readText(t, row, "Note", &record->note);
    return 1;
}
