// CKVRChart6ElementsChina: the six-element diagram of twelve values as
// shares of their groups of four (see SixElementsDiagram.h). Data word 0
// shows the diagram, any other an information panel of two pictures and a
// text. DrawReport paints the diagram of an examination's body-frequency
// band powers for reports.
#pragma once

#include "app/charts/KVRVariantChart.h"
#include "app/charts/SixElementsDiagram.h"

#include <vector>

class CKVRChart6ElementsChina : public CKVRVariantChart {
public:
    static constexpr UINT kElementsPictureId = 662;
    static constexpr UINT kDoshasPictureId = 661;

    CKVRChart6ElementsChina();
    ~CKVRChart6ElementsChina() override;

    // The text colour of the information panel.
    void SetColor(Gdiplus::Color colour);
    // Replaces the twelve values, returns to the diagram and renders.
    void SetValues(const double values[12]);
    const SixElementValues& values() const { return m_values; }
    bool showsPanel() const { return m_data != 0; }

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The diagram of the intervals' twelve band powers, weighted by the total
    // power and the minute of day, in the graphics' page unit.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const std::vector<int>& rr,
                           float minuteOfDay);
    // The twelve weighted band powers of the intervals (zeros without any).
    static SixElementValues ValuesOfIntervals(const std::vector<int>& rr, float minuteOfDay);
    static ElementDiagramLook WindowLook(float s);
    static ElementDiagramLook ReportLook(float s);
    static HexagramLook WindowHexagram(float s);
    static HexagramLook ReportHexagram();

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void drawPanel(Gdiplus::Graphics* g, const CRect& plot);

    Gdiplus::Color m_colour{255, 255, 255};
    SixElementValues m_values{};
};
