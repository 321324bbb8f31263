// The known folders of the platform: where machine-wide program data, the
// common program files and the desktop live, and the user's temporary path.
#pragma once

#include <QString>

namespace platform::shell {

enum class KnownFolder {
    ProgramData, // $XDG_DATA_HOME, default ~/.local/share
    CommonFiles, // "CommonFiles" in $XDG_DATA_HOME
    Desktop,     // the desktop folder setting, else ~/Desktop, else home
};

// The folder's path without a trailing '/'; empty when it cannot be found
// (no home folder). The folder may not exist yet.
QString KnownFolderPath(KnownFolder folder);

// The user's temporary path: $TMPDIR when set to an absolute path, else
// /tmp; without a trailing '/'.
QString TempPath();

// The user's home folder ($HOME, else the password database); empty when
// there is none.
QString HomePath();

} // namespace platform::shell
