// The vertebrae charts' spine, seen from behind: the back of the skull, seven
// cervical, twelve thoracic and five lumbar vertebrae, the sacrum and the
// coccyx, each a body with its transverse and spinous processes. One source
// of shapes gives every picture: the level pictures of the seven regions
// (skull, C1-C2, C3-C7, T1-T6, T7-T12, L1-L5, sacrum and coccyx) and of the
// five sections (cervical, T1-T6, T7-T12, lumbar, sacrum and coccyx), each
// showing only its part in its level's colour; the outline overlay; the
// legend's small whole spine.
#include "Catalogue.h"
#include "Svg.h"

#include <QList>

#include <cmath>

namespace pictures {

namespace {

constexpr double kWidth = 600, kHeight = 1500;

// Where the spine lies in a picture: y of C1's top, pixels per spine length
// (C1's top to the coccyx's tip) and the middle line.
struct Frame {
    double top;
    double scale;
    double middle;
};
// The seven-region chart leaves the skull above the spine.
constexpr Frame kRegionFrame = {0.215 * kHeight, 0.715 * kHeight, kWidth / 2};
constexpr Frame kSectionFrame = {0.02 * kHeight, 0.96 * kHeight, kWidth / 2};

enum class Kind { Skull, Vertebra, Sacrum, Coccyx };

// One bone in spine units: its top and height along the spine, the half
// widths of its body and of its transverse processes.
struct Bone {
    Kind kind;
    double top, height, body, processes;
    int region;  // 0..6
    int section; // 0..4, -1 for the skull
};

QList<Bone> Bones() {
    QList<Bone> bones;
    bones << Bone{Kind::Skull, -0.26, 0.245, 0.094, 0.094, 0, -1};
    auto run = [&](int count, double from, double to, double body0, double body1, double proc0, double proc1,
                   auto regionOf, int section) {
        const double slot = (to - from) / count;
        for (int i = 0; i < count; ++i) {
            const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
            bones << Bone{Kind::Vertebra,
                          from + i * slot + slot * 0.1,
                          slot * 0.8,
                          body0 + (body1 - body0) * t,
                          proc0 + (proc1 - proc0) * t,
                          regionOf(i),
                          section};
        }
    };
    run(
        7, 0.0, 0.196, 0.026, 0.034, 0.06, 0.062, [](int i) { return i < 2 ? 1 : 2; }, 0);
    bones[1].processes = 0.078; // the atlas
    run(
        12, 0.196, 0.63, 0.036, 0.047, 0.098, 0.07, [](int i) { return i < 6 ? 3 : 4; }, 1);
    for (int i = 14; i <= 19; ++i) // T7-T12
        bones[i].section = 2;
    run(
        5, 0.63, 0.868, 0.05, 0.057, 0.082, 0.09, [](int) { return 5; }, 3);
    bones << Bone{Kind::Sacrum, 0.872, 0.094, 0.1, 0.1, 6, 4};
    bones << Bone{Kind::Coccyx, 0.968, 0.032, 0.022, 0.022, 6, 4};
    return bones;
}

// Paint of one picture: the fill (empty for outlines only), the line colour
// and width.
struct Paint {
    QString fill;
    QString line;
    double width;
};

QString Rect(double cx, double y, double half, double height, double radius, const Paint& paint) {
    return QStringLiteral(
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" stroke=\"%7\" "
               "stroke-width=\"%8\"/>")
        .arg(Num(cx - half), Num(y), Num(half * 2), Num(height), Num(radius), paint.fill, paint.line,
             Num(paint.width));
}

QString Shape(const QString& d, const Paint& paint) {
    return QStringLiteral(
               "<path d=\"%1\" fill=\"%2\" stroke=\"%3\" stroke-width=\"%4\" stroke-linejoin=\"round\"/>")
        .arg(d, paint.fill, paint.line, Num(paint.width));
}

// A point of a shape: x as a share of the half width right of the middle
// line, y as a share of the height below the top.
QString At(const Frame& f, double top, double h, double halfWidth, double x, double y) {
    return Num(f.middle + x * halfWidth) + QLatin1Char(',') + Num(top + y * h);
}

QString Skull(const Bone& b, const Frame& f, const Paint& paint) {
    const double top = f.top + b.top * f.scale, h = b.height * f.scale, w = b.body * f.scale;
    const auto p = [&](double x, double y) { return At(f, top, h, w, x, y); };
    // The back of the head: the cranium's dome, the mastoids and the jaw.
    const QString d =
        QStringLiteral("M%1 C%2 %3 %4 C%5 %6 %7 C%8 %9 %10 C%11 %12 %13 C%14 %15 %16 C%17 %18 %19 Z")
            .arg(p(-1, 0.46), p(-1, 0.1), p(-0.55, 0), p(0, 0), p(0.55, 0), p(1, 0.1), p(1, 0.46), p(1, 0.64),
                 p(0.86, 0.72))
            .arg(p(0.72, 0.75), p(0.72, 0.92), p(0.42, 1), p(0, 1), p(-0.42, 1), p(-0.72, 0.92),
                 p(-0.72, 0.75), p(-0.86, 0.72), p(-1, 0.64))
            .arg(p(-1, 0.46));
    return Shape(d, paint);
}

// A vertebra from behind: the body with its transverse processes as wings
// rounded at their tips, and the spinous process down its middle.
QString Vertebra(const Bone& b, const Frame& f, const Paint& paint) {
    const double top = f.top + b.top * f.scale, h = b.height * f.scale, w = b.body * f.scale;
    const double reach = b.processes / b.body; // wing tip in body half widths
    const double tip = 0.2 * h / w;            // the tip's radius in the same unit
    const auto p = [&](double x, double y) { return At(f, top, h, w, x, y); };
    const QString r = Num(0.2 * h);
    const QString d = QStringLiteral("M%1 L%2 Q%3 %4 Q%5 %6 A%7,%7 0 0 1 %8 Q%9 %10 L%11 Q%12 %13 "
                                     "L%14 Q%15 %16 L%17 Q%18 %19 A%7,%7 0 0 1 %20 Q%21 %22 Q%23 %24 Z")
                          .arg(p(0, 0), p(0.72, 0), p(1, 0), p(1, 0.16), p((1 + reach) / 2, 0.16),
                               p(reach - tip, 0.2), r, p(reach - tip, 0.6), p((1 + reach) / 2, 0.62))
                          .arg(p(1, 0.7), p(1, 0.84), p(1, 1), p(0.72, 1), p(-0.72, 1), p(-1, 1), p(-1, 0.84),
                               p(-1, 0.7), p(-(1 + reach) / 2, 0.62))
                          .arg(p(-(reach - tip), 0.6), p(-(reach - tip), 0.2), p(-(1 + reach) / 2, 0.16),
                               p(-1, 0.16), p(-1, 0), p(-0.72, 0));
    const QString spinous =
        QStringLiteral("M%1 C%2 %3 %4 C%5 %6 %1 Z")
            .arg(p(0, 0.1), p(0.26, 0.12), p(0.2, 0.7), p(0, 1.02), p(-0.2, 0.7), p(-0.26, 0.12));
    return Shape(d, paint) + Shape(spinous, paint);
}

QString Sacrum(const Bone& b, const Frame& f, const Paint& paint) {
    const double cx = f.middle, top = f.top + b.top * f.scale, h = b.height * f.scale, w = b.body * f.scale;
    const QString d =
        QStringLiteral("M%1,%2 C%3,%2 %4,%2 %5,%2 C%6,%7 %8,%9 %10,%11 L%12,%11 C%13,%9 %14,%7 %1,%2 Z")
            .arg(Num(cx - w), Num(top), Num(cx - w * 0.5), Num(cx + w * 0.5), Num(cx + w), Num(cx + w * 0.95),
                 Num(top + h * 0.45), Num(cx + w * 0.5), Num(top + h * 0.85))
            .arg(Num(cx + w * 0.28), Num(top + h), Num(cx - w * 0.28), Num(cx - w * 0.5), Num(cx - w * 0.95));
    QString out = Shape(d, paint);
    // The four pairs of openings and the middle crest.
    const Paint openings{paint.fill.isEmpty() || paint.fill == QLatin1String("none") ? QStringLiteral("none")
                                                                                     : paint.line,
                         paint.line, paint.width * 0.6};
    for (int i = 0; i < 4; ++i) {
        const double y = top + h * (0.2 + i * 0.19), dx = w * (0.42 - i * 0.07), r = h * (0.055 - i * 0.007);
        for (const double x : {cx - dx, cx + dx})
            out += QStringLiteral(
                       "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" stroke-width=\"%6\" "
                       "fill-opacity=\"0.55\"/>")
                       .arg(Num(x), Num(y), Num(r), openings.fill, openings.line, Num(openings.width));
    }
    out += Rect(cx, top + h * 0.08, w * 0.08, h * 0.78, w * 0.08, paint);
    return out;
}

QString Coccyx(const Bone& b, const Frame& f, const Paint& paint) {
    QString out;
    const double cx = f.middle, top = f.top + b.top * f.scale, h = b.height * f.scale, w = b.body * f.scale;
    for (int i = 0; i < 3; ++i) {
        const double half = w * (1.0 - i * 0.28), piece = h / 3;
        out += Rect(cx, top + i * piece, half, piece * 0.86, piece * 0.4, paint);
    }
    return out;
}

QString BoneText(const Bone& bone, const Frame& frame, const Paint& paint) {
    switch (bone.kind) {
    case Kind::Skull:
        return Skull(bone, frame, paint);
    case Kind::Vertebra:
        return Vertebra(bone, frame, paint);
    case Kind::Sacrum:
        return Sacrum(bone, frame, paint);
    case Kind::Coccyx:
        return Coccyx(bone, frame, paint);
    }
    return {};
}

// The fill of a level picture: the level's colour, lit along the middle
// line and deeper at the sides.
Paint LevelPaint(SvgDocument& doc, const Frame& frame, const Rgb& colour) {
    const double reach = 0.11 * frame.scale;
    const QString fill = doc.LinearGradient(
        frame.middle - reach, 0, frame.middle + reach, 0,
        {{0, Darker(colour, 0.72)}, {0.5, Lighter(colour, 0.3)}, {1, Darker(colour, 0.72)}});
    return {fill, Hex(Darker(colour, 0.5)), 2.2};
}

constexpr Rgb kRegionColours[5] = {
    {230, 74, 33}, {240, 138, 8}, {247, 203, 8}, {76, 234, 40}, {135, 208, 249}};
constexpr Rgb kSectionColours[5] = {
    {114, 99, 159}, {173, 50, 100}, {230, 131, 160}, {246, 189, 22}, {51, 181, 162}};

// The part of the spine in `group` (region or section) at the level.
QString LevelPicture(bool sections, int group, int level) {
    const Frame& frame = sections ? kSectionFrame : kRegionFrame;
    SvgDocument doc(kWidth, kHeight);
    const Paint paint = LevelPaint(doc, frame, (sections ? kSectionColours : kRegionColours)[level - 1]);
    for (const Bone& bone : Bones())
        if ((sections ? bone.section : bone.region) == group)
            doc.Add(BoneText(bone, frame, paint));
    return doc.Text();
}

QString OutlinePicture() {
    SvgDocument doc(kWidth, kHeight);
    const Paint paint{QStringLiteral("none"), QStringLiteral("#000000"), 2.2};
    for (const Bone& bone : Bones())
        doc.Add(BoneText(bone, kRegionFrame, paint));
    return doc.Text();
}

// The legend: the whole spine small, its seven regions in two alternating
// tones with a fine line between them.
QString LegendPicture() {
    constexpr double kLegendWidth = 440, kLegendHeight = 600;
    SvgDocument doc(kLegendWidth, kLegendHeight);
    const double scale = kLegendHeight / (0.93 - 0.02) / kHeight * 0.97;
    doc.Add(
        QStringLiteral("<g transform=\"translate(%1,%2) scale(%3)\">")
            .arg(Num(kLegendWidth / 2 - kWidth / 2 * scale), Num(-0.02 * kHeight * scale + 8), Num(scale)));
    const Paint tones[2] = {LevelPaint(doc, kRegionFrame, {226, 214, 188}),
                            LevelPaint(doc, kRegionFrame, {176, 190, 206})};
    for (const Bone& bone : Bones())
        doc.Add(BoneText(bone, kRegionFrame, tones[bone.region % 2]));
    doc.Add(QStringLiteral("</g>"));
    return doc.Text();
}

} // namespace

void AddSpinePictures(Catalogue& catalogue) {
    for (int level = 1; level <= 5; ++level) {
        for (int region = 0; region < 7; ++region)
            catalogue.insert(QStringLiteral("spine/Region%1Level%2.svg").arg(region).arg(level),
                             [region, level] { return LevelPicture(false, region, level); });
        for (int section = 0; section < 5; ++section)
            catalogue.insert(QStringLiteral("spine/Section%1Level%2.svg").arg(section).arg(level),
                             [section, level] { return LevelPicture(true, section, level); });
    }
    catalogue.insert(QStringLiteral("spine/Outline.svg"), [] { return OutlinePicture(); });
    catalogue.insert(QStringLiteral("spine/Legend.svg"), [] { return LegendPicture(); });
}

} // namespace pictures
