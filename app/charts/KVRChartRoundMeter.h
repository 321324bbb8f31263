// CKVRChartRoundMeter: a small round gauge that shows one value between 0 and
// 1 as a percentage, with an animated ring and a number coloured by band. The
// recording page shows five of them; its reader thread sets their values
// (under the chart lock, without drawing) and its own timer renders them,
// which moves each ring towards its value by the time passed.
#pragma once

#include "app/charts/KVRVariantChart.h"
#include "app/charts/RoundMeterFaces.h"

#include "KVRSDK/Charts/KVRAnimValue.h"

class CKVRChartRoundMeter : public CKVRVariantChart {
public:
    // The face styles; any other value shows the ring face (the arc face
    // under frame style 1).
    enum FaceStyle {
        kRingFace = 0,
        kDialFace = 1,
        kNeedleFace = 2,
        kBandFace = 3,
        kValueFace = 4,
        kShadowBandFace = 5,
        kZoneFace = 6
    };
    // The id of the meter's tooltip tool.
    static constexpr UINT_PTR kTooltipId = 777;

    CKVRChartRoundMeter();

    // Looks; no lock and no render: the page sets them before data flow.
    void SetColor(Gdiplus::Color colour) { m_look.mainColor = colour; }
    void SetCaption(const QString& caption) { m_look.caption = caption; }
    void SetFaceStyle(int style) { m_faceStyle = style; }
    void SetUnitText(const QString& text) { m_look.unitText = text; }
    void SetScale(float minimum, float maximum);
    void SetZoneColors(Gdiplus::Color first, Gdiplus::Color second, Gdiplus::Color third);
    void SetBandLimits(float first, float second, float third, float fourth);
    // Stores the text and attaches it to the plot as tooltip tool 777.
    void SetTooltip(const QString& text);

    // The value setters take the chart lock and may be called from any
    // thread. A value of 0 or less shows as 1 %. With redraw the meter jumps
    // to the value and renders at once; without, the next Render moves it.
    void SetValue(float value, BOOL redraw);
    void ClearValue(BOOL redraw);
    void SetSecondValue(float value, BOOL redraw);

    float GetCurrentValue() const;
    float GetTargetValue() const;
    bool HasValue() const;

    // One animation step by the time since the last, then the base pass.
    void Render() override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;

protected:
    void DrawPlotBackground(Gdiplus::Graphics* g, const CRect& plot) override;
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    // Tells the parent of the click (NM_CLICK), then the base's handling.
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void drawFace(Gdiplus::Graphics* g, const RoundMeterLook& look);
    void attachTooltip();

    int m_faceStyle = kRingFace;
    // The looks; each frame copies them and adds the values and the plot.
    RoundMeterLook m_look;
    CKVRAnimValue m_value;
    bool m_noValue = true;
    QString m_tooltipText;
    float m_secondValue = 0.0f;
    // Stored and read by no face.
    float m_scaleMinimum = 0.0f;
};
