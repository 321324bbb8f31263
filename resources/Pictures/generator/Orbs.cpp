// Glass orbs of the dosha diagram, one per member, each with the member's
// sign etched in light: a ring of stars (space), wind (air), a mountain
// (earth), a flame (fire), a drop (water), and for the three doshas the signs
// of their two elements. The emblems of the information panel gather them.
#include "Orbs.h"

#include "Catalogue.h"

#include <cmath>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Signs drawn in a 100 x 100 box centred on (50, 50).
const QString kSpaceSign =
    QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"26\" fill=\"none\" stroke-width=\"6\"/>"
                   "<circle cx=\"50\" cy=\"50\" r=\"7\" stroke=\"none\"/>"
                   "<circle cx=\"20\" cy=\"22\" r=\"4\" stroke=\"none\"/><circle cx=\"82\" cy=\"30\" r=\"3\" "
                   "stroke=\"none\"/>"
                   "<circle cx=\"76\" cy=\"82\" r=\"4\" stroke=\"none\"/>");
const QString kAirSign = QStringLiteral(
    "<path d=\"M14,36 C36,26 52,44 70,34 C80,28 84,18 74,14\" fill=\"none\" stroke-width=\"7\"/>"
    "<path d=\"M10,56 C34,48 56,64 88,52\" fill=\"none\" stroke-width=\"7\"/>"
    "<path d=\"M22,76 C40,70 54,82 66,76 C74,72 76,64 70,62\" fill=\"none\" stroke-width=\"7\"/>");
const QString kEarthSign = QStringLiteral(
    "<path d=\"M8,80 L38,28 L52,50 L64,34 L92,80 Z\" stroke-width=\"4\" stroke-linejoin=\"round\"/>");
const QString kFireSign = QStringLiteral(
    "<path d=\"M50,8 C60,30 80,40 78,64 C76,82 62,92 50,92 C36,92 22,82 22,64 C22,50 32,42 36,30 "
    "C42,42 44,48 50,52 C54,40 54,24 50,8 Z\" stroke=\"none\"/>");
const QString kWaterSign = QStringLiteral(
    "<path d=\"M50,8 C62,30 78,46 78,64 C78,80 66,92 50,92 C34,92 22,80 22,64 C22,46 38,30 50,8 Z\" "
    "stroke=\"none\"/>");

// The sign of one element scaled into a box of `size` centred on (cx, cy).
QString Sign(const QString& sign, double cx, double cy, double size) {
    return QStringLiteral("<g transform=\"translate(%1,%2) scale(%3)\">%4</g>")
        .arg(Num(cx - size / 2), Num(cy - size / 2), Num(size / 100), sign);
}

struct MemberLook {
    Rgb colour;
    QString first, second; // one sign, or two side by side
};

MemberLook LookOf(OrbMember member) {
    switch (member) {
    case OrbMember::Space:
        return {{110, 70, 200}, kSpaceSign, {}};
    case OrbMember::Air:
        return {{90, 170, 230}, kAirSign, {}};
    case OrbMember::Earth:
        return {{150, 110, 60}, kEarthSign, {}};
    case OrbMember::Fire:
        return {{230, 80, 30}, kFireSign, {}};
    case OrbMember::Water:
        return {{30, 110, 210}, kWaterSign, {}};
    case OrbMember::Vata:
        return {{120, 140, 230}, kAirSign, kSpaceSign};
    case OrbMember::Pitta:
        return {{220, 110, 60}, kFireSign, kWaterSign};
    case OrbMember::Kapha:
        return {{60, 150, 120}, kEarthSign, kWaterSign};
    }
    return {};
}

} // namespace

