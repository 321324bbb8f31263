// Information tiles of the pyramid chart: example pyramids of bevelled
// columns, blue on the left half and red on the right, as the chart draws
// them, from very large to tiny.
#include "Catalogue.h"
#include "Svg.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int kColumns = 26;

struct ColumnLook {
    Rgb top, bottom, light, dark;
};
constexpr ColumnLook kBlue = {{0, 100, 200}, {0, 200, 255}, {200, 220, 255}, {0, 0, 64}};
constexpr ColumnLook kRed = {{200, 0, 0}, {255, 0, 0}, {255, 200, 200}, {64, 0, 0}};

QString Cell(SvgDocument& doc, double x, double y, double c, const ColumnLook& look) {
    const QString fill = doc.LinearGradient(x, y, x, y + c, {{0, look.top}, {1, look.bottom}});
    return QStringLiteral(
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"%4\"/>"
               "<polyline points=\"%1,%5 %1,%2 %6,%2\" fill=\"none\" stroke=\"%7\" stroke-width=\"0.8\"/>"
               "<polyline points=\"%6,%2 %6,%5 %1,%5\" fill=\"none\" stroke=\"%8\" stroke-width=\"0.8\"/>")
        .arg(Num(x), Num(y), Num(c), fill, Num(y + c), Num(x + c), Hex(look.light), Hex(look.dark));
}

// The height in cells of column i of a pyramid whose middle columns reach
// `peak` cells; the right half is a little lower than the left.
int ColumnHeight(int i, double peak) {
    const double middle = (kColumns - 1) / 2.0;
    const double fall = 1.0 - std::abs(i - middle) / (middle + 1);
    const double side = i < kColumns / 2 ? 1.0 : 0.86;
    return std::max(0, static_cast<int>(std::lround(peak * side * std::pow(fall, 1.3))));
}

QString PyramidTile(int tile) {
    constexpr double kPeaks[6] = {20, 14, 9.5, 6, 3.2, 1.4};
    constexpr double c = 5.6;
    const double left = (160 - kColumns * c) / 2;
    const double ground = 112;
    SvgDocument doc(160, 120);
    for (int i = 0; i < kColumns; ++i) {
        const ColumnLook& look = i < kColumns / 2 ? kBlue : kRed;
        for (int j = 0; j < ColumnHeight(i, kPeaks[tile]); ++j)
            doc.Add(Cell(doc, left + i * c, ground - (j + 1) * c, c - 0.6, look));
    }
    doc.Add(
        QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1.6\" rx=\"0.8\" fill=\"#6b7480\"/>")
            .arg(Num(left - 4), Num(ground + 0.4), Num(kColumns * c + 8)));
    return doc.Text();
}

} // namespace

void AddPyramidPictures(Catalogue& catalogue) {
    for (int tile = 0; tile < 6; ++tile)
        catalogue.insert(QStringLiteral("pyramid/PyramidTile%1.svg").arg(tile + 1),
                         [tile] { return PyramidTile(tile); });
}

} // namespace pictures
