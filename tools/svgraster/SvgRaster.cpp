// Renders an SVG picture into a picture file of a given size: the build makes
// the program's pictures with it. The format follows the target's extension;
// a PNG keeps a transparent background, a BMP (which the language menu's
// flags use) gets a white one.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "svgraster: %s\n", qPrintable(message));
    return 1;
}

QImage Render(QSvgRenderer& renderer, int width, int height, bool opaque) {
    QImage image(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();
    return opaque ? image : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return Fail(QStringLiteral("usage: svgraster <picture.svg> <target.png|target.bmp> <width> <height>"));
    const int width = args[3].toInt();
    const int height = args[4].toInt();
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return Fail(QStringLiteral("bad size %1 x %2").arg(args[3], args[4]));
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid())
        return Fail(QStringLiteral("cannot read the picture %1").arg(args[1]));

    const QByteArray format = QFileInfo(args[2]).suffix().toLower().toLatin1();
    const QImage image = Render(renderer, width, height, format == "bmp");

    // Written beside the target under a temporary name and renamed into place.
    QSaveFile target(args[2]);
    if (!target.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    QImageWriter writer(&target, format);
    if (!writer.write(image) || !target.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(args[2], writer.errorString()));
    return 0;
}