QString Orb(SvgDocument& doc, double cx, double cy, double r, OrbMember member) {
    const MemberLook look = LookOf(member);
    const Rgb c = look.colour;
    QString out;
    // A soft halo just outside the glass, gone before the picture's corners.
    out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>")
               .arg(Num(cx), Num(cy), Num(r * 1.06),
                    doc.RadialGradient(cx, cy, r * 1.06, {{0.85, c, 0.5}, {1, c, 0}}));
    // The glass body, lit from the upper left.
    out += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>")
               .arg(Num(cx), Num(cy), Num(r),
                    doc.RadialGradient(cx, cy, r, cx - r * 0.35, cy - r * 0.4,
                                       {{0, Lighter(c, 0.55)}, {0.55, c}, {1, Darker(c, 0.45)}}));
    // Light gathered in the lower half, as in a glass ball.
    out += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>")
               .arg(Num(cx), Num(cy + r * 0.45), Num(r * 0.7), Num(r * 0.42),
                    doc.RadialGradient(cx, cy + r * 0.55, r * 0.7,
                                       {{0, Lighter(c, 0.7), 0.55}, {1, Lighter(c, 0.3), 0}}));
    // The sign, etched in light.
    const QString paint = QStringLiteral("<g fill=\"#ffffff\" stroke=\"#ffffff\" opacity=\"0.78\">");
    if (look.second.isEmpty())
        out += paint + Sign(look.first, cx, cy + r * 0.05, r * 1.0) + QStringLiteral("</g>");
    else
        out += paint + Sign(look.first, cx - r * 0.3, cy + r * 0.08, r * 0.6) +
               Sign(look.second, cx + r * 0.32, cy + r * 0.08, r * 0.6) + QStringLiteral("</g>");
    // The highlight of the top and the rim.
    out += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>")
               .arg(Num(cx), Num(cy - r * 0.52), Num(r * 0.62), Num(r * 0.36),
                    doc.LinearGradient(0, cy - r * 0.88, 0, cy - r * 0.16,
                                       {{0, {255, 255, 255}, 0.85}, {1, {255, 255, 255}, 0.04}}));
    out +=
        QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"%5\" "
                       "stroke-opacity=\"0.7\"/>")
            .arg(Num(cx), Num(cy), Num(r - r * 0.01), Hex(Darker(c, 0.35)), Num(r * 0.02));
    return out;
}

namespace {

QString OrbPicture(OrbMember member) {
    SvgDocument doc(256, 256);
    doc.Add(Orb(doc, 128, 128, 114, member));
    return doc.Text();
}

// Emblems of the information panel: members on a circle, the first on top.
QString Emblems(const QList<OrbMember>& members, double ring, double radius) {
    SvgDocument doc(256, 256);
    for (int i = 0; i < members.size(); ++i) {
        const double angle = -kPi / 2 + 2 * kPi * i / members.size();
        doc.Add(Orb(doc, 128 + ring * std::cos(angle), 131 + ring * std::sin(angle), radius, members[i]));
    }
    return doc.Text();
}

} // namespace

void AddOrbPictures(Catalogue& catalogue) {
    const QList<QPair<QString, OrbMember>> orbs = {{"Air", OrbMember::Air},     {"Earth", OrbMember::Earth},
                                                   {"Fire", OrbMember::Fire},   {"Space", OrbMember::Space},
                                                   {"Water", OrbMember::Water}, {"Vata", OrbMember::Vata},
                                                   {"Pitta", OrbMember::Pitta}, {"Kapha", OrbMember::Kapha}};
    for (const auto& [name, member] : orbs)
        catalogue.insert(QStringLiteral("doshas/Orb%1.svg").arg(name),
                         [member] { return OrbPicture(member); });
    catalogue.insert(QStringLiteral("doshas/ElementEmblems.svg"), [] {
        return Emblems(
            {OrbMember::Space, OrbMember::Air, OrbMember::Fire, OrbMember::Water, OrbMember::Earth}, 82, 42);
    });
    catalogue.insert(QStringLiteral("doshas/DoshaEmblems.svg"), [] {
        return Emblems({OrbMember::Vata, OrbMember::Pitta, OrbMember::Kapha}, 64, 54);
    });
}

} // namespace pictures
