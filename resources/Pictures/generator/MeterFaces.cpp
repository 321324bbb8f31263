// The picture meter's dial faces: a half-round dial with a red, yellow and
// green scale from the needle's start angle to its end angle. Each face
// lights its own range and mutes the others; the face for "no value" mutes
// all three.
#include "app/charts/MeterFaces.h"
#include "Catalogue.h"
#include "Svg.h"

#include <QPointF>

#include <cmath>

namespace pictures {

namespace {

using namespace meter_faces;

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kBandColours[3] = {{214, 48, 39}, {246, 190, 0}, {40, 160, 60}};
constexpr Rgb kMuted = {196, 196, 190};
constexpr Rgb kInk = {60, 64, 70};

QPointF OnDial(double radius, double fraction) {
    const double angle = (kStartAngle - (kStartAngle - kEndAngle) * fraction) * kPi / 180.0;
    return {kNeedlePivotX + radius * std::cos(angle), kNeedlePivotY - radius * std::sin(angle)};
}

// An arc band between two radii from one fraction of the scale to another.
QString Band(double inner, double outer, double from, double to, const QString& fill) {
    const QPointF a = OnDial(outer, from), b = OnDial(outer, to), c = OnDial(inner, to),
                  d = OnDial(inner, from);
    return QStringLiteral("<path d=\"M%1,%2 A%3,%3 0 0 1 %4,%5 L%6,%7 A%8,%8 0 0 0 %9,%10 Z\" fill=\"%11\"/>")
        .arg(Num(a.x()), Num(a.y()), Num(outer), Num(b.x()), Num(b.y()), Num(c.x()), Num(c.y()), Num(inner))
        .arg(Num(d.x()), Num(d.y()), fill);
}

QString Face(int lit) {
    SvgDocument doc(kFaceWidth, kFaceHeight);
    // The card: the chart's cream ground, a plate with a soft shade.
    doc.Add(QStringLiteral("<rect width=\"200\" height=\"140\" fill=\"#fcf0c9\"/>"));
    const QString plate = doc.LinearGradient(0, 4, 0, 136, {{0, {255, 255, 252}}, {1, {236, 232, 220}}});
    doc.Add(QStringLiteral("<rect x=\"4\" y=\"4\" width=\"192\" height=\"132\" rx=\"14\" fill=\"%1\" "
                           "stroke=\"#b8ae94\" stroke-width=\"1.5\"/>")
                .arg(plate));
    // The three bands, 0 to 0.33, 0.33 to 0.66 and 0.66 to 1.
    constexpr double kLimits[4] = {0.0, 0.33, 0.66, 1.0};
    for (int band = 0; band < 3; ++band) {
        const Rgb colour =
            band == lit ? kBandColours[band] : Mix(kMuted, kBandColours[band], lit < 0 ? 0 : 0.28);
        const QString fill = doc.RadialGradient(kNeedlePivotX, kNeedlePivotY, 90,
                                                {{0.78, Lighter(colour, 0.25)}, {1, Darker(colour, 0.9)}});
        doc.Add(Band(72, 88, kLimits[band] + (band ? 0.004 : 0), kLimits[band + 1] - (band < 2 ? 0.004 : 0),
                     fill));
    }
    // Ticks every tenth, longer at the halves, and the three labels.
    for (int tick = 0; tick <= 10; ++tick) {
        const double inner = tick % 5 == 0 ? 60 : 64;
        const QPointF a = OnDial(inner, tick / 10.0), b = OnDial(70, tick / 10.0);
        doc.Add(
            QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
                           "stroke-linecap=\"round\"/>")
                .arg(Num(a.x()), Num(a.y()), Num(b.x()), Num(b.y()), Hex(kInk), tick % 5 ? "1.2" : "2"));
    }
    for (int label = 0; label <= 2; ++label) {
        const QPointF at = OnDial(48, label / 2.0);
        doc.Add(QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"sans-serif\" font-size=\"11\" "
                               "text-anchor=\"middle\" fill=\"%3\">%4</text>")
                    .arg(Num(at.x()), Num(at.y() + 4), Hex(kInk), QString::number(label * 50)));
    }
    // The hub the needle turns on, and the well of the value text.
    const QString hub = doc.RadialGradient(kNeedlePivotX - 3, kNeedlePivotY - 3, 11,
                                           {{0, {120, 126, 134}}, {1, {40, 44, 50}}});
    doc.Add(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"9\" fill=\"%3\"/>")
                .arg(Num(kNeedlePivotX), Num(kNeedlePivotY), hub));
    doc.Add(QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"5\" fill=\"#ffffff\" "
                           "fill-opacity=\"0.7\" stroke=\"#c9c1aa\" stroke-width=\"1\"/>")
                .arg(Num(kTextBoxX), Num(kTextBoxY), Num(kTextBoxWidth), Num(kTextBoxHeight)));
    return doc.Text();
}

} // namespace

void AddMeterPictures(Catalogue& catalogue) {
    constexpr const char* kNames[4] = {"NoValue", "Low", "Middle", "High"};
    for (int face = 0; face < 4; ++face)
        catalogue.insert(QStringLiteral("meter/Face%1.svg").arg(QLatin1String(kNames[face])),
                         [face] { return Face(face - 1); });
}

} // namespace pictures
