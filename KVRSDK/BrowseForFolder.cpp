#include "KVRSDK/BrowseForFolder.h"

#include "platform/win/Wnd.h"

#include <QFileDialog>

QString BrowseForFolder(CWnd* owner, const QString& title) {
    // A folder chooser with a path field and a new-folder button; only
    // folders of the file system are offered.
    return QFileDialog::getExistingDirectory(owner, title, QString(),
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}
