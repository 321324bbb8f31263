// CSelector and CSelector2: a row of six stars inside a chart window that
// rates a questionnaire answer from 1 to 6 with one click. They paint over
// a copy of the parent chart's canvas (so they look transparent), preview
// the rating under the pointer with a thick outline and tell the parent of
// a click with WM_SELECTOR_CHANGED (id, selection). CSelector centres the
// stars in seven cells, CSelector2 fills six.
#pragma once

#include "platform/gfx/Graphics.h"
#include "platform/win/Wnd.h"

constexpr UINT WM_SELECTOR_CHANGED = WM_USER + 14;

class CSelectorBase : public CWnd {
public:
    // Clamped to 0..6; repaints when the window exists. No notification.
    void SetSelection(int selection);
    int GetSelection() const { return m_selection; }
    int GetHoverCell() const { return m_hover; }
    void SetValue2(int style, BOOL redraw);
    int GetValue2() const { return m_style; }

    // The star row for a window of width w and height h, on any graphics.
    void DrawStars(Gdiplus::Graphics* g, float w, float h) const;
    // The star (1..6) under a client point, 0 when the point is off the strip.
    int CellAt(float x, float y) const;

protected:
    // How many cells the width is divided into, and how far from the right
    // edge (in cells) the strip starts.
    virtual float CellCount() const = 0;
    virtual float StripStartFromRight() const = 0;

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    struct Strip {
        float cell, x, y, width, height;
    };
    Strip strip(float w, float h) const;
    void trackHover(CPoint point);
    void drawParentBackground(Gdiplus::Graphics* g) const;

    int m_selection = 0;
    int m_hover = 0;
    int m_style = 0;
};

class CSelector : public CSelectorBase {
protected:
    float CellCount() const override { return 7.0f; }
    float StripStartFromRight() const override { return 6.5f; }
};

class CSelector2 : public CSelectorBase {
protected:
    float CellCount() const override { return 6.0f; }
    float StripStartFromRight() const override { return 6.0f; }
};
