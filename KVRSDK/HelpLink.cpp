#include "KVRSDK/HelpLink.h"

#include "platform/process/Process.h"

#include <QDir>

namespace {

// The folder followed by the link's path (which begins with a separator),
// when the result stays inside the folder; empty otherwise.
QString InsideFolder(const QString& folder, const QString& relative) {
    const QString root = QDir::cleanPath(folder);
    const QString joined = QDir::cleanPath(root + relative);
    if (!joined.startsWith(root + QLatin1Char('/')))
        return QString();
    return joined;
}

} // namespace

HelpLauncher PlatformHelpLauncher() {
    HelpLauncher launcher;
    launcher.openDocument = [](const QString& target) { return platform::process::OpenDocument(target); };
    launcher.startProgram = [](const QString& program, const QStringList& arguments, const QString& folder) {
        platform::process::StartOptions options;
        options.workingFolder = folder;
        return platform::process::StartDetached(program, arguments, options);
    };
    return launcher;
}

HelpAction OpenHelpLink(const QString& rawLink, const QString& programFolder, const HelpLauncher& launcher) {
    if (rawLink.isEmpty())
        return HelpAction::Nothing;
    // Only "http://" is a web address; any other text is a path.
    if (rawLink.indexOf(QStringLiteral("http://")) == 0) {
        launcher.openDocument(rawLink);
        return HelpAction::WebPage;
    }
    QString link = rawLink;
    link.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype pdf = link.indexOf(QStringLiteral(".pdf"));
    if (pdf >= 0 && pdf == link.size() - 4) {
        const QString document = InsideFolder(programFolder, link);
        if (document.isEmpty())
            return HelpAction::Refused;
        launcher.openDocument(document);
        return HelpAction::Document;
    }
    // "<path> <page>": the path part, before the last blank, must stay inside.
    const qsizetype blank = link.lastIndexOf(QLatin1Char(' '));
    const QString pathPart = blank > 0 ? link.left(blank) : link;
    if (InsideFolder(programFolder, pathPart).isEmpty())
        return HelpAction::Refused;
    const QString argument = QDir::cleanPath(programFolder) + link;
    launcher.startProgram(QDir::cleanPath(programFolder) + QStringLiteral("/docshow"), {argument},
                          programFolder);
    return HelpAction::HelpOpener;
}
