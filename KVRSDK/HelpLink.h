// Opening a help link of a page or a dialog. A link is a web address
// ("http://..."), a PDF relative to the program folder ("\Help\X.pdf"), or a
// PDF with a page for the help opener ("\Help\X.pdf 12"). Nothing goes
// through a shell: a web address and a PDF are opened as one argument each,
// and the help opener gets the document and page as one argument. A path
// that leaves the program folder is not opened.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct HelpLauncher {
    // Opens a document or web address with the desktop's application.
    std::function<bool(const QString& target)> openDocument;
    // Starts a program with its arguments in a working folder.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder)>
        startProgram;
};

// The launcher of the platform (xdg-open and a detached program start).
HelpLauncher PlatformHelpLauncher();

enum class HelpAction { Nothing, WebPage, Document, HelpOpener, Refused };

// Opens the link; answers what was done (Refused: the path left the program
// folder; Nothing: an empty link).
HelpAction OpenHelpLink(const QString& link, const QString& programFolder,
                        const HelpLauncher& launcher = PlatformHelpLauncher());
