// CKVRChart5ElementsChina: the five-element diagram of one examination's
// twelve level values (see FiveElementsDiagram.h). An information toggle
// switches to an explanatory picture and back; a text toggle opens the
// five-element help document. DrawReport paints the diagram for reports.
#pragma once

#include "KVRSDK/HelpLink.h"
#include "app/charts/FiveElementsDiagram.h"
#include "app/charts/KVRVariantChart.h"

#include <memory>
#include <vector>

class CKVRToggle;

class CKVRChart5ElementsChina : public CKVRVariantChart {
public:
    static constexpr UINT kPictureToggleId = 2259;
    static constexpr UINT kDocumentToggleId = 2268;
    static constexpr UINT kPictureId = 1995;
    static constexpr UINT kInfoSignId = 276;

    CKVRChart5ElementsChina();
    ~CKVRChart5ElementsChina() override;

    // Stored only; the drawing does not read it.
    void SetColor(Gdiplus::Color colour);
    // Replaces the twelve values, returns to the diagram and renders.
    void SetValues(const double values[12]);
    const FiveElementValues& values() const { return m_values; }
    // The picture mode: any data word other than 0.
    bool showsPicture() const { return m_data != 0; }
    // Where the document toggle opens its document (the platform's by default).
    void SetHelpLauncher(HelpLauncher launcher) { m_helpLauncher = std::move(launcher); }

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The diagram of an examination's clean RR intervals for a report page,
    // in the graphics' page unit; the minute of day is not used.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, const std::vector<int>& rr,
                           float minuteOfDay);
    // The twelve values of the intervals, in the diagram's order.
    static FiveElementValues ValuesOfIntervals(const std::vector<int>& rr);
    // The report's scale: the rectangle against a 1024 × 768 page.
    static float ReportScale(const Gdiplus::RectF& rect);
    // The looks of the window at UI scale s and of the report at scale s.
    static ElementDiagramLook WindowLook(float s);
    static ElementDiagramLook ReportLook(float s);
    // The pentagram's pens of the window and of the report.
    static ArrowPenLook WindowPentagram(float s);
    static ArrowPenLook ReportPentagram();

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void createToggles();
    void placeToggles(int cx);
    void drawPicture(Gdiplus::Graphics* g, const CRect& plot);
    void openDocument();

    Gdiplus::Color m_colour{255, 255, 255};
    FiveElementValues m_values{};
    std::unique_ptr<CKVRToggle> m_pictureToggle;
    std::unique_ptr<CKVRToggle> m_documentToggle;
    HelpLauncher m_helpLauncher = PlatformHelpLauncher();
};
