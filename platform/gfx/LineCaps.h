// Custom line caps for pens: CustomLineCap, the base, and AdjustableArrowCap,
// an arrow head whose height, width and middle inset are in pen widths.
#pragma once

#include "platform/gfx/GdiplusTypes.h"

namespace Gdiplus {

class CustomLineCap {
public:
    virtual ~CustomLineCap() = default;
    // Copies through the dynamic type; the caller owns the new object.
    virtual CustomLineCap* Clone() const { return new CustomLineCap(*this); }
    Status SetBaseInset(REAL inset) {
        m_baseInset = inset;
        return Ok;
    }
    REAL GetBaseInset() const { return m_baseInset; }
    Status SetWidthScale(REAL widthScale) {
        m_widthScale = widthScale;
        return Ok;
    }
    REAL GetWidthScale() const { return m_widthScale; }
    Status GetLastStatus() const { return Ok; }

protected:
    // Protected, so outside code cannot default-construct a plain cap and starts from a derived
    // class instead.
    CustomLineCap() = default;

private:
    REAL m_baseInset = 0.0f;
    REAL m_widthScale = 1.0f;
};

class AdjustableArrowCap : public CustomLineCap {
public:
    AdjustableArrowCap(REAL height, REAL width, BOOL isFilled = TRUE)
        : m_height(height), m_width(width), m_filled(isFilled != FALSE) {
        // The base inset follows the height from the start: a height of 4 makes GetBaseInset
        // return 4.
        SetBaseInset(height);
    }
    // Without this override, cloning through a base pointer would keep only the inset and width
    // scale and lose the arrow's own fields.
    CustomLineCap* Clone() const override { return new AdjustableArrowCap(*this); }

    // Replaces any value given to SetBaseInset earlier, so a differing inset has to be set after
    // the height.
    Status SetHeight(REAL height) {
        m_height = height;
        return SetBaseInset(height);
    }
    REAL GetHeight() const { return m_height; }
    Status SetWidth(REAL width) {
        m_width = width;
        return Ok;
    }
    REAL GetWidth() const { return m_width; }
    Status SetMiddleInset(REAL middleInset) {
        m_middleInset = middleInset;
        return Ok;
    }
    REAL GetMiddleInset() const { return m_middleInset; }
    Status SetFillState(BOOL isFilled) {
        // Reduces any nonzero BOOL to true, so IsFilled returns exactly TRUE or FALSE.
        m_filled = isFilled != FALSE;
        return Ok;
    }
    BOOL IsFilled() const { return m_filled ? TRUE : FALSE; }

private:
    REAL m_height;
    REAL m_width;
    REAL m_middleInset = 0.0f;
    bool m_filled;
};

} // namespace Gdiplus
