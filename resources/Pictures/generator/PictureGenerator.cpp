// Writes SVG sources of the pictures that come in many variants of one
// design: kvr_picture_gen <output folder> <name>... The build lists the names
// the picture table wants; a name the generator does not know stops it with
// a message naming it.
#include "Catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace pictures {

Catalogue FullCatalogue() {
    Catalogue catalogue;
    AddBeadPictures(catalogue);
    AddPyramidPictures(catalogue);
    AddRunnerPictures(catalogue);
    AddMeterPictures(catalogue);
    AddGlowPictures(catalogue);
    AddOrbPictures(catalogue);
    AddChakraPictures(catalogue);
    AddElementPictures(catalogue);
    AddSpinePictures(catalogue);
    AddIndexTilePictures(catalogue);
    AddHumanFigurePictures(catalogue);
    AddAcpDiscPictures(catalogue);
    AddFractalPictures(catalogue);
    return catalogue;
}

} // namespace pictures

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "kvr_picture_gen: %s\n", qPrintable(message));
    return 1;
}

bool Write(const QString& path, const QString& text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return Fail(QStringLiteral("usage: kvr_picture_gen <output folder> <picture.svg>..."));
    const pictures::Catalogue catalogue = pictures::FullCatalogue();
    for (int i = 2; i < args.size(); ++i) {
        const auto design = catalogue.find(args[i]);
        if (design == catalogue.end())
            return Fail(QStringLiteral("no design for the picture %1").arg(args[i]));
        const QString path = args[1] + QLatin1Char('/') + args[i];
        if (!Write(path, (*design)()))
            return Fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}
