// Draws one calm abstract picture for the breathing trainer: a soft
// vertical gradient, large translucent glows and gentle bands of waves,
// placed by a seed so every build makes the same picture. Writes PNG or
// JPEG by the output's extension.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// The painting functions take the canvas size from these constants, and WaveBand steps by 8, so
// the width must remain a multiple of 8.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kGlowCount = 7;
constexpr int kBandCount = 5;
constexpr double kPi = 3.14159265358979323846;

void DrawBackground(QPainter& painter, const QColor& top, const QColor& bottom) {
    // Both ends have the same x, so the colour changes only from top to bottom.
    QLinearGradient gradient(0, 0, 0, kHeight);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(QRect(0, 0, kWidth, kHeight), gradient);
}

void DrawGlows(QPainter& painter, std::mt19937& random, const QColor& accent) {
    // Centres may fall anywhere on the canvas, so glows with radii of 160 and more often run over
    // its edges and are clipped there.
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), radius(160.0, 420.0);
    std::uniform_int_distribution<int> alpha(40, 90);
    for (int i = 0; i < kGlowCount; ++i) {
        const QPointF centre(x(random), y(random));
        const double r = radius(random);
        QColor inner = accent;
        inner.setAlpha(alpha(random));
        // Both stops keep the accent's hue and only the alpha falls, reaching zero exactly at the
        // radius of the ellipse, so the glow has no visible rim.
        QColor outer = accent;
        outer.setAlpha(0);
        QRadialGradient glow(centre, r);
        glow.setColorAt(0.0, inner);
        glow.setColorAt(1.0, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, r, r);
    }
}

// A band between two slow sine waves across the picture.
QPainterPath WaveBand(double baseY, double amplitude, double wavelength, double phase, double thickness) {
    QPainterPath path;
    path.moveTo(0, baseY + amplitude * std::sin(phase));
    // The upper edge runs left to right and the lower one back again, which makes a single closed
    // outline. A width of 1020 would end the upper edge at 1016 and the lower one at x = 4.
    for (int x = 8; x <= kWidth; x += 8)
        path.lineTo(x, baseY + amplitude * std::sin(phase + 2 * kPi * x / wavelength));
    // The lower wave has its own phase and a longer wavelength, so the thickness varies along the
    // band. With amplitude 40 and thickness 30 the two edges can even cross.
    for (int x = kWidth; x >= 0; x -= 8)
        path.lineTo(x,
                    baseY + thickness + amplitude * std::sin(phase * 1.3 + 2 * kPi * x / (wavelength * 1.2)));
    path.closeSubpath();
    return path;
}

void DrawBands(QPainter& painter, std::mt19937& random, const QColor& accent, const QColor& bottom) {
    std::uniform_real_distribution<double> amplitude(12.0, 40.0), wavelength(500.0, 1300.0),
        phase(0.0, 2 * kPi), thickness(30.0, 90.0);
    for (int i = 0; i < kBandCount; ++i) {
        // The five bands start at 35 to 83 per cent of the height, about y = 269 to 637, which
        // leaves the upper third mostly to the glows.
        const double baseY = kHeight * (0.35 + 0.12 * i);
        // Bands 0, 2 and 4 take a lighter bottom colour and 1 and 3 the accent. At alpha 36 of 255
        // each one covers about a seventh, so overlaps build up gently.
        QColor colour = i % 2 ? accent : bottom.lighter(120);
        colour.setAlpha(36);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(
            WaveBand(baseY, amplitude(random), wavelength(random), phase(random), thickness(random)));
    }
}

int Fail(const char* message) {
    // Returns the exit code, so main can report and leave in one statement.
    std::fprintf(stderr, "vuruva image generator: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so five real ones make six.
    if (args.size() != 6)
        return Fail("usage: <output.png|.jpg> <seed> <top> <bottom> <accent>");
    bool seedOk = false;
    // A seed that is negative or not a number is refused through the flag, since the conversion
    // itself would just return 0.
    const unsigned seed = args[2].toUInt(&seedOk);
    const QColor top(args[3]), bottom(args[4]), accent(args[5]);
    if (!seedOk || !top.isValid() || !bottom.isValid() || !accent.isValid())
        return Fail("bad seed or colour");

    // A new QImage has undefined pixels. The background covers the whole area, so it has to be
    // painted first.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // One generator serves glows and bands in turn, so a change in the number of glows also alters
    // the bands for the same seed.
    std::mt19937 random(seed);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawBackground(painter, top, bottom);
        DrawGlows(painter, random, accent);
        DrawBands(painter, random, accent, bottom);
    }
    // Only a name ending in .jpg, in either case, selects JPEG, at quality 90. Any other name is
    // written as PNG, where -1 asks for Qt's default setting.
    const bool jpeg = args[1].endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    if (!image.save(args[1], jpeg ? "JPEG" : "PNG", jpeg ? 90 : -1))
        return Fail("cannot write the picture");
    return 0;
}
