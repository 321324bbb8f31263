/*
 * Takes a command line from raw text to a started reader: the request is parsed, its document
 * checked, a reader picked with its arguments, and the caller's start function run. Because that
 * function is passed in, nothing here launches a process itself.
 */
#include "docshow/PdfReader.h"

#include "platform/process/Process.h"

#include <QFileInfo>

namespace docshow {

namespace {

struct Reader {
    const char* program;
    QStringList (*arguments)(const QString& page, const QString& path);
};

// The order is the order of preference. Each function builds one reader's own form: for page 12
// evince gets --page-index=12 and then the path, mupdf the path and then 12.
const Reader kReaders[] = {
    {"evince",
     [](const QString& page, const QString& path) {
         return QStringList{"--page-index=" + page, path};
     }},
    {"okular",
     [](const QString& page, const QString& path) {
         return QStringList{"--page", page, path};
     }},
    {"zathura",
     [](const QString& page, const QString& path) {
         return QStringList{"--page=" + page, path};
     }},
    {"mupdf",
     [](const QString& page, const QString& path) {
         return QStringList{path, page};
     }},
};

} // namespace

ReaderCommand ChooseReader(const HelpRequest& request) {
    // An absolute path can never be taken for an option of the reader.
    const QString path = QFileInfo(request.path).absoluteFilePath();
    for (const Reader& reader : kReaders) {
        // An empty result means the program was not found, and the loop tries the next entry.
        const QString program = platform::process::FindProgram(reader.program);
        if (!program.isEmpty())
            return {program, reader.arguments(QString::number(request.page), path)};
    }
    return {"xdg-open", {path}};
}

bool OpenHelpDocument(const QString& commandLine, const StartProgram& start) {
    const std::optional<HelpRequest> request = ParseHelpCommandLine(commandLine);
    // Checked before a reader is chosen, so a wrong path starts nothing.
    if (!request || !HelpDocumentExists(request->path))
        return false;
    const ReaderCommand command = ChooseReader(*request);
    return start(command.program, command.arguments);
}

} // namespace docshow
