// Names of shared objects (locks, shared memory, messages) made unique to a
// scope: the whole machine, the graphical session, the logon session or the
// user.
#pragma once

#include <QString>

enum KvrObjectScope {
    KVR_SCOPE_SYSTEM = 0,  // the base unchanged
    KVR_SCOPE_DESKTOP = 1, // base + "-" + the display of the session
    KVR_SCOPE_SESSION = 2, // base + "-%08x%08x" of the logon session id
    KVR_SCOPE_USER = 3,    // base + "-<host>-<user>"
};

// The base made unique to the scope. When the scope's name cannot be found:
// base + "-Win9x" for the desktop, the base unchanged otherwise; any other
// scope gives the base unchanged.
QString MakeScopedObjectName(const QString& base, int scope);
