/*
 * Keeps a key file in memory as a list of pairs and rewrites the whole file when something
 * changed. Load binds m_path and fills m_pairs through ReadFile, Parse and ParseLine; Set edits
 * the list and marks it dirty; Close saves through Save and Serialise and then empties the object.
 * A non-empty m_path means the object is bound, and Get, Set and GetNextPair refuse to work
 * without it. WriteKey, ReadKey and ConvertFile run the whole round from Load to Close in one
 * call.
 */
#include "KVRSDK/KVRKeyFile.h"

#include "KVRSDK/ExclusiveFile.h"

#include <chrono>
#include <new>
#include <string>
#include <thread>

namespace {

// Constant-initialised, so key files work during static initialisation too.
constexpr QLatin1String kCrLf("\r\n");
constexpr QLatin1String kLf("\n");
constexpr QLatin1String kEscapedBreak("\\n");

void Pause(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool IsMarker(DWORD unit) {
    return unit == CKVRKeyFile::kPlainMarker || unit == CKVRKeyFile::kScrambledMarker;
}

// Writes the low byte first whatever the byte order of the machine: marker 0x005E becomes 5E 00.
void AppendUnits(QByteArray& out, const char16_t* units, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        out.append(static_cast<char>(units[i] & 0xFF));
        out.append(static_cast<char>(units[i] >> 8));
    }
}

} // namespace

CKVRKeyFile::CKVRKeyFile() = default;

CKVRKeyFile::~CKVRKeyFile() {
    if (!Close(1, 1000))
        Clear();
}

BOOL CKVRKeyFile::Load(const QString& path, unsigned tries, DWORD pauseMs) {
    if (path.isEmpty())
        return FALSE;
    // Content that cannot be saved now is dropped rather than carried over
    // into the file bound next.
    if (!Close(1, 1000))
        Clear();
    // Set only after Close, which needs the old path for saving and then clears it.
    m_path = path;
    return ReadFile(path, tries, pauseMs) ? TRUE : FALSE;
}

bool CKVRKeyFile::ReadFile(const QString& path, unsigned tries, DWORD pauseMs) {
    QByteArray bytes;
    kvrfile::ReadStatus status = kvrfile::ReadStatus::Failed;
    for (unsigned attempt = 0; attempt < tries; ++attempt) {
        // The pause falls between attempts only, so three tries wait twice. With zero tries
        // nothing is read and the status stays Failed.
        if (attempt > 0)
            Pause(pauseMs);
        status = kvrfile::ReadExclusive(path, bytes, kMaxFileBytes + 1);
        if (status == kvrfile::ReadStatus::Ok)
            break;
    }
    if (status != kvrfile::ReadStatus::Ok)
        return false;
    // An odd last byte is dropped: 7 bytes give 3 units. A file too short for the marker counts as
    // unreadable.
    const qsizetype units = bytes.size() / 2;
    if (units == 0 || units * 2 > kMaxFileBytes)
        return false;
    std::vector<char16_t> buffer(static_cast<std::size_t>(units), u'\0');
    // The casts to uchar prevent sign extension, so the bytes FF FE combine to 0xFEFF.
    for (qsizetype i = 0; i < units; ++i)
        buffer[static_cast<std::size_t>(i)] = static_cast<char16_t>(
            static_cast<uchar>(bytes[2 * i]) | (static_cast<uchar>(bytes[2 * i + 1]) << 8));
    m_marker = buffer[0];
    if (!IsMarker(m_marker)) {
        // With marker 0 Save refuses to write changes until Set or ConvertFile supplies a form.
        m_marker = 0;
        return false;
    }
    const unsigned body = static_cast<unsigned>(units - 1);
    if (body > 0) {
        // XOR undoes itself, so the same Scramble serves reading and writing. An override must
        // also be its own inverse.
        if (m_marker == kScrambledMarker)
            Scramble(buffer.data() + 1, body);
        Parse(buffer.data() + 1, body);
    }
    return true;
}

// Only CR LF ends a line. A lone LF stays inside the value, which is how Serialise stores a line
// break, so "a=1<LF>2<CR><LF>b=3" holds two pairs. The last line needs no terminator.
void CKVRKeyFile::Parse(const char16_t* units, std::size_t count) {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (units[i] == u'\r' && units[i + 1] == u'\n') {
            ParseLine(QString(reinterpret_cast<const QChar*>(units + lineStart), qsizetype(i - lineStart)));
            lineStart = i + 2;
            ++i;
        }
    }
    if (lineStart < count)
        ParseLine(QString(reinterpret_cast<const QChar*>(units + lineStart), qsizetype(count - lineStart)));
}

void CKVRKeyFile::ParseLine(QString line) {
    // Comments and lines without a key are not kept, so the next save of the file drops them.
    if (line.isEmpty() || line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1Char(';')))
        return;
    // The first equals sign divides the line: "a=b=c" gives key "a" and value "b=c".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return;
    std::unique_ptr<CKVRKeyPair> pair(new (std::nothrow) CKVRKeyPair);
    if (!pair)
        return;
    pair->key = line.left(equals);
    pair->value = line.mid(equals + 1);
    // Parse has already split at CR LF, so each LF here stands alone and the replacement cannot
    // double a CR.
    if (pair->value.contains(QLatin1Char('\n')))
        pair->value.replace(kLf, kCrLf);
    // Escape mode acts while lines are parsed, so it must be set before Load. A break read this
    // way is saved later as a plain LF, not as backslash and n.
    if (m_escapeMode && pair->value.contains(kEscapedBreak))
        pair->value.replace(kEscapedBreak, kCrLf);
    m_pairs.push_back(std::move(pair));
}

