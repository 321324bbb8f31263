// Brush, the base of every fill, and SolidBrush, one colour. A brush hands
// the painter a Qt brush for a given mapping from world to device pixels.
#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/GdiplusTypes.h"

#include <QBrush>
#include <QPainterPath>
#include <QTransform>

namespace Gdiplus {

class Brush {
public:
    virtual ~Brush() = default;
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return m_type; }
    Status GetLastStatus() const { return m_status; }

    // The Qt brush that paints this fill when world coordinates map to device
    // pixels by `worldToDevice`; `deviceArea` is the region about to be
    // painted, in device pixels (brushes that compute their pixels use it).
    virtual QBrush qtBrush(const QTransform& worldToDevice, const QRectF& deviceArea) const = 0;
    // The world region outside which the brush paints nothing (a path
    // gradient's own path), or null when it covers everything.
    virtual const QPainterPath* coverage() const { return nullptr; }

protected:
    explicit Brush(BrushType type) : m_type(type) {}
    Brush(const Brush&) = default;
    Brush& operator=(const Brush&) = default;
    void setStatus(Status status) const { m_status = status; }

private:
    BrushType m_type;
    mutable Status m_status = Ok;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}

    Brush* Clone() const override { return new SolidBrush(*this); }
    Status GetColor(Color* color) const {
        if (!color)
            return InvalidParameter;
        *color = m_color;
        return Ok;
    }
    Status SetColor(const Color& color) {
        m_color = color;
        return Ok;
    }
    QBrush qtBrush(const QTransform&, const QRectF&) const override;

private:
    Color m_color;
};

// The Qt colour of an ARGB colour.
QColor toQColor(const Color& color);

} // namespace Gdiplus
