/*
 * Reads and writes single values of an INI file, going through the whole file on each call and
 * caching nothing. ReadIni turns the file into lines and remembers its encoding, Locate finds the
 * section and key among them, and WriteIni puts all lines back in that encoding. Reading copies
 * the unquoted value into a buffer; writing replaces or adds one line and leaves the text of the
 * others alone. Section and key names are compared without regard to case.
 */
#include "KVRSDK/IniFile.h"

#include "KVRSDK/ExclusiveFile.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr qint64 kMaxIniBytes = 16 * 1024 * 1024;

// An INI file's lines and the encoding to write them back in.
struct IniText {
    QStringList lines;
    // The default decides the encoding of a file that IniWriteString creates: UTF-16 with a byte
    // order mark.
    bool utf16 = true;
};

bool ReadIni(const QString& file, IniText& text) {
    QByteArray bytes;
    if (kvrfile::ReadExclusive(file, bytes, kMaxIniBytes) != kvrfile::ReadStatus::Ok)
        return false;
    QString content;
    if (bytes.startsWith("\xFF\xFE")) {
        content = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                     (bytes.size() - 2) / 2);
        text.utf16 = true;
    } else {
        content = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        text.utf16 = false;
    }
    content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.lines = content.split(QLatin1Char('\n'));
    // The break after the last line leaves an empty piece behind it: "a=1" and a line break split
    // into "a=1" and "". Kept, it would add a blank line with each write.
    if (!text.lines.isEmpty() && text.lines.last().isEmpty())
        text.lines.removeLast();
    return true;
}

bool WriteIni(const QString& file, const IniText& text) {
    QString content;
    // Lines get CR LF here even where the file had a bare LF.
    for (const QString& line : text.lines)
        content += line + QLatin1String("\r\n");
    QByteArray bytes;
    if (text.utf16) {
        bytes = QByteArray("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(content.utf16()), content.size() * 2);
    } else {
        bytes = content.toUtf8();
    }
    return kvrfile::WriteExclusive(file, bytes);
}

// The section name of a "[name]" line; empty for any other line.
QString SectionOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return QString();
    // "[ Main ]" gives "Main". "[]" gives an empty name, so Locate takes it for an ordinary line
    // and the section goes on.
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool KeyOf(const QString& line, const QString& key, QString* value) {
    // The first equals sign divides the line, so "path = a=b" has the value "a=b". A line
    // ";path=x" does not match "path", as the semicolon counts as part of its key.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value != nullptr)
        *value = line.mid(equals + 1).trimmed();
    return true;
}

// Line indexes of the section's header and of the key's line (-1 for none).
struct Place {
    qsizetype section = -1;
    // One past the last line of the section; stays -1 when no line follows the header.
    qsizetype sectionEnd = -1;
    qsizetype key = -1;
};

Place Locate(const QStringList& lines, const QString& section, const QString& key, QString* value) {
    Place place;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = SectionOf(lines[i]);
        if (!name.isEmpty()) {
            // The next header of any name ends the search, so only the first section of a given
            // name counts.
            if (place.section >= 0)
                return place;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                place.section = i;
            continue;
        }
        if (place.section < 0)
            continue;
        place.sectionEnd = i + 1;
        // The first of several equal keys wins, and testing place.key first keeps later ones from
        // overwriting the value.
        if (place.key < 0 && KeyOf(lines[i], key, value))
            place.key = i;
    }
    return place;
}

QString Unquoted(const QString& value) {
    // Only one pair of equal quotes is removed, and a lone quote character stays.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString IniReadString(const QString& section, const QString& key, const QString& file) {
    // Going through this buffer limits the result to 259 UTF-16 units.
    char16_t buffer[260];
    IniReadStringToBuffer(section, key, buffer, 260, file);
    return QString::fromUtf16(buffer);
}

void IniReadStringToBuffer(const QString& section, const QString& key, char16_t* buffer, unsigned size,
                           const QString& file) {
    if (buffer == nullptr || size == 0)
        return;
    // Set first, so that each early return below leaves an empty, terminated text.
    buffer[0] = u'\0';
    IniText text;
    QString value;
    if (section.isEmpty() || key.isEmpty() || !ReadIni(file, text) ||
        Locate(text.lines, section, key, &value).key < 0)
        return;
    value = Unquoted(value);
    // One unit is kept for the terminator: with a size of 4, "hello" becomes "hel".
    const qsizetype count = std::min<qsizetype>(value.size(), size - 1);
    std::copy_n(reinterpret_cast<const char16_t*>(value.utf16()), count, buffer);
    buffer[count] = u'\0';
}

void IniWriteString(const QString& section, const QString& key, const QString& value, const QString& file) {
    if (section.isEmpty() || key.isEmpty())
        return;
    IniText text;
    if (!kvrfile::PathExists(file)) {
        // A missing file is first created with no lines, and the call ends here if that fails.
        if (!WriteIni(file, text))
            return;
    } else if (!ReadIni(file, text)) {
        // An existing file that cannot be read is left alone; going on would replace its contents
        // with this one key.
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    const Place place = Locate(text.lines, section, key, nullptr);
    // For the lines "[A]", "x=1", "[B]", a new key in A goes in at index 2, before "[B]". If A had
    // no lines, sectionEnd would be -1 and the place right after the header is used.
    if (place.key >= 0)
        text.lines[place.key] = line;
    else if (place.section >= 0)
        text.lines.insert(std::max(place.sectionEnd, place.section + 1), line);
    else
        text.lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
    WriteIni(file, text);
}
