/*
 * Holds the settings of a pen and turns them into a QPen on demand. The pen owns clones of its
 * brush and custom caps, so callers keep ownership of what they pass in, and copying a pen clones
 * them again. A brush, when set, takes precedence over the plain colour. Setters report bad input
 * through their return value and leave m_status alone; only construction and copying set it. A
 * QPen has a single cap style for line ends and dashes, so needsOwnCaps tells when the ends must
 * be drawn separately.
 */
#include "platform/gfx/Pen.h"

namespace Gdiplus {

namespace {

bool isBasicCap(LineCap cap) {
    return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound;
}

// Cap kinds without a Qt counterpart, such as anchors and custom caps, become flat.
Qt::PenCapStyle qtCap(LineCap cap) {
    switch (cap) {
    case LineCapSquare:
        return Qt::SquareCap;
    case LineCapRound:
        return Qt::RoundCap;
    default:
        return Qt::FlatCap;
    }
}

// Dash caps other than round count as flat.
LineCap lineCapOf(DashCap cap) {
    return cap == DashCapRound ? LineCapRound : LineCapFlat;
}

// GDI+ measures the miter limit as the ratio of the miter's length (inner
// to outer corner) to the pen width. A plain miter beyond the limit is cut
// off square; a "clipped" miter beyond it falls back to a bevel. Qt's miter
// join cuts at the limit counted in pen widths from the join point, which is
// half the miter's length; its SVG miter join falls back to a bevel by the
// GDI+ rule.
Qt::PenJoinStyle qtJoin(LineJoin join) {
    switch (join) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    case LineJoinMiterClipped:
        return Qt::SvgMiterJoin;
    case LineJoinMiter:
        break;
    }
    return Qt::MiterJoin;
}

// Halving converts the full miter length to Qt's measure from the join point: the default limit of
// 10 becomes 5. The clipped miter already uses the same ratio as GDI+ and passes unchanged.
qreal qtMiterLimit(LineJoin join, REAL miterLimit) {
    return join == LineJoinMiter ? miterLimit / 2.0 : miterLimit;
}

// Lengths alternate between dash and gap, in pen widths. An empty list means a solid line, which
// is how qtPen decides whether to set a pattern.
QList<qreal> dashesOf(DashStyle style, const std::vector<REAL>& custom) {
    switch (style) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: {
        QList<qreal> dashes;
        for (REAL d : custom)
            dashes.append(d);
        return dashes;
    }
    case DashStyleSolid:
        break;
    }
    return {};
}

} // namespace

Pen::Pen(const Color& color, REAL width) : m_color(color), m_width(width) {}

// A null brush leaves a pen with the default colour and an error that GetLastStatus reports.
Pen::Pen(const Brush* brush, REAL width) : m_width(width) {
    if (brush)
        m_brush.reset(brush->Clone());
    else
        m_status = InvalidParameter;
}

Pen::Pen(const Pen& other)
    : m_color(other.m_color), m_brush(other.m_brush ? other.m_brush->Clone() : nullptr),
      m_width(other.m_width), m_startCap(other.m_startCap), m_endCap(other.m_endCap),
      m_dashCap(other.m_dashCap), m_customStart(other.m_customStart ? other.m_customStart->Clone() : nullptr),
      m_customEnd(other.m_customEnd ? other.m_customEnd->Clone() : nullptr), m_lineJoin(other.m_lineJoin),
      m_miterLimit(other.m_miterLimit), m_dashStyle(other.m_dashStyle), m_dashPattern(other.m_dashPattern),
      m_dashOffset(other.m_dashOffset), m_alignment(other.m_alignment), m_status(other.m_status) {}

Pen& Pen::operator=(const Pen& other) {
    if (this != &other) {
        // Cloning into a temporary first means that an exception there leaves this pen unchanged.
        // The swaps hand the old brush and caps to the temporary, which frees them.
        Pen copy(other);
        std::swap(m_color, copy.m_color);
        m_brush.swap(copy.m_brush);
        m_width = copy.m_width;
        m_startCap = copy.m_startCap;
        m_endCap = copy.m_endCap;
        m_dashCap = copy.m_dashCap;
        m_customStart.swap(copy.m_customStart);
        m_customEnd.swap(copy.m_customEnd);
        m_lineJoin = copy.m_lineJoin;
        m_miterLimit = copy.m_miterLimit;
        m_dashStyle = copy.m_dashStyle;
        m_dashPattern.swap(copy.m_dashPattern);
        m_dashOffset = copy.m_dashOffset;
        m_alignment = copy.m_alignment;
        m_status = copy.m_status;
    }
    return *this;
}

Pen::~Pen() = default;

Status Pen::SetWidth(REAL width) {
    m_width = width;
    return Ok;
}

Status Pen::SetColor(const Color& color) {
    m_color = color;
    // Without this the old brush would still win over the new colour in GetColor and qtPen.
    m_brush.reset();
    return Ok;
}

