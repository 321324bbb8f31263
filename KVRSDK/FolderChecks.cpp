/*
 * Answers its two questions in different ways: write access is found by really creating a file,
 * while an installer is recognised by its name alone, without opening the file.
 */
#include "KVRSDK/FolderChecks.h"

#include "KVRSDK/FileHelpers.h"

#include <QFile>

BOOL IsFolderWritable(const QString& folder) {
    // Creating a file tests what the system really permits, which permission bits alone may not
    // show. The probe name is reserved: an existing file of that name is emptied and then deleted.
    const QString probe = folder + QStringLiteral("/access.$");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FALSE;
    file.close();
    DeleteFileOrFolder(probe);
    return TRUE;
}

const QStringList& KnownInstallerPrefixes() {
    // Built on the first call and shared afterwards. Entries must be lower case, because they are
    // compared with a lowered name. A closing dot ends the base name, so "vcredist_x86.exe"
    // matches and "vcredist_x86_1.exe" does not; "cdm_setup" has none and also accepts
    // "cdm_setup2.exe".
    static const QStringList prefixes = {
        // the maker's products
        QStringLiteral("quorvanesetup."),
        QStringLiteral("quorvane_setup."),
        QStringLiteral("quorvaneupdate."),
        QStringLiteral("kvrhostsetup."),
        QStringLiteral("vovozesetup."),
        QStringLiteral("vovoze_setup."),
        QStringLiteral("kvrsdksetup."),
        QStringLiteral("kvrdevicessetup."),
        // the USB serial driver
        QStringLiteral("usbserialdriversetup."),
        QStringLiteral("cdm_setup"),
        // the codec pack
        QStringLiteral("codecpacksetup."),
        // the remote-support tool, two language editions
        QStringLiteral("remotesupport_en."),
        QStringLiteral("remotesupport_de."),
        // the runtime library redistributable
        QStringLiteral("vcredist_x86."),
        QStringLiteral("vc_redist.x86."),
    };
    return prefixes;
}

BOOL IsKnownInstallerFile(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = (separator > 0 ? path.mid(separator + 1) : path).toLower();
    for (const QString& prefix : KnownInstallerPrefixes())
        if (name.startsWith(prefix))
            return TRUE;
    return FALSE;
}