BOOL CKVRKeyFile::WriteKey(const QString& key, const QString& value, const QString& path, WORD marker) {
    if (!Load(path, 1, 0) && kvrfile::PathExists(path)) {
        // The file is there but could not be read now (held elsewhere or
        // damaged): writing would replace all its pairs by this one.
        Clear();
        return FALSE;
    }
    const BOOL set = Set(key, value, marker);
    const BOOL closed = Close(1, 1000);
    return set && closed ? TRUE : FALSE;
}

// Keys match exactly, with case and spaces. When a key occurs twice the first pair wins, although
// both stay in the list and are saved.
CKVRKeyPair* CKVRKeyFile::Find(const QString& key) const {
    for (const auto& pair : m_pairs) {
        if (pair->key == key)
            return pair.get();
    }
    return nullptr;
}

BOOL CKVRKeyFile::Set(const QString& key, const QString& value, WORD marker) {
    if (m_path.isEmpty() || key.isEmpty() || marker == 0)
        return FALSE;
    m_marker = marker;
    if (CKVRKeyPair* pair = Find(key)) {
        pair->value = value;
    } else {
        std::unique_ptr<CKVRKeyPair> added(new (std::nothrow) CKVRKeyPair);
        if (!added)
            return FALSE;
        added->key = key;
        added->value = value;
        m_pairs.push_back(std::move(added));
    }
    m_dirty = TRUE;
    return TRUE;
}

void CKVRKeyFile::Scramble(char16_t* units, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(units[i] ^ kScrambleValue);
}

BOOL CKVRKeyFile::Get(const QString& key, QString& value) const {
    if (m_path.isEmpty() || key.isEmpty())
        return FALSE;
    if (const CKVRKeyPair* pair = Find(key)) {
        value = pair->value;
        return TRUE;
    }
    // A missing key empties the value, while an unbound object or an empty key leaves it as it
    // was.
    value.clear();
    return FALSE;
}

BOOL CKVRKeyFile::ReadKey(const QString& key, QString* value, const QString& path) {
    if (!Load(path, 1, 0))
        return FALSE;
    // The local text lets the caller pass null to test only whether the key exists. When Load
    // fails, the caller's value is not touched.
    QString found;
    const BOOL result = Get(key, found);
    if (value != nullptr)
        *value = found;
    Close(1, 1000);
    return result;
}

BOOL CKVRKeyFile::Close(unsigned tries, DWORD pauseMs) {
    for (unsigned attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0)
            Pause(pauseMs);
        if (Save()) {
            // This frees the pairs, so pointers obtained from GetNextPair are no longer valid
            // after a successful Close.
            Clear();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKVRKeyFile::ConvertFile(const QString& path, WORD marker) {
    if (!Load(path, 1, 0))
        return FALSE;
    m_marker = marker;
    // Save skips unchanged content, so the flag is needed to force the rewrite.
    m_dirty = TRUE;
    return Close(1, 1000);
}

const CKVRKeyPair* CKVRKeyFile::GetNextPair(POSITION& pos) const {
    if (m_path.isEmpty() || pos >= m_pairs.size())
        return nullptr;
    const CKVRKeyPair* pair = m_pairs[pos].get();
    // The position wraps to 0 after the last pair: two pairs take it 0, 1, 0. A caller loops until
    // it is 0 again; an empty list gives null at once.
    pos = pos + 1 < m_pairs.size() ? pos + 1 : 0;
    return pair;
}

CKVRKeyFile* CKVRKeyFile::SetEscapeMode(BOOL on) {
    m_escapeMode = on;
    return this;
}

void CKVRKeyFile::Clear() {
    m_path.clear();
    m_pairs.clear();
}

QByteArray CKVRKeyFile::Serialise() {
    QByteArray out;
    const char16_t marker = static_cast<char16_t>(m_marker);
    // The marker is written unscrambled, because ReadFile must recognise it before it knows
    // whether to unscramble the rest.
    AppendUnits(out, &marker, 1);
    for (const auto& pair : m_pairs) {
        // A key set to an empty text therefore disappears from the file at the next save.
        if (pair->value.isEmpty())
            continue;
        // A CR LF left inside the value would be read back as the end of the line and cut the
        // value short.
        QString line = pair->key + QLatin1Char('=') + QString(pair->value).replace(kCrLf, kLf) + kCrLf;
        // Scrambling works in place, so it gets a copy of the line.
        std::u16string units(reinterpret_cast<const char16_t*>(line.utf16()),
                             static_cast<std::size_t>(line.size()));
        if (m_marker == kScrambledMarker)
            Scramble(units.data(), static_cast<unsigned>(units.size()));
        AppendUnits(out, units.data(), static_cast<qsizetype>(units.size()));
    }
    return out;
}

BOOL CKVRKeyFile::Save() {
    // Unchanged content counts as saved, even with no path, so closing an unused object succeeds.
    if (!m_dirty)
        return TRUE;
    if (m_path.isEmpty() || m_marker == 0)
        return FALSE;
    if (!kvrfile::WriteExclusive(m_path, Serialise()))
        return FALSE;
    // Cleared only after the write succeeded, so that a further attempt by Close writes again.
    m_dirty = FALSE;
    return TRUE;
}