Status Pen::GetColor(Color* color) const {
    if (!color)
        return InvalidParameter;
    if (m_brush) {
        // The type check is what makes the cast below valid; a gradient or texture brush has no
        // single colour to return.
        if (m_brush->GetType() != BrushTypeSolidColor)
            return WrongState;
        return static_cast<const SolidBrush*>(m_brush.get())->GetColor(color);
    }
    *color = m_color;
    return Ok;
}

Status Pen::SetBrush(const Brush* brush) {
    if (!brush)
        return InvalidParameter;
    // m_color keeps its value but is not used while a brush is set.
    m_brush.reset(brush->Clone());
    return Ok;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap) {
    m_startCap = startCap;
    m_endCap = endCap;
    m_dashCap = dashCap;
    return Ok;
}

Status Pen::SetStartCap(LineCap startCap) {
    m_startCap = startCap;
    return Ok;
}

Status Pen::SetEndCap(LineCap endCap) {
    m_endCap = endCap;
    return Ok;
}

Status Pen::SetDashCap(DashCap dashCap) {
    m_dashCap = dashCap;
    return Ok;
}

Status Pen::SetCustomStartCap(const CustomLineCap* customCap) {
    if (!customCap)
        return InvalidParameter;
    m_customStart.reset(customCap->Clone());
    // Marks the cap as custom, which makes needsOwnCaps return true. A later SetStartCap changes
    // the kind but keeps the clone.
    m_startCap = LineCapCustom;
    return Ok;
}

Status Pen::SetCustomEndCap(const CustomLineCap* customCap) {
    if (!customCap)
        return InvalidParameter;
    m_customEnd.reset(customCap->Clone());
    m_endCap = LineCapCustom;
    return Ok;
}

Status Pen::SetLineJoin(LineJoin lineJoin) {
    m_lineJoin = lineJoin;
    return Ok;
}

Status Pen::SetMiterLimit(REAL miterLimit) {
    // The ratio of miter length to pen width is never below 1, so smaller limits are raised to 1.
    m_miterLimit = miterLimit < 1.0f ? 1.0f : miterLimit;
    return Ok;
}

Status Pen::SetDashStyle(DashStyle dashStyle) {
    // A custom style without a pattern would come out as a solid line, so SetDashPattern has to
    // come first; it also selects the custom style itself.
    if (dashStyle == DashStyleCustom && m_dashPattern.empty())
        return InvalidParameter;
    m_dashStyle = dashStyle;
    return Ok;
}

Status Pen::SetDashPattern(const REAL* dashArray, INT count) {
    if (!dashArray || count <= 0 || count % 2 != 0)
        return InvalidParameter;
    // The entries are checked before anything is stored, so a refused array leaves the old pattern
    // and style in place.
    for (INT i = 0; i < count; ++i)
        if (dashArray[i] <= 0.0f)
            return InvalidParameter;
    m_dashPattern.assign(dashArray, dashArray + count);
    m_dashStyle = DashStyleCustom;
    return Ok;
}

Status Pen::SetDashOffset(REAL dashOffset) {
    m_dashOffset = dashOffset;
    return Ok;
}

Status Pen::SetAlignment(PenAlignment alignment) {
    m_alignment = alignment;
    return Ok;
}

// True when the ends differ, when either is not flat, square or round, or when a dashed line's
// ends differ from its dash caps. Round ends with flat dashes need own caps; round ends with round
// dashes do not. Square ends on a dashed line need them too, since no dash cap maps to square.
bool Pen::needsOwnCaps() const {
    if (!isBasicCap(m_startCap) || !isBasicCap(m_endCap) || m_startCap != m_endCap)
        return true;
    return m_dashStyle != DashStyleSolid && m_startCap != lineCapOf(m_dashCap);
}

QPen Pen::qtPen(const QTransform& worldToDevice, const QRectF& deviceArea) const {
    const QBrush brush = m_brush ? m_brush->qtBrush(worldToDevice, deviceArea) : QBrush(toQColor(m_color));
    // Zero and negative widths become 0, which Qt draws as a cosmetic line one device pixel wide.
    QPen pen(brush, m_width > 0.0f ? m_width : 0.0);
    pen.setJoinStyle(qtJoin(m_lineJoin));
    pen.setMiterLimit(qtMiterLimit(m_lineJoin, m_miterLimit));
    const QList<qreal> dashes = dashesOf(m_dashStyle, m_dashPattern);
    if (!dashes.isEmpty()) {
        // Setting a pattern switches the Qt pen to a custom dash line, so this and the offset are
        // skipped for solid pens.
        pen.setDashPattern(dashes);
        pen.setDashOffset(m_dashOffset);
        // Qt puts this cap on each dash and on the line ends alike; ends that should look
        // different are covered by needsOwnCaps.
        pen.setCapStyle(qtCap(lineCapOf(m_dashCap)));
    } else {
        pen.setCapStyle(needsOwnCaps() ? Qt::FlatCap : qtCap(m_startCap));
    }
    return pen;
}

} // namespace Gdiplus
