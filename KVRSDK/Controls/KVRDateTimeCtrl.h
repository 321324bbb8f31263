// CKVRDateTimeCtrl: the date picker of the patient card. It can paint its
// drop-down button as a tinted picture (tinted differently while the
// pointer is over the button) and tracks the pointer over that button by
// polling, so the hover ends within 100 ms after the pointer leaves.
#pragma once

#include "platform/datetime/OleDateTime.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/win/DateTimeCtrl.h"

#include <memory>

class CKVRDateTimeCtrl : public CDateTimeCtrl {
public:
    CKVRDateTimeCtrl();
    ~CKVRDateTimeCtrl() override;

    // FALSE when the picture cannot be loaded; the picker then keeps its
    // standard face.
    BOOL SetButtonImage(UINT pngId, const Gdiplus::Color& button, const Gdiplus::Color& image,
                        const Gdiplus::Color& hoverImage);
    BOOL IsHovered() const { return m_hover; }

    // The date as the program keeps dates; an invalid date is refused.
    BOOL SetTime(const COleDateTime& time);
    BOOL GetTime(COleDateTime& time) const;
    using CDateTimeCtrl::GetTime;
    using CDateTimeCtrl::SetTime;

protected:
    void OnDrawFace(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    void trackHover(CPoint point);

    BOOL m_hover = FALSE;
    std::unique_ptr<Gdiplus::Image> m_buttonImage;
    Gdiplus::Color m_buttonColor{0, 0, 0};
    Gdiplus::Color m_imageColor{0, 0, 0};
    Gdiplus::Color m_hoverImageColor{0, 0, 0};
};
