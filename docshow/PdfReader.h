// Choosing the PDF reader that opens a help document at a page: the first of
// evince, okular, zathura and mupdf found on the search path, each with its
// own page option; without any of them xdg-open, which cannot name a page.
#pragma once

#include "docshow/HelpRequest.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace docshow {

struct ReaderCommand {
    QString program;
    QStringList arguments; // the document's path is always one argument of its own
};

ReaderCommand ChooseReader(const HelpRequest& request);

using StartProgram = std::function<bool(const QString& program, const QStringList& arguments)>;

// The whole course of docshow for a raw command line: parse, check that the
// document exists, start the reader without waiting for it. False when
// nothing was started (every failure is silent otherwise).
bool OpenHelpDocument(const QString& commandLine, const StartProgram& start);

} // namespace docshow
