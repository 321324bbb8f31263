// Tile pictures of the index quadrant and health scale charts: the quarter
// disc with its quarters filled to different shares (one tile per index,
// one with all four, one with a spread), and the health cylinder below and
// above its norm. Drawn like the charts: flattened circles stacked in layers.
#include "Catalogue.h"
#include "Svg.h"

#include <cmath>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 160, kHeight = 120;
constexpr double kCx = 80, kCy = 62, kRadius = 68;
constexpr int kLayers = 10;

// A wedge of the flattened circle from `start` over `sweep` degrees of the
// rim (0 = left end, growing clockwise), closed at the centre.
QString Wedge(double cy, double start, double sweep, const Rgb& colour, double opacity) {
    QString points = QStringLiteral("%1,%2").arg(Num(kCx), Num(cy));
    const int steps = std::max(2, static_cast<int>(sweep / 3));
    for (int i = 0; i <= steps; ++i) {
        const double t = (start + sweep * i / steps + 180) * kPi / 180;
        points += QStringLiteral(" %1,%2").arg(Num(kCx + kRadius * std::cos(t)),
                                               Num(cy + 0.5 * kRadius * std::sin(t)));
    }
    return QStringLiteral("<polygon points=\"%1\" fill=\"%2\" fill-opacity=\"%3\"/>")
        .arg(points, Hex(colour), Num(opacity));
}

// Quarter order B, C, D, A, as the chart.
constexpr Rgb kStrong[4] = {{36, 150, 36}, {191, 126, 36}, {191, 36, 191}, {36, 126, 191}};
constexpr Rgb kLight[4] = {{48, 200, 48}, {255, 168, 48}, {255, 48, 255}, {48, 168, 255}};

QString QuarterDisc(const double (&shares)[4]) {
    SvgDocument doc(kWidth, kHeight);
    for (int u = 0; u < kLayers; ++u) {
        const double cy = kCy + kLayers / 2.0 - u;
        const bool top = u == kLayers - 1;
        for (int k = 0; k < 4; ++k) {
            doc.Add(Wedge(cy, 90 * k, 90, kLight[k], top ? 0.18 : 0.06));
            if (shares[k] > 0)
                doc.Add(Wedge(cy, 90 * k, 90 * shares[k], top ? kLight[k] : kStrong[k], 1));
        }
    }
    return doc.Text();
}

struct QuarterDesign {
    const char* name;
    double shares[4]; // B, C, D, A
};

// Tiles 311 to 316: all four indices, then A, B, C and D alone, then a spread.
constexpr QuarterDesign kQuarterDiscs[] = {
    {"quadrant/TileAll", {0.75, 0.75, 0.75, 0.75}},
    {"quadrant/TileA", {0, 0, 0, 0.8}},
    {"quadrant/TileB", {0.8, 0, 0, 0}},
    {"quadrant/TileC", {0, 0.8, 0, 0}},
    {"quadrant/TileD", {0, 0, 0.8, 0}},
    {"quadrant/TileSpread", {0.5, 0.75, 1, 0.25}},
};

// The health cylinder filled to `value` on a plate up to `norm` (shares of
// the circumference): underneath when the value is below it, on top otherwise.
QString HealthCylinder(double value, double norm) {
    SvgDocument doc(kWidth, kHeight);
    const double q = std::min(value / norm, 1.0);
    const Rgb strong{static_cast<int>(std::min(400 - 400 * q, 200.0)),
                     static_cast<int>(std::min(300 * q, 200.0)), 0};
    const Rgb light{static_cast<int>(std::min(446 - 382 * q, 255.0)),
                    static_cast<int>(std::min(286.5 * q + 64, 255.0)), 64};
    constexpr int kBody = 16;
    const double base = kCy + 12;
    if (norm > value)
        doc.Add(Wedge(base, 0, 360 * norm, {0, 100, 255}, 1));
    for (int u = 3; u < kBody; ++u) {
        const double cy = base - u;
        const bool top = u == kBody - 1;
        doc.Add(Wedge(cy, 0, 360, strong, 0.025));
        doc.Add(Wedge(cy, 0, 360 * value, top ? light : strong, 1));
    }
    if (value > norm) {
        doc.Add(Wedge(base - kBody, 0, 360 * norm, {0, 100, 255}, 1));
        for (int u = 1; u < 4; ++u)
            doc.Add(Wedge(base - kBody - u, 0, 360 * norm, {155, 155, 255}, 0.4));
    }
    return doc.Text();
}

} // namespace

void AddIndexTilePictures(Catalogue& catalogue) {
    for (const QuarterDesign& disc : kQuarterDiscs) {
        const QuarterDesign design = disc;
        catalogue.insert(QString::fromLatin1(design.name) + QStringLiteral(".svg"),
                         [design] { return QuarterDisc(design.shares); });
    }
    catalogue.insert(QStringLiteral("health/BelowNorm.svg"), [] { return HealthCylinder(0.4, 0.75); });
    catalogue.insert(QStringLiteral("health/AboveNorm.svg"), [] { return HealthCylinder(0.85, 0.55); });
}

} // namespace pictures
