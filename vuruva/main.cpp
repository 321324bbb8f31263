// Vovoze, the breathing trainer: started by the main program as
// "<programme> <language>" (live) or "<programme> <language> <name> <date>
// <target>" (export), with the program folder as working folder.
#include "vuruva/VuruvaClock.h"
#include "vuruva/VuruvaTrainer.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

int main(int argc, char** argv) {
    // The words are taken before the application exists, which gets only
    // the program's name: no word of ours is ever read as a Qt switch.
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words.append(QString::fromUtf8(argv[i]));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    vuruva::VuruvaEnvironment environment;
    environment.programFolder = QCoreApplication::applicationDirPath();
    environment.workingFolder = QDir::currentPath();
    const vuruva::SteadyVuruvaClock clock;
    vuruva::VuruvaTrainer trainer(environment, clock, vuruva::MakeVuruvaSeams());
    return trainer.Run(words);
}
