/*
 * Makes, fills, counts and deletes patient folders on disk, and turns a patient's photo into a
 * small picture. The path that CreatePatient returns is what SaveRecord, CountRecords and
 * PhotoPath work on. SaveRecord and CountRecords must agree on file names: one writes a 14-digit
 * time stamp plus a kind's extension, the other looks for fourteen characters before such an
 * extension. PhotoPath checks a profile value, and its empty result leads LoadAvatar to a default
 * picture. No object state is involved; CreatePatient reads the database folder global when it
 * gets no parent.
 */
#include "app/PatientStore.h"

#include "KVRSDK/DeviceKinds.h"
#include "KVRSDK/GdiplusSetup.h"
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/KVRKeyFile.h"
#include "KVRSDK/Numkit/RecordFile.h"
#include "KVRSDK/PathHelpers.h"
#include "KVRSDK/StartupGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

constexpr int kDefaultAvatarMale = 1031;
constexpr int kDefaultAvatarFemale = 1032;
constexpr int kAvatarSize = 30;
constexpr unsigned kProfileSaveTries = 3;
constexpr DWORD kProfileSavePauseMs = 1000;
// The largest number that still fits the eight digits of a folder name; CreatePatient gives up
// beyond it.
constexpr int kHighestFolderNumber = 99999999;

QString folderName(int number) {
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

// A dangling symbolic link does not count as existing, so it is tested separately; its name is
// taken all the same.
bool somethingAt(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Saves the bitmap as PNG at path through a temporary name beside it.
void saveAvatar(Gdiplus::Image* avatar, const QString& path) {
    CLSID png;
    if (GetEncoderClsid(L"image/png", &png) < 0)
        return;
    const QString temporary = path + QStringLiteral(".tmp");
    if (avatar->Save(temporary, &png) == Gdiplus::Ok && QFile::exists(temporary)) {
        // QFile::rename does not overwrite, so the old file must go first.
        QFile::remove(path);
        if (QFile::rename(temporary, path))
            return;
    }
    QFile::remove(temporary);
}

} // namespace

const std::vector<int>& CPatientStore::RecordKinds() {
    static const std::vector<int> kinds{19, 1, 0, 11};
    return kinds;
}

QString CPatientStore::CreatePatient(const QString& name, const QString& birthDate, const QString& gender,
                                     const QString& parentFolder) {
    const QString parent = parentFolder.isEmpty() ? g_databaseFolder : parentFolder;
    // Takes the lowest free number, so a gap is filled first: with 1 and 3 taken, the new folder
    // is 00000002.
    int number = 1;
    while (somethingAt(parent + QLatin1Char('/') + folderName(number))) {
        if (++number > kHighestFolderNumber)
            return QString();
    }
    const QString folder = parent + QLatin1Char('/') + folderName(number);
    if (!QDir().mkdir(folder))
        return QString();
    CKVRKeyFile profile;
    profile.Load(folder + QStringLiteral("/patient.profile"), 1, 0);
    const WORD marker = CKVRKeyFile::kScrambledMarker;
    profile.Set(QStringLiteral("Name"), name, marker);
    profile.Set(QStringLiteral("BDate"), birthDate, marker);
    profile.Set(QStringLiteral("Gender"), gender, marker);
    profile.Set(QStringLiteral("ShowInTamber"), QStringLiteral("1"), marker);
    if (!profile.Close(kProfileSaveTries, kProfileSavePauseMs)) {
        QDir().rmdir(folder); // no folder without a profile is left behind
        return QString();
    }
    return folder;
}

BOOL CPatientStore::SaveRecord(const QString& sourcePath, const COleDateTime& when,
                               const QString& patientFolder, const QString& note) {
    // The day comes first: 5 March 2024, 14:07:09 gives 05032024140709, so the names do not sort
    // by time.
    const QString stamp = when.Format(QStringLiteral("%d%m%Y%H%M%S"));
    const QString target = patientFolder + QLatin1Char('/') + stamp + QLatin1Char('.') +
                           DeviceTypeToExtension(RecordKinds().front());
    QFile source(sourcePath);
    // WriteRecordFile takes the length as unsigned, so a larger file is refused before it is read.
    if (!source.open(QIODevice::ReadOnly) || source.size() > std::numeric_limits<unsigned>::max())
        return FALSE;
    const QByteArray raw = source.readAll();
    if (raw.size() != source.size())
        return FALSE;
    if (!WriteRecordFile(QFile::encodeName(target).toStdString(), raw.constData(),
                         static_cast<unsigned>(raw.size())))
        return FALSE;
    if (!note.isEmpty()) {
        CKVRKeyFile noteFile;
        noteFile.WriteKey(QStringLiteral("Note"), note, ReplaceExtension(target, QStringLiteral("note")),
                          CKVRKeyFile::kScrambledMarker);
    }
    return TRUE;
}

std::unique_ptr<Gdiplus::Image> CPatientStore::LoadAvatar(const QString& photoPath, BOOL female) {
    if (!photoPath.isEmpty()) {
        const QString avatarPath =
            photoPath.left(photoPath.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("Avatar30.png");
        // A cached avatar that loads is used without a look at the photo, so code that changes the
        // photo must remove it.
        if (QFileInfo(avatarPath).isFile()) {
            if (Gdiplus::Bitmap* cached = LoadImageFile(avatarPath, 0, 0, Gdiplus::Color(0), FALSE))
                return std::unique_ptr<Gdiplus::Image>(cached);
        }
        if (Gdiplus::Bitmap* fresh =
                LoadImageFile(photoPath, kAvatarSize, kAvatarSize, Gdiplus::Color(0), TRUE)) {
            // The fresh picture is returned whether or not the cache could be written.
            saveAvatar(fresh, avatarPath);
            return std::unique_ptr<Gdiplus::Image>(fresh);
        }
    }
    return std::unique_ptr<Gdiplus::Image>(
        LoadPngResource(female ? kDefaultAvatarFemale : kDefaultAvatarMale));
}

int CPatientStore::CountRecords(const QString& folder) {
    return CountRecords(ListFolder(folder));
}

int CPatientStore::CountRecords(const std::vector<FolderEntry>& listing) {
    std::size_t count = 0;
    for (int kind : RecordKinds())
        count +=
            MatchingFiles(listing, QStringLiteral("??????????????.") + DeviceTypeToExtension(kind)).size();
    return static_cast<int>(count);
}

BOOL CPatientStore::DeleteFolder(const QString& path) {
    if (QDir().rmdir(path))
        return TRUE;
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder is turned away here; otherwise the loop would
    // empty the link's target.
    if (!info.isDir() || info.isSymLink())
        return FALSE;
    // Hidden and system entries must be listed too, since one left behind keeps the final rmdir
    // from succeeding.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            DeleteFolder(entry.filePath());
        else
            QFile::remove(entry.filePath());
    }
    QDir().rmdir(path);
    return TRUE;
}

QString CPatientStore::PhotoPath(const QString& patientFolder, const QString& photoValue) {
    // The names "." and ".." hold no separator, so they need tests of their own.
    if (photoValue.isEmpty() || photoValue == QLatin1String(".") || photoValue == QLatin1String("..") ||
        photoValue.contains(QLatin1Char('\\')) || photoValue.contains(QLatin1Char('/')) ||
        photoValue.contains(QLatin1Char(':')) || photoValue.contains(QChar(u'\0')))
        return QString();
    return patientFolder + QLatin1Char('/') + photoValue;
}
