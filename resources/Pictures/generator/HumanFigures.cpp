// Tile pictures of the human stress chart: the human outline of the charts
// (app/charts/HumanOutline.cpp) filled in the chart's green, orange and red,
// lit from the upper left, with a soft grey outline.
#include "Catalogue.h"
#include "Svg.h"

#include "app/charts/HumanOutline.h"

namespace pictures {

namespace {

constexpr double kWidth = 160, kHeight = 120, kMargin = 4;

QString Figure(const Rgb& colour) {
    SvgDocument doc(kWidth, kHeight);
    const OutlineBounds b = HumanOutlineBounds();
    const double k = (kHeight - 2 * kMargin) / (b.maxY - b.minY);
    const double ox = (kWidth - (b.maxX - b.minX) * k) / 2;
    QString points;
    for (const OutlinePoint& p : kHumanOutline)
        points +=
            QStringLiteral("%1,%2 ").arg(Num(ox + (p.x - b.minX) * k), Num(kMargin + (p.y - b.minY) * k));
    const QString fill =
        doc.LinearGradient(ox, kMargin, kWidth - ox, kHeight - kMargin,
                           {{0, Lighter(colour, 0.35)}, {0.6, colour}, {1, Darker(colour, 0.8)}});
    doc.Add(QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"#000000\" stroke-opacity=\"0.5\" "
                           "stroke-width=\"1\" stroke-linejoin=\"round\"/>")
                .arg(points.trimmed(), fill));
    return doc.Text();
}

} // namespace

void AddHumanFigurePictures(Catalogue& catalogue) {
    catalogue.insert(QStringLiteral("stress/FigureGreen.svg"), [] { return Figure({48, 200, 48}); });
    catalogue.insert(QStringLiteral("stress/FigureOrange.svg"), [] { return Figure({255, 168, 48}); });
    catalogue.insert(QStringLiteral("stress/FigureRed.svg"), [] { return Figure({255, 48, 48}); });
}

} // namespace pictures
