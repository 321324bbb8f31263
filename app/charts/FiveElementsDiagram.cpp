#include "app/charts/FiveElementsDiagram.h"

#include "KVRSDK/StartupGlobals.h"
#include "KVRSDK/StringIds.h"
#include "app/charts/ChartText.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using Geometry = FiveElementsGeometry;

namespace {

const Color kPositionFill[Geometry::PositionCount] = {
    Color(255, 0, 0),     // warm circle
    Color(255, 0, 0),     // fire, the ring top
    Color(0, 255, 64),    // wood, left
    Color(255, 255, 0),   // earth, right
    Color(62, 158, 255),  // water, lower left
    Color(245, 245, 245), // metal, lower right
};

constexpr int kInner[6] = {0, 3, 4, 7, 8, 11};
constexpr int kOuter[6] = {1, 2, 5, 6, 9, 10};

// A half: its value, its position, and for the warm circle the pie it is.
struct Half {
    int value;
    Geometry::Position position;
    float start;
    float sweep; // 0: a full circle
};
constexpr Half kOuterHalves[] = {
    {5, Geometry::Warm, 0.0f, -180.0f}, {4, Geometry::Warm, 0.0f, 180.0f}, {1, Geometry::Fire, 0, 0},
    {6, Geometry::Wood, 0, 0},          {10, Geometry::Earth, 0, 0},       {2, Geometry::Water, 0, 0},
    {9, Geometry::Metal, 0, 0},
};
constexpr Half kInnerHalves[] = {
    {0, Geometry::Fire, 0, 0},  {7, Geometry::Wood, 0, 0},  {11, Geometry::Earth, 0, 0},
    {3, Geometry::Water, 0, 0}, {8, Geometry::Metal, 0, 0},
};

// A label box as shares of its position's box: x, y, width, height.
struct LabelBox {
    float x, y, w, h;
};
struct HalfLabel {
    UINT text;
    int value;
    Geometry::Position position;
    LabelBox box;
};
constexpr HalfLabel kHalfLabels[] = {
    {IDS_TEXT_MERIDIAN_01, 8, Geometry::Metal, {-0.1f, 0.1f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_02, 9, Geometry::Metal, {0.1f, 0.4f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_07, 2, Geometry::Water, {-0.1f, 0.4f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_08, 3, Geometry::Water, {0.15f, 0.1f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_05, 0, Geometry::Fire, {0.0f, 0.45f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_06, 1, Geometry::Fire, {0.0f, 0.05f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_11, 6, Geometry::Wood, {0.05f, 0.0f, 0.5f, 0.8f}},
    {IDS_TEXT_MERIDIAN_12, 7, Geometry::Wood, {0.45f, 0.1f, 0.5f, 0.9f}},
    {IDS_TEXT_MERIDIAN_03, 10, Geometry::Earth, {0.5f, 0.0f, 0.5f, 0.85f}},
    {IDS_TEXT_MERIDIAN_04, 11, Geometry::Earth, {0.05f, 0.05f, 0.5f, 1.0f}},
    {IDS_TEXT_MERIDIAN_09, 4, Geometry::Warm, {0.0f, 0.45f, 1.0f, 0.5f}},
    {IDS_TEXT_MERIDIAN_10, 5, Geometry::Warm, {0.0f, 0.05f, 1.0f, 0.5f}},
};

enum class ElementFormat { Space, Tab, Break };
struct ElementLabel {
    UINT text;
    ElementFormat format;
    int a, b;
    Geometry::Position position;
    LabelBox box;
    bool side; // Wood and Earth: the top comes from the look
};
constexpr ElementLabel kElementLabels[] = {
    {IDS_TEXT_WARM, ElementFormat::Space, 4, 5, Geometry::Warm, {0.0f, -0.3f, 1.0f, 1.0f}, false},
    {IDS_TEXT_FIRE, ElementFormat::Tab, 0, 1, Geometry::Fire, {0.0f, -0.15f, 1.0f, 0.5f}, false},
    {IDS_TEXT_WOOD, ElementFormat::Break, 6, 7, Geometry::Wood, {-0.2f, 0.0f, 1.0f, 0.5f}, true},
    {IDS_TEXT_EARTH, ElementFormat::Break, 10, 11, Geometry::Earth, {0.2f, 0.0f, 1.0f, 0.5f}, true},
    {IDS_TEXT_WATER, ElementFormat::Break, 2, 3, Geometry::Water, {0.0f, 1.0f, 1.0f, 0.5f}, false},
    {IDS_TEXT_METAL, ElementFormat::Break, 8, 9, Geometry::Metal, {0.0f, 1.0f, 1.0f, 0.5f}, false},
};

RectF place(const RectF& box, const LabelBox& share, float top) {
    return RectF(box.X + share.x * box.Width, box.Y + top * box.Height, share.w * box.Width,
                 share.h * box.Height);
}

QString text(UINT id) {
    return g_languageTable.GetString(id);
}

float displayAt(const FiveElementValues& values, int i) {
    return FiveElementsDisplayValue(values[static_cast<size_t>(i)]);
}

// A pen whose end is a filled arrow head.
class ArrowPen {
public:
    explicit ArrowPen(const ArrowPenLook& look)
        : m_cap(look.headHeight, look.headWidth, TRUE), m_pen(look.colour, look.width) {
        m_cap.SetMiddleInset(look.middleInset);
        m_pen.SetCustomEndCap(&m_cap);
    }
    Pen* pen() { return &m_pen; }

private:
    AdjustableArrowCap m_cap;
    Pen m_pen;
};

void drawHalves(Graphics* g, const Geometry& geo, const FiveElementValues& values,
                const FiveElementsLook& look, const Half* halves, size_t count) {
    Pen outline(look.outline, look.outlineWidth);
    for (size_t i = 0; i < count; ++i) {
        const Half& half = halves[i];
        RectF box = geo.boxes[half.position];
        const float grow = FiveElementsHalfInflation(displayAt(values, half.value)) * geo.d;
        box.Inflate(grow, grow);
        SolidBrush fill(kPositionFill[half.position]);
        if (half.sweep == 0.0f) {
            g->FillEllipse(&fill, box);
            g->DrawEllipse(&outline, box);
        } else {
            g->FillPie(&fill, box, half.start, half.sweep);
            g->DrawPie(&outline, box, half.start, half.sweep);
        }
    }
}

void fillRingInterior(Graphics* g, const RectF& area, const RectF& ring, const FiveElementsLook& look) {
    GraphicsPath path;
    path.AddEllipse(ring);
    g->SetClip(&path);
    const SmoothingMode smoothing = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    LinearGradientBrush brush(PointF(area.X, area.Y), PointF(area.X, area.GetBottom()), look.ringInterior[0],
                              look.ringInterior[2]);
    const REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(look.ringInterior.data(), positions, 3);
    g->FillRectangle(&brush, area);
    g->SetSmoothingMode(smoothing);
}

void drawPentagram(Graphics* g, const RectF& ring, const FiveElementsLook& look) {
    RectF inner = ring;
    inner.Inflate(-0.1f * ring.Width, -0.1f * ring.Width);
    const float cx = inner.X + inner.Width / 2.0f;
    const float cy = inner.Y + inner.Height / 2.0f;
    PointF p[5];
    for (int k = 0; k < 5; ++k) {
        const float theta = (270.0f + 144.0f * static_cast<float>(k)) / 180.0f * 3.1415927f;
        p[k] = PointF(cx + std::cos(theta) * 0.3f * inner.Width, cy + std::sin(theta) * 0.3f * inner.Width);
    }
    ArrowPen pen(look.pentagram);
    for (int k = 0; k < 5; ++k)
        g->DrawLine(pen.pen(), p[k], p[(k + 1) % 5]);
}

void drawGeneratingCycle(Graphics* g, const RectF& ring, const FiveElementsLook& look) {
    Pen line(Color(0, 0, 0), look.ringLineWidth);
    g->DrawEllipse(&line, ring);
    const float r = ring.Width / 2.0f;
    const float cx = ring.X + r;
    const float cy = ring.Y + ring.Height / 2.0f;
    ArrowPen pen(look.generating);
    for (const float a : {24.0f, 95.0f, 166.0f, 239.0f, 311.0f}) {
        const float from = (a - 5.0f) * 0.01745f;
        const float to = a * 0.01745f;
        g->DrawLine(pen.pen(), cx + r * std::cos(from), cy + r * std::sin(from), cx + r * std::cos(to),
                    cy + r * std::sin(to));
    }
}

void drawHalfLabels(Graphics* g, const Geometry& geo, const FiveElementValues& values, const Font& font,
                    const FiveElementsLook& look) {
    for (const HalfLabel& label : kHalfLabels) {
        const QString s = QStringLiteral("%1\n%2%")
                              .arg(text(label.text))
                              .arg(FiveElementsPercent(displayAt(values, label.value)));
        const Color& colour = label.position == Geometry::Warm ? look.warmLabelText : look.halfLabelText;
        DrawAlignedText(g, s, font, place(geo.boxes[label.position], label.box, label.box.y),
                        StringAlignmentCenter, StringAlignmentCenter, colour);
    }
}

void drawBalanceBar(Graphics* g, const RectF& area, const FiveElementValues& values, const Font& font,
                    const FiveElementsLook& look) {
    const RectF band(area.X, area.Y + look.bandTop * area.Height, area.Width, 0.05f * area.Height);
    const RectF gradient = FiveElementsGradientRect(area, look);
    const RectF filled = look.gradientShrunk
                             ? RectF(gradient.X, gradient.Y, gradient.Width - 1.0f, gradient.Height - 1.0f)
                             : gradient;
    LinearGradientBrush brush(PointF(gradient.X, gradient.Y), PointF(gradient.GetRight(), gradient.Y),
                              Color(255, 0, 0), Color(255, 0, 0));
    const Color colours[9] = {Color(255, 0, 0),   Color(255, 128, 0), Color(255, 255, 0),
                              Color(128, 255, 0), Color(0, 200, 0),   Color(128, 255, 0),
                              Color(255, 255, 0), Color(255, 128, 0), Color(255, 0, 0)};
    const REAL positions[9] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 9);
    g->FillRectangle(&brush, filled);

    const float x = FiveElementsMarkerX(gradient, FiveElementsBalanceMarker(values));
    const float end = look.markerEndsAtBottom ? gradient.GetBottom() : gradient.Y + gradient.Height - 2.0f;
    ArrowPen marker(look.marker);
    g->DrawLine(marker.pen(), x, gradient.GetBottom() + 0.5f * gradient.Height, x, end);

    const float quarter = 0.25f * band.Width;
    DrawAlignedText(g, text(IDS_TEXT_YIN), font, RectF(band.X, band.Y, quarter, band.Height),
                    StringAlignmentFar, StringAlignmentCenter, look.elementText);
    DrawAlignedText(g, text(IDS_TEXT_YANG), font,
                    RectF(band.X + 0.75f * band.Width, band.Y, quarter, band.Height), StringAlignmentNear,
                    StringAlignmentCenter, look.elementText);
}

QString elementText(const ElementLabel& label, int percent, bool uniform) {
    const ElementFormat format = uniform ? ElementFormat::Space : label.format;
    const char* pattern = format == ElementFormat::Space ? "%1 %2%"
                          : format == ElementFormat::Tab ? "%1 \t%2%"
                                                         : "%1 \n%2%";
    return QString::fromLatin1(pattern).arg(text(label.text)).arg(percent);
}

void drawElementLabels(Graphics* g, const Geometry& geo, const FiveElementValues& values, const Font& font,
                       const FiveElementsLook& look) {
    for (const ElementLabel& label : kElementLabels) {
        const float mean = (displayAt(values, label.a) + displayAt(values, label.b)) / 2.0f;
        const float top = label.side ? look.sideLabelTop : label.box.y;
        DrawAlignedText(g, elementText(label, FiveElementsPercent(mean), look.uniformElementFormat), font,
                        place(geo.boxes[label.position], label.box, top), StringAlignmentCenter,
                        StringAlignmentNear, look.elementText);
    }
}

} // namespace

float FiveElementsDisplayValue(double stored) {
    return static_cast<float>(stored) + 0.5f;
}

int FiveElementsPercent(float display) {
    return static_cast<int>(display);
}

float FiveElementsHalfInflation(float display) {
    return display >= 50.0f ? 0.0f : -0.25f + 0.005f * display;
}

float FiveElementsBalanceMarker(float innerSum, float outerSum) {
    const float ratio = innerSum / outerSum;
    // 0 / 0 says nothing about either side.
    if (std::isnan(ratio))
        return 50.0f;
    return std::clamp((ratio - 0.5f) * 100.0f, 0.0f, 100.0f);
}

float FiveElementsBalanceMarker(const FiveElementValues& values) {
    float inner = 0.0f;
    float outer = 0.0f;
    for (int i = 0; i < 6; ++i) {
        inner += displayAt(values, kInner[i]);
        outer += displayAt(values, kOuter[i]);
    }
    return FiveElementsBalanceMarker(inner, outer);
}

FiveElementsGeometry FiveElementsLayout(const RectF& area) {
    const float w = area.Width;
    const float h = area.Height;
    Geometry geo;
    geo.d = std::min(0.3f * w, h * 0.9f * 0.2f);
    const float d = geo.d;
    const float cx = area.X + 0.5f * w;
    const float cy = area.Y + h * 0.9f * 0.5f;
    const auto box = [d](float x, float y) { return RectF(x, y, d, d); };
    geo.boxes[Geometry::Warm] = box(cx - 0.5f * d, cy - 2.2f * d);
    geo.boxes[Geometry::Fire] = box(cx - 0.5f * d, cy - d);
    geo.boxes[Geometry::Wood] = box(cx - 1.5f * d, cy - 0.25f * d);
    geo.boxes[Geometry::Earth] = box(cx + 0.5f * d, cy - 0.25f * d);
    geo.boxes[Geometry::Water] = box(cx - 1.1f * d, cy + 0.9f * d);
    geo.boxes[Geometry::Metal] = box(cx + 0.1f * d, cy + 0.9f * d);
    geo.ring = RectF(cx - 1.05f * d, cy - 0.5f * d, 2.1f * d, 2.1f * d);
    return geo;
}

RectF FiveElementsGradientRect(const RectF& area, const FiveElementsLook& look) {
    const RectF band(area.X, area.Y + look.bandTop * area.Height, area.Width, 0.05f * area.Height);
    return RectF(band.X + 0.25f * band.Width, band.Y, 0.5f * band.Width, band.Height);
}

float FiveElementsMarkerX(const RectF& gradient, float marker) {
    return gradient.X + gradient.Width / 100.0f * marker;
}

void DrawFiveElementsDiagram(Graphics* g, const RectF& area, const FiveElementValues& values,
                             const FiveElementsLook& look) {
    if (!g)
        return;
    const Geometry geo = FiveElementsLayout(area);
    drawHalves(g, geo, values, look, kOuterHalves, std::size(kOuterHalves));
    fillRingInterior(g, area, geo.ring, look);
    drawHalves(g, geo, values, look, kInnerHalves, std::size(kInnerHalves));
    g->ResetClip();
    Pen ring(look.ringOutline, look.ringOutlineWidth);
    g->DrawEllipse(&ring, geo.ring);
    drawPentagram(g, geo.ring, look);
    drawGeneratingCycle(g, geo.ring, look);
    const Font font(FontFamily::GenericSansSerif(), look.fontSize, FontStyleBold, look.fontUnit);
    drawHalfLabels(g, geo, values, font, look);
    drawBalanceBar(g, area, values, font, look);
    drawElementLabels(g, geo, values, font, look);
}
