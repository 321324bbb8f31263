// Deleting a file or a folder tree through folder descriptors, so that a
// symbolic link met anywhere (even one swapped in while the delete runs) is
// removed as a link and never followed.
#pragma once

#include <QString>

namespace platform::shell {

// Deletes the entry at `path` and, for a folder, everything in it. 0 on
// success, else the first errno code met.
int DeleteTree(const QString& path);

} // namespace platform::shell
