/*
 * Works out the user's home, data, desktop and temporary folders from the environment, with
 * fallbacks. HomePath is the base the others build on, apart from TempPath; KnownFolderPath picks
 * the helper for a folder. Environment values count only when absolute. Nothing is cached or
 * created, so a returned path may not exist yet.
 */
#include "platform/shell/KnownFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <pwd.h>
#include <unistd.h>

namespace platform::shell {

namespace {

// Stops at one character so that "/" survives; callers can then append "/name" to other results
// without doubling the slash.
QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// An absolute path from an environment variable, or empty.
QString absoluteFromEnv(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.startsWith('/') ? withoutTrailingSlash(value) : QString();
}

QString configHome() {
    const QString config = absoluteFromEnv("XDG_CONFIG_HOME");
    return config.isEmpty() ? HomePath() + "/.config" : config;
}

QString dataHome() {
    const QString data = absoluteFromEnv("XDG_DATA_HOME");
    if (!data.isEmpty())
        return data;
    const QString home = HomePath();
    // Without a home the result stays empty instead of turning into "/.local/share" at the root.
    return home.isEmpty() ? QString() : home + "/.local/share";
}

// XDG_DESKTOP_DIR of the user-dirs file: a quoted value that is either
// absolute or relative to $HOME ("$HOME/Desktop").
QString desktopSetting() {
    QFile file(configHome() + "/user-dirs.dirs");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Comment lines and other settings fail this prefix test; the first line that passes
        // decides the result, even if its value is unusable.
        if (!line.startsWith("XDG_DESKTOP_DIR="))
            continue;
        QString value = line.mid(int(qstrlen("XDG_DESKTOP_DIR=")));
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // With home "/home/u", the value "$HOME/Desk" becomes "/home/u/Desk"; mid(5) drops the
        // five characters of "$HOME".
        if (value.startsWith("$HOME"))
            value = HomePath() + value.mid(5);
        return value.startsWith('/') ? withoutTrailingSlash(value) : QString();
    }
    return QString();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString desktop() {
    const QString home = HomePath();
    const QString setting = desktopSetting();
    // A setting equal to the home folder is treated like no setting, so "Desktop" below it is
    // tried before home itself is returned.
    if (isFolder(setting) && setting != home)
        return setting;
    if (isFolder(home + "/Desktop"))
        return home + "/Desktop";
    return home;
}

} // namespace

QString HomePath() {
    const QString home = absoluteFromEnv("HOME");
    if (!home.isEmpty())
        return home;
    // The account database is asked when HOME is unset or relative. The entry lies in storage
    // owned by the C library, so its path is converted to a QString at once.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return withoutTrailingSlash(QFile::decodeName(entry->pw_dir));
    return QString();
}

QString KnownFolderPath(KnownFolder folder) {
    switch (folder) {
    case KnownFolder::ProgramData:
        return dataHome();
    case KnownFolder::CommonFiles: {
        const QString data = dataHome();
        // An empty data folder is passed on as empty, not extended to "/CommonFiles".
        return data.isEmpty() ? QString() : data + "/CommonFiles";
    }
    case KnownFolder::Desktop:
        return desktop();
    }
    // Reached only by a value outside the listed cases.
    return QString();
}

QString TempPath() {
    // A relative TMPDIR is ignored, and whether the folder exists is not checked.
    const QString temp = absoluteFromEnv("TMPDIR");
    return temp.isEmpty() ? QStringLiteral("/tmp") : temp;
}

} // namespace platform::shell
