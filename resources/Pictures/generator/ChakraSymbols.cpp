// The seven chakra symbols: a lotus with the chakra's number of petals
// around a disc in the chakra's colour, and the chakra's figure drawn in
// light on the disc. Outlined darker so it reads on the dark chart ground
// and on white paper alike; one source serves the 64 and the 128 pixel
// pictures.
#include "Catalogue.h"
#include "Svg.h"

#include <cmath>

namespace pictures {

namespace {

// Builds each chakra picture as SVG text on a 100 x 100 canvas centred at 50, 50.
// AddChakraPictures registers one function per row of kChakras, and nothing is drawn until that
// function is called and runs Symbol with the row's colour, petal count and figure. Symbol paints
// back to front: petals, then the disc, then the strokes from FigureText. Later elements cover
// earlier ones, so this order matters.
constexpr double kPi = 3.14159265358979323846;

QString Polygon(const QList<QPair<double, double>>& points, const QString& style) {
    QStringList text;
    for (const auto& [x, y] : points)
        text << Num(x) + QLatin1Char(',') + Num(y);
    return QStringLiteral("<polygon points=\"%1\" %2/>").arg(text.join(QLatin1Char(' ')), style);
}

// A triangle inscribed in the circle of radius r round the centre, pointing
// up or down.
QString Triangle(double r, bool down, const QString& style) {
    // SVG's y axis points down, so an angle of +90 degrees is the lowest point. With r 19 and down
    // set, the corners are (50, 69), (33.55, 40.5) and (66.45, 40.5).
    QList<QPair<double, double>> points;
    for (int i = 0; i < 3; ++i) {
        const double angle = (down ? kPi / 2 : -kPi / 2) + 2 * kPi * i / 3;
        points << qMakePair(50 + r * std::cos(angle), 50 + r * std::sin(angle));
    }
    return Polygon(points, style);
}

enum class Figure { Dot, Eye, CircleInTriangle, Hexagram, TriangleDown, Crescent, Square };

// Each figure's outline keeps within about 20 units of the centre, so that it fits on the disc of
// radius 27 that Symbol draws first.
QString FigureText(Figure figure) {
    const QString line = QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3.2\" "
                                        "stroke-linejoin=\"round\"");
    switch (figure) {
    case Figure::Dot:
        return QStringLiteral(
                   "<circle cx=\"50\" cy=\"50\" r=\"12\" %1/><circle cx=\"50\" cy=\"50\" r=\"4.5\" "
                   "fill=\"#ffffff\"/>")
            .arg(line);
    case Figure::Eye:
        return QStringLiteral("<path d=\"M30,50 C38,38 62,38 70,50 C62,62 38,62 30,50 Z\" %1/>"
                              "<circle cx=\"50\" cy=\"50\" r=\"5\" fill=\"#ffffff\"/>")
            .arg(line);
    // A downward triangle is widest at the top, so the circle is centred 3 above the middle; its
    // top at y 40 meets the upper side at y 40.5.
    case Figure::CircleInTriangle:
        return Triangle(19, true, line) +
               QStringLiteral("<circle cx=\"50\" cy=\"47\" r=\"7\" %1/>").arg(line);
    case Figure::Hexagram:
        return Triangle(19, false, line) + Triangle(19, true, line);
    case Figure::TriangleDown:
        return Triangle(19, true, line);
    case Figure::Crescent:
        return QStringLiteral("<path d=\"M34,44 A17,17 0 0 0 66,44 A15,12 0 0 1 34,44 Z\" fill=\"#ffffff\"/>"
                              "<circle cx=\"50\" cy=\"50\" r=\"17\" %1/>")
            .arg(line);
    case Figure::Square:
        return QStringLiteral("<rect x=\"37\" y=\"37\" width=\"26\" height=\"26\" %1/>").arg(line) +
               Triangle(10, true, line);
    }
    return {};
}

QString Symbol(const Rgb& colour, int petals, Figure figure) {
    SvgDocument doc(100, 100);
    const Rgb edge = Darker(colour, 0.5);
    const QString petalFill = doc.RadialGradient(50, 50, 48, {{0.4, Lighter(colour, 0.45)}, {1, colour}});
    // Sideways reach of the petal's control points, smaller as the petals crowd. 20 petals give 46
    // * sin(9 degrees) * 1.05 = 7.6; 2 and 4 petals would give 48.3 and 34.2 and are capped at 26.
    // The petal count must not be zero.
    const double half = std::min(26.0, 46 * std::sin(kPi / petals) * 1.05);
    const double reach = 47;
    for (int i = 0; i < petals; ++i) {
        // The petal is drawn pointing up, then turned about the centre; two petals get a further
        // 90 degrees and so lie right and left. The first arg call fills %1 to %8, and the second
        // takes the lowest markers left, %9 and %10.
        doc.Add(QStringLiteral("<path transform=\"rotate(%1 50 50)\" d=\"M%2,50 C%2,%3 %4,%5 50,%6 "
                               "C%7,%5 %8,%3 %8,50 Z\" fill=\"%9\" stroke=\"%10\" stroke-width=\"1.6\"/>")
                    .arg(Num(360.0 * i / petals + (petals == 2 ? 90 : 0)), Num(50 - half * 0.55),
                         Num(50 - reach * 0.55), Num(50 - half), Num(50 - reach * 0.8), Num(50 - reach),
                         Num(50 + half), Num(50 + half * 0.55))
                    .arg(petalFill, Hex(edge)));
    }
    const QString disc =
        doc.RadialGradient(50, 50, 28, 44, 42, {{0, Lighter(colour, 0.3)}, {1, Darker(colour, 0.8)}});
    // Hides the open feet of the petals, which reach at most 26 * 0.55 = 14.3 to either side of
    // the centre.
    doc.Add(
        QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"27\" fill=\"%1\" stroke=\"%2\" stroke-width=\"2\"/>")
            .arg(disc, Hex(edge)));
    doc.Add(FigureText(figure));
    return doc.Text();
}

struct ChakraDesign {
    const char* name;
    Rgb colour;
    int petals;
    Figure figure;
};

// Index 0 (crown, violet) to 6 (root, red).
constexpr ChakraDesign kChakras[7] = {
    {"Sahasrara", {150, 70, 220}, 20, Figure::Dot},
    {"Ajna", {80, 70, 200}, 2, Figure::Eye},
    {"Visuddha", {30, 140, 225}, 16, Figure::CircleInTriangle},
    {"Anahata", {40, 170, 80}, 12, Figure::Hexagram},
    {"Manipura", {235, 185, 20}, 10, Figure::TriangleDown},
    {"Svadhisthana", {240, 130, 30}, 6, Figure::Crescent},
    {"Muladhara", {215, 40, 40}, 4, Figure::Square},
};

} // namespace

void AddChakraPictures(Catalogue& catalogue) {
    for (const ChakraDesign& chakra : kChakras) {
        const ChakraDesign design = chakra;
        catalogue.insert(QStringLiteral("chakras/Symbol%1.svg").arg(QLatin1String(design.name)),
                         [design] { return Symbol(design.colour, design.petals, design.figure); });
    }
}

} // namespace pictures
