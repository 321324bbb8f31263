/*
 * Paints the drop-down button of a date picker and follows the pointer over it. SetButtonImage
 * supplies the picture and colours; without a picture OnDrawFace paints nothing. Mouse moves and a
 * timer both end in trackHover, which sets m_hover and asks for a repaint when it flips, and
 * OnDrawFace picks the tint by that flag. SetTime and GetTime exchange whole days with
 * COleDateTime.
 */
#include "KVRSDK/Controls/KVRDateTimeCtrl.h"

#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/RectFitting.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageAttributes.h"

using namespace Gdiplus;

namespace {

constexpr UINT_PTR kHoverTimer = 0;

// Keeps the picture's alpha (times the tint's) and replaces its colour by
// the tint's: the picture shows as a silhouette in the tint.
ColorMatrix silhouetteIn(const Color& tint) {
    // Row 4 is added to each pixel whatever its colour, while the zeroed rows 0 to 2 drop the
    // picture's own red, green and blue. A tint of (255, 0, 0) with alpha 128 gives pure red at
    // about half the picture's alpha.
    ColorMatrix matrix{};
    matrix.m[3][3] = static_cast<REAL>(tint.GetA()) / 255.0f;
    matrix.m[4][0] = static_cast<REAL>(tint.GetR()) / 255.0f;
    matrix.m[4][1] = static_cast<REAL>(tint.GetG()) / 255.0f;
    matrix.m[4][2] = static_cast<REAL>(tint.GetB()) / 255.0f;
    matrix.m[4][4] = 1.0f;
    return matrix;
}

} // namespace

CKVRDateTimeCtrl::CKVRDateTimeCtrl() = default;

CKVRDateTimeCtrl::~CKVRDateTimeCtrl() = default;

BOOL CKVRDateTimeCtrl::SetButtonImage(UINT pngId, const Color& button, const Color& image,
                                      const Color& hoverImage) {
    m_buttonImage.reset(LoadPngResource(pngId));
    // The earlier picture is already released here, so after a failed load OnDrawFace has nothing
    // to paint; the colours keep their old values.
    if (!m_buttonImage)
        return FALSE;
    m_buttonColor = button;
    m_imageColor = image;
    m_hoverImageColor = hoverImage;
    return TRUE;
}

BOOL CKVRDateTimeCtrl::SetTime(const COleDateTime& time) {
    if (time.GetStatus() != COleDateTime::valid)
        return FALSE;
    // The time of day is dropped: the picker gets midnight.
    return CDateTimeCtrl::SetTime(
        QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()), QTime(0, 0)));
}

BOOL CKVRDateTimeCtrl::GetTime(COleDateTime& time) const {
    QDateTime picked;
    if (!CDateTimeCtrl::GetTime(&picked))
        return FALSE;
    time.SetDate(picked.date().year(), picked.date().month(), picked.date().day());
    return TRUE;
}

void CKVRDateTimeCtrl::OnDrawFace(CDC* dc) {
    if (!m_buttonImage)
        return;
    DATETIMEPICKERINFO info{};
    GetDateTimePickerInfo(&info);
    const CRect button(info.rcButton);
    Graphics g(dc->m_hDC);
    g.SetPageUnit(UnitPixel);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    SolidBrush fill(m_buttonColor);
    g.FillRectangle(&fill, button.left, button.top, button.Width(), button.Height());
    RectF fitted;
    FitRectInside(static_cast<REAL>(button.left), static_cast<REAL>(button.top),
                  static_cast<REAL>(button.Width()), static_cast<REAL>(button.Height()),
                  static_cast<REAL>(m_buttonImage->GetWidth()), static_cast<REAL>(m_buttonImage->GetHeight()),
                  &fitted);
    ImageAttributes attributes;
    const ColorMatrix matrix = silhouetteIn(m_hover ? m_hoverImageColor : m_imageColor);
    attributes.SetColorMatrix(&matrix);
    g.DrawImage(m_buttonImage.get(),
                Rect(static_cast<INT>(fitted.X), static_cast<INT>(fitted.Y), static_cast<INT>(fitted.Width),
                     static_cast<INT>(fitted.Height)),
                0, 0, static_cast<INT>(m_buttonImage->GetWidth()),
                static_cast<INT>(m_buttonImage->GetHeight()), UnitPixel, &attributes);
}

void CKVRDateTimeCtrl::trackHover(CPoint point) {
    DATETIMEPICKERINFO info{};
    GetDateTimePickerInfo(&info);
    if (CRect(info.rcButton).PtInRect(point)) {
        // Repainting just on a change avoids a redraw at every poll.
        if (!m_hover) {
            m_hover = TRUE;
            Invalidate(FALSE);
        }
        // Set again on each hit, so polling goes on while the pointer stays on the button.
        SetTimer(kHoverTimer, 100);
    } else if (m_hover) {
        m_hover = FALSE;
        Invalidate(FALSE);
    }
}

void CKVRDateTimeCtrl::OnMouseMove(UINT flags, CPoint point) {
    trackHover(point);
    CDateTimeCtrl::OnMouseMove(flags, point);
}

void CKVRDateTimeCtrl::OnTimer(UINT_PTR id) {
    // Stopped first, because trackHover may set it again.
    KillTimer(id);
    if (id == kHoverTimer) {
        // Mouse moves can stop arriving once the pointer has left the window, so the poll reads
        // the cursor itself and converts it to the client coordinates trackHover expects.
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        trackHover(CPoint(cursor));
    }
    CDateTimeCtrl::OnTimer(id);
}
