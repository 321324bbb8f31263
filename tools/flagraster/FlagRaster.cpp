// Renders an SVG picture into a bitmap file of a given size (the format
// follows the target's extension: .bmp, .png): the build makes the flag
// bitmaps of the language menu with it.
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
    std::fprintf(stderr, "flagraster: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return Fail(QStringLiteral("usage: flagraster <picture.svg> <target> <width> <height>"));
    const int width = args[3].toInt();
    const int height = args[4].toInt();
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return Fail(QStringLiteral("bad size %1 x %2").arg(args[3], args[4]));
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid())
        return Fail(QStringLiteral("cannot read the picture %1").arg(args[1]));

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();

    QSaveFile target(args[2]);
    if (!target.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    QImageWriter writer(&target, QFileInfo(args[2]).suffix().toLatin1());
    if (!writer.write(image) || !target.commit())
        return Fail(QStringLiteral("cannot write %1: %2").arg(args[2], writer.errorString()));
    return 0;
}
