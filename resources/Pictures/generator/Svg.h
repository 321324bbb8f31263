// A small writer of SVG documents for the picture generator: numbers and
// colours in SVG's notation, gradients with fresh ids, and the document's
// definitions and body kept apart until the text is asked for.
#pragma once

#include <QString>
#include <QStringList>

namespace pictures {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The colour between a (t = 0) and b (t = 1).
Rgb Mix(const Rgb& a, const Rgb& b, double t);
// Towards black (0 = black, 1 = unchanged).
Rgb Darker(const Rgb& c, double keep);
// Towards white (0 = unchanged, 1 = white).
Rgb Lighter(const Rgb& c, double amount);

// A number with at most two decimals and no trailing zeros.
QString Num(double value);
// "#rrggbb".
QString Hex(const Rgb& c);

// One colour stop of a gradient: offset 0..1, colour, opacity 0..1.
struct Stop {
    double offset;
    Rgb color;
    double opacity = 1.0;
};

class SvgDocument {
public:
    SvgDocument(double width, double height);

    // A new id, unique within the document.
    QString NewId(const QString& prefix);
    // A radial gradient in user space centred on (cx, cy) with radius r and
    // focal point (fx, fy); returns "url(#id)".
    QString RadialGradient(double cx, double cy, double r, double fx, double fy, const QList<Stop>& stops);
    QString RadialGradient(double cx, double cy, double r, const QList<Stop>& stops);
    // A linear gradient in user space from (x1, y1) to (x2, y2); returns "url(#id)".
    QString LinearGradient(double x1, double y1, double x2, double y2, const QList<Stop>& stops);

    void Add(const QString& element);
    QString Text() const;

private:
    QString StopsText(const QList<Stop>& stops) const;

    double m_width;
    double m_height;
    int m_nextId = 0;
    QStringList m_defs;
    QStringList m_body;
};

} // namespace pictures
