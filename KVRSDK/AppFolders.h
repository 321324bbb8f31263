// The folder set computed once at start: the program folder, the data and
// database folders, the temporary folder (emptied at every start), the
// common folder and the export folder (the desktop).
#pragma once

#include <QString>

// Fills the six folders (none ends with '/') and creates all but the program
// and export folders. The temporary folder is private to the user
// (<temporary path>/Velmora-<uid>/<product>, mode 0700) and is emptied only
// after it is found to be the user's own folder and no symbolic link; when
// that cannot be had, it is the data folder's "Temp". Failures are silent.
void InitAppFolders(QString& program, QString& data, QString& database, QString& temporary, QString& common,
                    QString& exportFolder, const QString& product);

// The private folder under the temporary path that holds the temporary
// folders of this user's programs: <temporary path>/Velmora-<uid>.
QString UserTemporaryBase();
