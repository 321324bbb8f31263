/*
 * Builds a scoped name by appending a suffix read from the system: an environment variable, a
 * /proc file or the user database. Processes share an object only if they compute the same name,
 * so the suffix formats must stay identical in all of them. The helpers report failure as an empty
 * value, and the switch decides what replaces it.
 */
#include "KVRSDK/ScopedObjectName.h"

#include "platform/format/Format.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

// The graphical session a process draws on: the X display, else the Wayland
// display.
QString desktopName() {
    // A variable that is set but empty counts as missing, so the next one is tried.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return QString::fromLocal8Bit(value);
    return QString();
}

// The kernel's audit session of the login this process belongs to.
std::optional<quint64> logonSessionId() {
    QFile file(QStringLiteral("/proc/self/sessionid"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    // The text is trimmed before conversion, and anything that is not a whole number gives no id.
    const quint64 id = file.readAll().trimmed().toULongLong(&ok);
    return ok ? std::optional<quint64>(id) : std::nullopt;
}

// Uses the effective user id, so a process running under changed rights gets the name of the user
// it acts as.
QString userName() {
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

QString hostName() {
    // Zero-filled and read one byte short, so the name stays terminated even if it is cut off.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(name);
}

} // namespace

QString MakeScopedObjectName(const QString& base, int scope) {
    switch (scope) {
    case KVR_SCOPE_DESKTOP: {
        const QString desktop = desktopName();
        return base + QLatin1Char('-') + (desktop.isEmpty() ? QStringLiteral("Win9x") : desktop);
    }
    case KVR_SCOPE_SESSION: {
        const std::optional<quint64> id = logonSessionId();
        if (!id)
            return base;
        // The high half comes first, each half padded to eight digits: id 5 gives
        // "-0000000000000005".
        return base + platform::format::Sprintf(QStringLiteral("-%08x%08x"), static_cast<quint32>(*id >> 32),
                                                static_cast<quint32>(*id & 0xFFFFFFFFu));
    }
    case KVR_SCOPE_USER: {
        const QString user = userName();
        if (user.isEmpty())
            return base;
        // Only a missing user name drops the suffix. A missing host name leaves its place empty,
        // as in "base--user".
        return base + platform::format::Sprintf(QStringLiteral("-%s-%s"), hostName(), user);
    }
    default:
        return base;
    }
}
