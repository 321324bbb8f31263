// The installed build, as the product's .version file names it.
#pragma once

#include <QString>

// `Build` of the section `Product`; empty when the file or the value is missing.
QString ReadVersionBuild(const QString& versionFilePath);
