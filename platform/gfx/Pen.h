// Pen: the outline a Graphics draws lines and shapes with: a colour or a
// brush, a width in world units (0 draws one device pixel wide), dash style
// and pattern (in pen widths), joins, and start, end and dash caps including
// GDI+'s anchor caps and custom arrow caps.
#pragma once

#include "platform/gfx/Brush.h"
#include "platform/gfx/LineCaps.h"

#include <QPen>
#include <memory>
#include <vector>

namespace Gdiplus {

class Pen {
public:
    Pen(const Color& color, REAL width = 1.0f);
    Pen(const Brush* brush, REAL width = 1.0f);
    Pen(const Pen& other);
    Pen& operator=(const Pen& other);
    ~Pen();

    Pen* Clone() const { return new Pen(*this); }
    Status GetLastStatus() const { return m_status; }
    Status SetWidth(REAL width);
    REAL GetWidth() const { return m_width; }
    Status SetColor(const Color& color);
    Status GetColor(Color* color) const;
    Status SetBrush(const Brush* brush);
    // The pen's brush, or null for a pen of one colour.
    const Brush* GetBrush() const { return m_brush.get(); }
    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap() const { return m_startCap; }
    LineCap GetEndCap() const { return m_endCap; }
    DashCap GetDashCap() const { return m_dashCap; }
    Status SetCustomStartCap(const CustomLineCap* customCap);
    Status SetCustomEndCap(const CustomLineCap* customCap);
    const CustomLineCap* customStartCap() const { return m_customStart.get(); }
    const CustomLineCap* customEndCap() const { return m_customEnd.get(); }
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin() const { return m_lineJoin; }
    Status SetMiterLimit(REAL miterLimit);
    REAL GetMiterLimit() const { return m_miterLimit; }
    Status SetDashStyle(DashStyle dashStyle);
    DashStyle GetDashStyle() const { return m_dashStyle; }
    Status SetDashPattern(const REAL* dashArray, INT count);
    INT GetDashPatternCount() const { return static_cast<INT>(m_dashPattern.size()); }
    Status SetDashOffset(REAL dashOffset);
    REAL GetDashOffset() const { return m_dashOffset; }
    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return m_alignment; }

    // The Qt pen for the line body; caps that Qt cannot draw are left flat
    // (see needsOwnCaps) and drawn by the Graphics.
    QPen qtPen(const QTransform& worldToDevice, const QRectF& deviceArea) const;
    // True when the line ends need caps that Qt's own cap styles do not give.
    bool needsOwnCaps() const;

private:
    Color m_color;
    std::unique_ptr<Brush> m_brush;
    REAL m_width;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    DashCap m_dashCap = DashCapFlat;
    std::unique_ptr<CustomLineCap> m_customStart;
    std::unique_ptr<CustomLineCap> m_customEnd;
    LineJoin m_lineJoin = LineJoinMiter;
    REAL m_miterLimit = 10.0f;
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<REAL> m_dashPattern;
    REAL m_dashOffset = 0.0f;
    PenAlignment m_alignment = PenAlignmentCenter;
    Status m_status = Ok;
};

} // namespace Gdiplus
