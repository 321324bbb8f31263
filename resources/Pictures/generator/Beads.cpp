// The matrix chart's beads: a shaded hexagon, flat in its middle so that the
// four middle pixels of the 18 x 16 picture are exactly the level's colour,
// darker towards the rim. The information tiles show honeycomb mosaics of
// the same beads, from nearly all high levels down to nearly all low ones.
#include "Catalogue.h"
#include "Svg.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int kLevels = 18;
constexpr Rgb kBeadColours[kLevels] = {
    {117, 117, 117}, {233, 0, 0},   {233, 58, 0},  {233, 117, 0}, {233, 175, 0}, {233, 233, 0},
    {175, 233, 0},   {117, 233, 0}, {58, 233, 0},  {0, 233, 0},   {0, 233, 58},  {0, 233, 117},
    {0, 233, 175},   {0, 233, 233}, {0, 175, 233}, {0, 117, 233}, {0, 58, 233},  {233, 233, 233}};

// A bead of the level filling the box (x, y, w, h): a hexagon with its
// points left and right, as the honeycomb stacks them.
QString Bead(SvgDocument& doc, double x, double y, double w, double h, int level) {
    const Rgb colour = kBeadColours[level];
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    const double inset = w / 36; // half the outline
    const QString fill =
        doc.RadialGradient(cx, cy, w * 0.56, cx, cy, {{0, colour}, {0.3, colour}, {1, Darker(colour, 0.5)}});
    const double l = x + inset, r = x + w - inset, t = y + inset, b = y + h - inset;
    const double q1 = x + w * 0.25, q3 = x + w * 0.75;
    return QStringLiteral("<polygon points=\"%1,%2 %3,%4 %5,%4 %6,%2 %5,%7 %3,%7\" fill=\"%8\" stroke=\"%9\" "
                          "stroke-width=\"%10\" stroke-linejoin=\"round\"/>")
        .arg(Num(l), Num(cy), Num(q1), Num(t), Num(q3), Num(r), Num(b), fill, Hex(Darker(colour, 0.4)),
             Num(inset * 2));
}

QString BeadPicture(int level) {
    SvgDocument doc(18, 16);
    doc.Add(Bead(doc, 0, 0, 18, 16, level));
    return doc.Text();
}

// A repeatable spread of levels around a mean.
class LevelSpread {
public:
    explicit LevelSpread(unsigned seed) : m_state(seed) {}
    int Next(double mean, double spread) {
        m_state = m_state * 1103515245u + 12345u;
        const double unit = ((m_state >> 8) % 10000) / 10000.0; // 0..1
        const double offset = (unit - 0.5) * 2 * spread;
        return std::clamp(static_cast<int>(std::lround(mean + offset)), 0, kLevels - 1);
    }

private:
    unsigned m_state;
};

// Tile 0 holds nearly all high levels (blue and white beads), tile 5 nearly
// all low ones (grey with red).
QString MosaicTile(int tile) {
    constexpr double kMeans[6] = {15.6, 12.6, 9.5, 6.5, 3.4, 0.7};
    constexpr double kSpreads[6] = {1.9, 2.4, 2.6, 2.6, 2.4, 1.3};
    constexpr double kScale = 1.36;
    const double bw = 18 * kScale, bh = 16 * kScale, overlap = 4 * kScale, zig = bh / 4;
    constexpr int kColumns = 7, kRows = 5;
    const double width = (bw - overlap) * kColumns + overlap;
    const double height = kRows * bh + 2 * zig;
    const double x0 = (160 - width) / 2, y0 = (120 - height) / 2;
    SvgDocument doc(160, 120);
    LevelSpread spread(17u + static_cast<unsigned>(tile) * 7919u);
    QStringList frames, beads;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double x = x0 + column * (bw - overlap);
            const double y = y0 + zig + row * bh + (column % 2 == 0 ? zig : -zig);
            frames << Bead(doc, x - 2, y - 2, bw + 4, bh + 4, 0);
            beads << Bead(doc, x, y, bw, bh, spread.Next(kMeans[tile], kSpreads[tile]));
        }
    }
    for (const QString& element : frames + beads)
        doc.Add(element);
    return doc.Text();
}

} // namespace

void AddBeadPictures(Catalogue& catalogue) {
    for (int level = 0; level < kLevels; ++level)
        catalogue.insert(QStringLiteral("beads/Bead%1.svg").arg(level, 2, 10, QLatin1Char('0')),
                         [level] { return BeadPicture(level); });
    for (int tile = 0; tile < 6; ++tile)
        catalogue.insert(QStringLiteral("beads/MosaicTile%1.svg").arg(tile + 1),
                         [tile] { return MosaicTile(tile); });
}

} // namespace pictures
