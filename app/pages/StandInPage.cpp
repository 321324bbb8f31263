#include "app/pages/StandInPage.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFamily.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/StringFormat.h"
#include "platform/win/PaintDC.h"

CStandInPage::CStandInPage(UINT titleId) : CPropertyPage(kTemplateId, kTemplateUnits), m_titleId(titleId) {}

QString CStandInPage::Title() const {
    return g_languageTable.GetString(m_titleId);
}

BOOL CStandInPage::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// The title as the page header shows it: upper case, bold, blue, centred in
// the header band.
void CStandInPage::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Gdiplus::Graphics g(dc.m_hDC);
    g.Clear(Gdiplus::Color(255, 255, 255));
    const Gdiplus::Font font(Gdiplus::FontFamily::GenericSansSerif(), 18.3f, Gdiplus::FontStyleBold,
                             Gdiplus::UnitPixel);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(200, 0, 100, 200));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const Gdiplus::RectF band(11.0f, 0.0f, static_cast<float>(client.Width() - 22), 30.5f);
    g.DrawString(Title().toUpper(), -1, &font, band, &format, &brush);
}
