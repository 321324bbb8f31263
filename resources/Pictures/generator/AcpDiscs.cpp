// Tile pictures of the ACP disc chart: example discs drawn from ring stops
// as the chart draws them (the outer ring's colour, halved, for the side;
// the rings filled from the outside in on the top face), the ring colours
// taken from the analysis engine's five-ramp palette, from a wide and a
// narrow histogram, one shifted to short and one to long intervals, one with
// two peaks and one with a single colour.
#include "Catalogue.h"
#include "Svg.h"

#include "KVRSDK/Numkit/ColourPalettes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pictures {

namespace {

constexpr double kWidth = 160, kHeight = 120;
constexpr double kCx = 80, kCy = 58, kRadius = 70;
constexpr int kRings = 40;
constexpr int kDepth = 10;

Rgb paletteColour(double level) {
    static const std::vector<uint32_t> palette = FiveRampPalette();
    const int index = std::clamp(static_cast<int>(level * (kStripPaletteSize - 1)), 0, kStripPaletteSize - 1);
    const uint32_t c = palette[index];
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

QString Ellipse(double r, double cy, const Rgb& fill, double opacity, const QString& extra = QString()) {
    return QStringLiteral(
               "<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" fill-opacity=\"%6\"%7/>")
        .arg(Num(kCx), Num(cy), Num(r), Num(r / 2), Hex(fill), Num(opacity), extra);
}

// Ring k (0 outermost) of kRings at the palette level of levelAt(k / kRings).
QString Disc(const std::function<double(double)>& levelAt) {
    SvgDocument doc(kWidth, kHeight);
    const Rgb outer = paletteColour(levelAt(0));
    const Rgb side{outer.r / 2, outer.g / 2, outer.b / 2};
    for (int j = 0; j < kDepth; ++j)
        doc.Add(Ellipse(kRadius, kCy + kDepth - j, side, j == 0 ? 0.7 : 0.25));
    for (int k = 0; k < kRings; ++k) {
        const double r = kRadius * (kRings - k) / kRings;
        doc.Add(Ellipse(r, kCy, paletteColour(levelAt(static_cast<double>(k) / kRings)), 0.85));
    }
    return doc.Text();
}

struct AcpDesign {
    const char* name;
    std::function<double(double)> levelAt; // 0 blue .. 1 black, by share of the radius from the rim
};

} // namespace

void AddAcpDiscPictures(Catalogue& catalogue) {
    const AcpDesign designs[] = {
        {"acp/Wide", [](double t) { return t; }},
        {"acp/Narrow", [](double t) { return 0.4 + 0.15 * t; }},
        {"acp/Short", [](double t) { return 0.05 + 0.3 * t; }},
        {"acp/Long", [](double t) { return 0.65 + 0.35 * t; }},
        {"acp/TwoPeaks", [](double t) { return 0.45 + 0.3 * std::sin(t * 6.283); }},
        {"acp/Even", [](double) { return 0.45; }},
    };
    for (const AcpDesign& design : designs) {
        const auto levelAt = design.levelAt;
        catalogue.insert(QString::fromLatin1(design.name) + QStringLiteral(".svg"),
                         [levelAt] { return Disc(levelAt); });
    }
}

} // namespace pictures
