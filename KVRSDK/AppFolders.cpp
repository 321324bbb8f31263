#include "KVRSDK/AppFolders.h"

#include "KVRSDK/FileHelpers.h"

#include "platform/shell/FileOperations.h"
#include "platform/shell/KnownFolders.h"

#include <QDir>
#include <unistd.h>

using platform::shell::FolderAccess;
using platform::shell::KnownFolder;
using platform::shell::KnownFolderPath;

namespace {

const QString kMakerFolder = QStringLiteral("/Velmora");

// A known folder with the maker's folder appended and created; empty when
// the known folder cannot be found (nothing is then made at the root).
QString MakerFolderIn(KnownFolder folder) {
    const QString base = KnownFolderPath(folder);
    if (base.isEmpty())
        return QString();
    const QString path = base + kMakerFolder;
    CreateFolderPath(path);
    return path;
}

// The emptied private temporary folder of the product, or an empty text
// when it cannot be had safely.
QString FreshTemporaryFolder(const QString& product) {
    const QString base = UserTemporaryBase();
    if (base.isEmpty() || !platform::shell::CreateFolder(base, FolderAccess::Private))
        return QString();
    if (product.isEmpty())
        return base;
    // The base is ours, mode 0700 and no link, so nobody else can have put
    // anything into it; the delete removes links inside as links.
    const QString folder = base + QLatin1Char('/') + product;
    DeleteFileOrFolder(folder);
    return platform::shell::CreateFolder(folder, FolderAccess::Private) ? folder : QString();
}

} // namespace

QString UserTemporaryBase() {
    const QString temp = platform::shell::TempPath();
    if (temp.isEmpty())
        return QString();
    return temp + kMakerFolder + QLatin1Char('-') + QString::number(::getuid());
}

void InitAppFolders(QString& program, QString& data, QString& database, QString& temporary, QString& common,
                    QString& exportFolder, const QString& product) {
    program = QDir::currentPath();
    data = MakerFolderIn(KnownFolder::ProgramData);
    common = MakerFolderIn(KnownFolder::CommonFiles);
    exportFolder = KnownFolderPath(KnownFolder::Desktop);
    database.clear();
    if (!data.isEmpty()) {
        database = data + QLatin1String("/Database");
        CreateFolderPath(database);
        if (!product.isEmpty()) {
            data += QLatin1Char('/') + product;
            CreateFolderPath(data);
        }
    }
    temporary = FreshTemporaryFolder(product);
    if (temporary.isEmpty() && !data.isEmpty()) {
        temporary = data + QLatin1String("/Temp");
        CreateFolderPath(temporary);
    }
}
