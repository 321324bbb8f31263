/*
 * Reads files compiled into the program through Qt's resource paths and decodes them as pictures.
 * ResourcePath alone knows the naming scheme; a failed lookup travels up as empty bytes and ends
 * as a null image.
 */
#include "platform/resources/Resources.h"

#include <QFile>

namespace platform::resources {

QString ResourcePath(const QString& type, unsigned id) {
    // Type "png" with id 12 gives ":/kvr/PNG/12".
    return QStringLiteral(":/kvr/%1/%2").arg(type.toUpper()).arg(id);
}

bool Exists(const QString& type, unsigned id) {
    return QFile::exists(ResourcePath(type, id));
}

QByteArray Load(const QString& type, unsigned id) {
    QFile file(ResourcePath(type, id));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QImage LoadImageResource(const QString& type, unsigned id) {
    const QByteArray bytes = Load(type, id);
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

QImage LoadPngResource(unsigned id) {
    const QByteArray bytes = Load(QStringLiteral("PNG"), id);
    if (bytes.isEmpty())
        return QImage();
    const QImage image = QImage::fromData(bytes, "PNG");
    // A picture that failed to decode is passed on as the null image it is; any other gets one
    // fixed pixel format, whatever the file held.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace platform::resources
