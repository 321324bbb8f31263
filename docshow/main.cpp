// docshow: started by the main program with "<PDF path> <page>"; shows
// nothing, starts a PDF reader at the page and ends without waiting for it.
#include "docshow/PdfReader.h"

#include "platform/process/Process.h"

#include <QString>
#include <QStringList>

int main(int argc, char** argv) {
    // The command line after the program's name as one text: the caller
    // passes it as one argument; words passed apart are joined by blanks.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    docshow::OpenHelpDocument(words.join(' '), [](const QString& program, const QStringList& arguments) {
        return platform::process::StartDetached(program, arguments);
    });
    return 0;
}
