// Build tool: draws the drawing-helper tests' pictures.
//   kvr_test_picture_gen <out.png> <out.bmp>
// The PNG is a 60 x 40 picture, a red disc on transparent ground with a blue
// bar; the BMP a 32-bit bottom-up bitmap of 4 x 2 pixels with alpha, its
// top row opaque green and its bottom row half-transparent blue.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdio>

namespace {

bool writePng(const char* path) {
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 30, 40));
    painter.drawEllipse(QRectF(10, 0, 40, 40));
    painter.setBrush(QColor(30, 60, 220));
    painter.drawRect(QRectF(0, 16, 60, 8));
    painter.end();
    return image.save(QString::fromLocal8Bit(path), "PNG");
}

void put(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool writeBmp(const char* path) {
    const int width = 4, height = 2;
    QByteArray bmp("BM");
    put(bmp, 54 + width * height * 4, 4);
    put(bmp, 0, 4);
    put(bmp, 54, 4);
    put(bmp, 40, 4); // BITMAPINFOHEADER
    put(bmp, width, 4);
    put(bmp, height, 4); // bottom-up
    put(bmp, 1, 2);
    put(bmp, 32, 2);
    put(bmp, 0, 4); // BI_RGB
    put(bmp, width * height * 4, 4);
    put(bmp, 2835, 4);
    put(bmp, 2835, 4);
    put(bmp, 0, 4);
    put(bmp, 0, 4);
    for (int i = 0; i < width; ++i) // bottom row first: half-transparent blue
        put(bmp, 0x800000FFu, 4);
    for (int i = 0; i < width; ++i) // then the top row: opaque green
        put(bmp, 0xFF00FF00u, 4);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::WriteOnly) && file.write(bmp) == bmp.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvr_test_picture_gen <out.png> <out.bmp>\n");
        return 2;
    }
    return writePng(argv[1]) && writeBmp(argv[2]) ? 0 : 1;
}
