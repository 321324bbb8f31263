// Questions about folders and files: may the program write into a folder,
// and is a file one of the installers shipped beside the program.
#pragma once

#include "platform/win/WinDefs.h"

#include <QString>
#include <QStringList>

// TRUE when a probe file "access.$" can be created in the folder (it is
// deleted again).
BOOL IsFolderWritable(const QString& folder);

// The installer names (lower case, a prefix each) that IsKnownInstallerFile
// recognises.
const QStringList& KnownInstallerPrefixes();

// TRUE when the file name (the text after the last separator) begins, in
// lower case, with one of the known installer prefixes.
BOOL IsKnownInstallerFile(const QString& path);
