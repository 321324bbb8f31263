/*
 * Reads the build from the version file as an INI value.
 */
#include "app/online/VersionFile.h"

#include "KVRSDK/IniFile.h"

QString ReadVersionBuild(const QString& versionFilePath) {
    return IniReadString(QStringLiteral("Product"), QStringLiteral("Build"), versionFilePath);
}
