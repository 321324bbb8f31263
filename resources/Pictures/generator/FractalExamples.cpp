// The fractal chart's info tiles: the fractal picture of the indices 0, 20,
// 40, 60, 80 and 100, drawn by the analysis library's own renderer over the
// blue rounded square the chart paints behind it, beside a tinted frame of
// the index's colour (red at 0 to green at 100).
#include "Catalogue.h"
#include "Svg.h"

#include "KVRSDK/Numkit/FractalImage.h"

#include <QBuffer>
#include <QImage>
#include <vector>

namespace pictures {

namespace {

constexpr int kSide = 100;

// The picture as a PNG data address: the marker colour and pure blue are
// transparent, as in the chart.
QString FractalPng(double index) {
    std::vector<uint32_t> words(kSide * kSide);
    RenderFractalImage(index, words.data(), kSide, kSide, 0x00010101);
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const uint32_t w = words[y * kSide + x];
            image.setPixel(x, y, w == 0x00010101u || w == 0x000000FFu ? 0u : (w | 0xFF000000u));
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString FractalTile(double index) {
    SvgDocument doc(160, 120);
    const int green = index < 50 ? static_cast<int>(index / 50 * 200) : 200;
    const int red = index > 50 ? static_cast<int>(255 - (index - 50) / 50 * 255) : 255;
    doc.Add(QStringLiteral("<rect x=\"6\" y=\"6\" width=\"148\" height=\"108\" rx=\"14\" fill=\"%1\" "
                           "fill-opacity=\"0.35\"/>")
                .arg(Hex({red, green, 0})));
    // The rounded square: corners cut at 0.2 of the side and rounded.
    doc.Add(
        QStringLiteral("<rect x=\"30\" y=\"10\" width=\"100\" height=\"100\" rx=\"22\" fill=\"#0000ff\"/>"));
    doc.Add(QStringLiteral("<image xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"30\" y=\"10\" "
                           "width=\"100\" height=\"100\" xlink:href=\"%1\"/>")
                .arg(FractalPng(index)));
    return doc.Text();
}

} // namespace

void AddFractalPictures(Catalogue& catalogue) {
    for (int i = 0; i < 6; ++i) {
        const int index = i * 20;
        catalogue.insert(QStringLiteral("fractal/Example%1.svg").arg(index, 3, 10, QLatin1Char('0')),
                         [index] { return FractalTile(index); });
    }
}

} // namespace pictures
