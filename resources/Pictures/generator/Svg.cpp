/*
 * Turns numbers, colours and gradients into SVG text and collects them into one document. Colour
 * arithmetic goes through Mix, whose results stay in 0 to 255, and coordinates go through Num, so
 * the output is compact. A gradient call stores its definition and returns a "url(#id)" reference,
 * which the caller puts into an element handed to Add. Text joins the two lists at the end and
 * changes nothing, so it can be called more than once.
 */
#include "Svg.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

int Channel(double value) {
    // Rounds first and clamps after, so a t outside 0 to 1 saturates instead of leaving the byte
    // range: from 200 to 250 with t = 2 gives 300, kept as 255.
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

} // namespace

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t)};
}

Rgb Darker(const Rgb& c, double keep) {
    // Black is the start of the mix, so keep is the share of c that survives: 200 with keep 0.25
    // gives 50.
    return Mix({0, 0, 0}, c, keep);
}

Rgb Lighter(const Rgb& c, double amount) {
    return Mix(c, {255, 255, 255}, amount);
}

QString Num(double value) {
    QString text = QString::number(std::round(value * 100.0) / 100.0, 'f', 2);
    // The 'f' format with two decimals always writes a point, so stripping zeros stops there:
    // "100.00" becomes "100." and then "100", never "1".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.001 rounds to negative zero, which could otherwise appear as
    // "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Hex(const Rgb& c) {
    // Two digits are a minimum width, padded with zero, so 10 becomes "0a". A channel above 255
    // would give three digits, so hand-made colours must stay in range.
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'));
}

SvgDocument::SvgDocument(double width, double height) : m_width(width), m_height(height) {}

QString SvgDocument::NewId(const QString& prefix) {
    // One counter serves every prefix, so ids differ even between kinds of gradient: r0, l1, r2.
    return prefix + QString::number(m_nextId++);
}

QString SvgDocument::StopsText(const QList<Stop>& stops) const {
    QString text;
    for (const Stop& stop : stops)
        text += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
                    .arg(Num(stop.offset), Hex(stop.color), Num(stop.opacity));
    return text;
}

QString SvgDocument::RadialGradient(double cx, double cy, double r, double fx, double fy,
                                    const QList<Stop>& stops) {
    const QString id = NewId(QStringLiteral("r"));
    // All values go into one arg call, which replaces the markers in a single pass, so inserted
    // text is not searched for markers again.
    m_defs << QStringLiteral("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" cy=\"%3\" "
                             "r=\"%4\" fx=\"%5\" fy=\"%6\">%7</radialGradient>")
                  .arg(id, Num(cx), Num(cy), Num(r), Num(fx), Num(fy), StopsText(stops));
    return QStringLiteral("url(#%1)").arg(id);
}

QString SvgDocument::RadialGradient(double cx, double cy, double r, const QList<Stop>& stops) {
    return RadialGradient(cx, cy, r, cx, cy, stops);
}

QString SvgDocument::LinearGradient(double x1, double y1, double x2, double y2, const QList<Stop>& stops) {
    const QString id = NewId(QStringLiteral("l"));
    m_defs << QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" "
                             "x2=\"%4\" y2=\"%5\">%6</linearGradient>")
                  .arg(id, Num(x1), Num(y1), Num(x2), Num(y2), StopsText(stops));
    return QStringLiteral("url(#%1)").arg(id);
}

void SvgDocument::Add(const QString& element) {
    m_body << element;
}

QString SvgDocument::Text() const {
    // The single arg call fills %1 and %2 in both places, the size and the viewBox, so one user
    // unit equals one pixel. Body text that happens to contain "%1" is left as it is.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
               "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n<defs>\n%3\n</defs>\n%4\n</svg>\n")
        .arg(Num(m_width), Num(m_height), m_defs.join(QLatin1Char('\n')), m_body.join(QLatin1Char('\n')));
}

} // namespace pictures
