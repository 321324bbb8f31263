// Copying a file or a folder tree without following symbolic links: a link
// in the tree is copied as a link, so the copy reaches no further than the
// source did.
#pragma once

#include <QString>

namespace platform::shell {

// Copies `from` to the path `to` (whose parent exists). Files are written to
// a temporary name in the target folder and renamed into place; an existing
// file is replaced, an existing folder receives the content. 0 on success,
// else the first errno code met.
int CopyTree(const QString& from, const QString& to);

} // namespace platform::shell
