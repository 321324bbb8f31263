// The explanatory picture of the five-element chart: the elements on a
// circle as the diagram places them (Fire on top, Earth right, Metal lower
// right, Water lower left, Wood left), each with its organs and emotion, the
// generating cycle as arrows round the circle and the controlling cycle as a
// star of arrows inside.
#include "Catalogue.h"
#include "Svg.h"

#include <QPointF>

#include <cmath>

namespace pictures {

namespace {

// Draws one square SVG with five discs spaced 72 degrees apart on a ring, arrows between them and
// a key below. AddElementPictures registers it, and FiveElements assembles it when the registered
// function is called. An element's index in kElements is also its position on the ring, so adding
// 1 or 2 gives the target of its generating or controlling arrow. The arrow methods derive their
// end points from the ring and disc radii, so a change to either moves them too.
constexpr double kPi = 3.14159265358979323846;
constexpr double kSize = 1007;
// The centre lies 16.5 below the canvas's middle. The top disc begins at 520 - 318 - 138 = 64 and
// the two lowest end near 915, which leaves the key its strip at the bottom.
const QPointF kCentre(503.5, 520);
constexpr double kRing = 318, kDisc = 138;

// The strings hold UTF-8 bytes. Where there is no second organ line, organs2 must be empty and not
// null, because ElementDisc reads its first character.
struct Element {
    const char* name;
    const char* organs1;
    const char* organs2;
    const char* emotion;
    Rgb colour;
    Rgb ink;
};

// In generating order, clockwise from the top.
constexpr Element kElements[5] = {
    {"Fire",
     "Heart \xc2\xb7 Small intestine",
     "Pericardium \xc2\xb7 Triple burner",
     "Joy",
     {214, 64, 44},
     {255, 255, 255}},
    {"Earth", "Spleen \xc2\xb7 Stomach", "", "Worry", {232, 178, 48}, {60, 40, 10}},
    {"Metal", "Lung \xc2\xb7 Large intestine", "", "Grief", {196, 202, 210}, {40, 46, 56}},
    {"Water", "Kidney \xc2\xb7 Bladder", "", "Fear", {36, 98, 186}, {255, 255, 255}},
    {"Wood", "Liver \xc2\xb7 Gallbladder", "", "Anger", {64, 156, 72}, {255, 255, 255}},
};

// The index may run past 4, since the angle wraps: 6 lands on the same place as 1, which
// ControllingArrow relies on.
QPointF Place(int index, double radius) {
    const double angle = -kPi / 2 + 2 * kPi * index / 5;
    return kCentre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QString P(const QPointF& point) {
    return Num(point.x()) + QLatin1Char(',') + Num(point.y());
}

// An arrow head at `tip` pointing along `direction` (unit vector).
QString Head(const QPointF& tip, const QPointF& direction, double size, const QString& colour) {
    // The base corners lie 0.55 * size to either side, so size 34 gives a head 37.4 wide. A
    // direction of another length than 1 would stretch the head.
    const QPointF normal(-direction.y(), direction.x());
    const QPointF base = tip - direction * size;
    return QStringLiteral("<polygon points=\"%1 %2 %3\" fill=\"%4\"/>")
        .arg(P(tip), P(base + normal * size * 0.55), P(base - normal * size * 0.55), colour);
}

// The vector must not have zero length, as that is the divisor.
QPointF Unit(const QPointF& v) {
    const double length = std::hypot(v.x(), v.y());
    return v / length;
}

// Generating cycle: an arc of the ring from one disc to the next.
QString GeneratingArrow(int from) {
    // asin((138 + 16) / 318) is about 29 degrees, so the gap takes about 58 of the 72 degrees
    // between neighbours and the arrow gets the remaining 14. kDisc + 16 must not exceed kRing, or
    // asin has no result.
    const double gap = std::asin((kDisc + 16) / kRing) * 2; // angle the disc takes on the ring
    const double a0 = -kPi / 2 + 2 * kPi * from / 5 + gap / 2;
    const double a1 = -kPi / 2 + 2 * kPi * (from + 1) / 5 - gap / 2;
    const QPointF start = kCentre + QPointF(kRing * std::cos(a0), kRing * std::sin(a0));
    // The stroke stops 0.05 radians, about 16 units, before the tip. It ends inside the 34 long
    // head, so its blunt end does not spoil the point.
    const QPointF end = kCentre + QPointF(kRing * std::cos(a1 - 0.05), kRing * std::sin(a1 - 0.05));
    const QPointF tip = kCentre + QPointF(kRing * std::cos(a1), kRing * std::sin(a1));
    const QString colour = QStringLiteral("#ffffff");
    return QStringLiteral("<path d=\"M%1 A%2,%2 0 0 1 %3\" fill=\"none\" stroke=\"%4\" stroke-width=\"9\" "
                          "stroke-opacity=\"0.92\"/>")
               .arg(P(start), Num(kRing), P(end), colour) +
           Head(tip, Unit(QPointF(-std::sin(a1), std::cos(a1))), 34, colour);
}

// Controlling cycle: a straight arrow from one element to the second after it.
QString ControllingArrow(int from) {
    const QPointF a = Place(from, kRing), b = Place(from + 2, kRing);
    const QPointF direction = Unit(b - a);
    // The arrow keeps 12 and 10 units clear of the two disc edges. The line is cut 24 before the
    // tip and so ends within the 28 long head.
    const QPointF start = a + direction * (kDisc + 12), tip = b - direction * (kDisc + 10);
    const QString colour = QStringLiteral("#9fe4ff");
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"6\" "
                          "stroke-dasharray=\"20 12\"/>")
               .arg(Num(start.x()), Num(start.y()), Num((tip - direction * 24).x()),
                    Num((tip - direction * 24).y()), colour) +
           Head(tip, direction, 28, colour);
}

// The point is the middle of the baseline, so the letters stand above its y. The text is escaped
// because it goes into markup; the weight goes in as given.
QString Text(const QPointF& at, double size, const QString& weight, const Rgb& colour, const QString& text) {
    return QStringLiteral(
               "<text x=\"%1\" y=\"%2\" font-family=\"sans-serif\" font-size=\"%3\" font-weight=\"%4\" "
               "text-anchor=\"middle\" fill=\"%5\">%6</text>")
        .arg(Num(at.x()), Num(at.y()), Num(size), weight, Hex(colour), text.toHtmlEscaped());
}

QString ElementDisc(SvgDocument& doc, int index) {
    const Element& e = kElements[index];
    const QPointF c = Place(index, kRing);
    QString out = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"#ffffff\" "
                                 "stroke-width=\"5\" stroke-opacity=\"0.9\"/>")
                      .arg(Num(c.x()), Num(c.y()), Num(kDisc),
                           doc.RadialGradient(c.x(), c.y(), kDisc, c.x() - 40, c.y() - 50,
                                              {{0, Lighter(e.colour, 0.35)}, {1, Darker(e.colour, 0.82)}}));
    // Baselines relative to the disc's centre are -30, 10, 32 and 70 with a second organ line, and
    // -18, 22 and 60 without, which keeps either block roughly centred.
    const bool twoLines = e.organs2[0] != '\0';
    const double top = c.y() - (twoLines ? 30 : 18);
    out += Text({c.x(), top}, 44, QStringLiteral("bold"), e.ink, QString::fromUtf8(e.name));
    out += Text({c.x(), top + 40}, 19, QStringLiteral("normal"), e.ink, QString::fromUtf8(e.organs1));
    if (twoLines)
        out += Text({c.x(), top + 62}, 17, QStringLiteral("normal"), e.ink, QString::fromUtf8(e.organs2));
    out += Text({c.x(), top + (twoLines ? 100 : 78)}, 26, QStringLiteral("bold"), e.ink,
                QString::fromUtf8(e.emotion));
    return out;
}

QString FiveElements() {
    SvgDocument doc(kSize, kSize);
    doc.Add(QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#ffffff\" fill-opacity=\"0.06\"/>")
                .arg(Num(kCentre.x()), Num(kCentre.y()), Num(kRing + kDisc * 0.55)));
    // SVG paints in document order, so the ring arrows lie over the controlling star and the discs
    // over both.
    for (int i = 0; i < 5; ++i)
        doc.Add(ControllingArrow(i));
    for (int i = 0; i < 5; ++i)
        doc.Add(GeneratingArrow(i));
    for (int i = 0; i < 5; ++i)
        doc.Add(ElementDisc(doc, i));
    // The key of the two cycles, bottom centre.
    const double y = kSize - 26;
    doc.Add(QStringLiteral(
                "<line x1=\"200\" y1=\"%1\" x2=\"262\" y2=\"%1\" stroke=\"#ffffff\" stroke-width=\"9\"/>")
                .arg(Num(y - 8)));
    // With its tip at 286 and size 28 the head begins at 258, 4 before the line's end at 262, so
    // the two join.
    doc.Add(Head({286, y - 8}, {1, 0}, 28, QStringLiteral("#ffffff")));
    // The label starts at its x, 14 after the arrow's tip; Text would centre it there and run it
    // over the arrow.
    doc.Add(QStringLiteral(
                "<text x=\"300\" y=\"%1\" font-family=\"sans-serif\" font-size=\"24\" fill=\"#ffffff\">"
                "Generating cycle</text>")
                .arg(Num(y)));
    doc.Add(QStringLiteral(
                "<line x1=\"560\" y1=\"%1\" x2=\"620\" y2=\"%1\" stroke=\"#9fe4ff\" stroke-width=\"6\" "
                "stroke-dasharray=\"20 12\"/>")
                .arg(Num(y - 8)));
    doc.Add(Head({646, y - 8}, {1, 0}, 26, QStringLiteral("#9fe4ff")));
    doc.Add(QStringLiteral(
                "<text x=\"660\" y=\"%1\" font-family=\"sans-serif\" font-size=\"24\" fill=\"#9fe4ff\">"
                "Controlling cycle</text>")
                .arg(Num(y)));
    return doc.Text();
}

} // namespace

void AddElementPictures(Catalogue& catalogue) {
    catalogue.insert(QStringLiteral("elements/FiveElements.svg"), [] { return FiveElements(); });
}

} // namespace pictures
