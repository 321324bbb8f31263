// Glows behind the dosha orbs and the chakras: a soft light fading to
// transparent at the rim, with petals of light around the core so that the
// charts' slow turning of the picture shows.
#include "Catalogue.h"
#include "Svg.h"

#include <cmath>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSize = 512, kCentre = kSize / 2;

// A petal from near the centre out to `reach`, `width` wide at its widest,
// pointing at `angle` degrees.
QString Petal(double reach, double width, double angle, const QString& fill) {
    const double inner = reach * 0.12;
    return QStringLiteral("<path transform=\"rotate(%1 %2 %2)\" d=\"M%2,%3 C%4,%5 %4,%6 %2,%7 "
                          "C%8,%6 %8,%5 %2,%3 Z\" fill=\"%9\"/>")
        .arg(Num(angle), Num(kCentre), Num(kCentre - inner), Num(kCentre + width), Num(kCentre - reach * 0.4),
             Num(kCentre - reach * 0.75), Num(kCentre - reach), Num(kCentre - width))
        .arg(fill);
}

QString Glow(const Rgb& colour, int petals) {
    SvgDocument doc(kSize, kSize);
    const Rgb light = Lighter(colour, 0.55);
    // The halo: bright core, the colour, nothing at the rim.
    doc.Add(QStringLiteral("<circle cx=\"256\" cy=\"256\" r=\"256\" fill=\"%1\"/>")
                .arg(doc.RadialGradient(kCentre, kCentre, 256,
                                        {{0, {255, 255, 255}, 0.95},
                                         {0.1, light, 0.9},
                                         {0.32, colour, 0.55},
                                         {0.65, colour, 0.18},
                                         {1, colour, 0}})));
    // Two rings of petals, the inner ring between the outer's.
    const QString outerFill =
        doc.RadialGradient(kCentre, kCentre, 250, {{0, light, 0.5}, {0.5, colour, 0.32}, {1, colour, 0}});
    const QString innerFill = doc.RadialGradient(
        kCentre, kCentre, 170, {{0, {255, 255, 255}, 0.45}, {0.6, light, 0.3}, {1, colour, 0}});
    const double step = 360.0 / petals;
    const double outerWidth = std::min(70.0, 250 * std::sin(kPi / petals) * 0.9);
    for (int i = 0; i < petals; ++i)
        doc.Add(Petal(250, outerWidth, i * step, outerFill));
    for (int i = 0; i < petals; ++i)
        doc.Add(Petal(170, outerWidth * 0.7, i * step + step / 2, innerFill));
    // A thin ring of light where the petals rise.
    doc.Add(QStringLiteral("<circle cx=\"256\" cy=\"256\" r=\"74\" fill=\"none\" stroke=\"#ffffff\" "
                           "stroke-opacity=\"0.35\" stroke-width=\"3\"/>"));
    return doc.Text();
}

struct GlowDesign {
    const char* name;
    Rgb colour;
    int petals;
};

// Dosha glows 640 to 645 and chakra glows 607 to 613 (violet crown to red root).
constexpr GlowDesign kGlows[] = {
    {"doshas/GlowAir", {120, 190, 255}, 8},        {"doshas/GlowWater", {40, 120, 255}, 10},
    {"doshas/GlowEarth", {110, 200, 80}, 6},       {"doshas/GlowSpace", {150, 110, 255}, 12},
    {"doshas/GlowPitta", {255, 170, 40}, 9},       {"doshas/GlowFire", {255, 80, 30}, 7},
    {"chakras/GlowSahasrara", {170, 90, 255}, 20}, {"chakras/GlowAjna", {90, 80, 230}, 2},
    {"chakras/GlowVisuddha", {40, 150, 255}, 16},  {"chakras/GlowAnahata", {50, 200, 90}, 12},
    {"chakras/GlowManipura", {255, 210, 40}, 10},  {"chakras/GlowSvadhisthana", {255, 140, 30}, 6},
    {"chakras/GlowMuladhara", {240, 40, 40}, 4},
};

} // namespace

void AddGlowPictures(Catalogue& catalogue) {
    for (const GlowDesign& glow : kGlows) {
        const GlowDesign design = glow;
        catalogue.insert(QString::fromLatin1(design.name) + QStringLiteral(".svg"),
                         [design] { return Glow(design.colour, design.petals); });
    }
}

} // namespace pictures
