// CKVRChartDoshas: the animated dosha diagram of the dosha page. The page
// hands over the questionnaire sums and the level indices; the chart shows
// the eight members with turning glows, an advice overlay for the dominant
// dosha on its toggle, and an information panel while it has no values or
// while its mode toggle is set. DrawReport and DrawDiagram paint the still
// diagram for reports.
#pragma once

#include "app/charts/DoshaDiagramPainter.h"
#include "app/charts/KVRVariantChart.h"

#include <memory>
#include <vector>

class CKVRToggle;

class CKVRChartDoshas : public CKVRVariantChart {
public:
    static constexpr UINT kAdviceToggleId = 664;
    static constexpr DWORD kFrameGapMs = 40;

    CKVRChartDoshas();
    ~CKVRChartDoshas() override;

    void SetColor(Gdiplus::Color colour) { m_textColour = colour; }
    // Derives the shares and the advice; any sum 0 or below clears the shares.
    void SetDoshaValues(const int sums[3], const float levels[kLevelIndexCount]);

    const DoshaShares& shares() const { return m_shares; }
    const std::array<float, kDoshaMemberCount>& glowAngles() const { return m_angles; }
    bool adviceShown() const { return m_adviceShown; }
    const QString& adviceText() const { return m_adviceText; }
    // The diagram shows when the mode is 0 and there are values.
    bool showsDiagram() const { return m_data == 0 && m_shares[kSpace] != 0.0f; }

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The still diagram of an examination's clean RR intervals (none: all
    // level indices -1) and the questionnaire sums, with its advice text;
    // nothing when the sums add up to 0 or less.
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF box, const std::vector<int>* rr,
                           const int sums[3]);
    // The diagram in the top 60 % of the box and the advice text (0: none)
    // below it, in the graphics' units.
    static void DrawDiagram(Gdiplus::Graphics* g, Gdiplus::RectF box, const float shares[kDoshaMemberCount],
                            UINT adviceTextId);
    // The twelve level indices of the intervals; -1 where they give none.
    static std::array<float, kLevelIndexCount> LevelIndicesOf(const std::vector<int>* rr);

protected:
    // What a chart of the family shows; the dosha chart shows everything.
    struct Look {
        enum class Lines { TriangleAndCircle, CentredCircle, Triangle };
        DoshaMemberRange members;
        Lines lines;
        UINT infoPicture; // 0: the dosha chart's two pictures and its text
        UINT infoText;
        bool movesAdviceToggle;
    };
    explicit CKVRChartDoshas(const Look& look);

    // Shows the shares on the animated diagram without the advice overlay.
    void ShowShares(const DoshaShares& shares);

    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDietToggle();

private:
    void loadPictures();
    void releasePictures();
    void createAdviceToggle();
    void animationFrame();
    void advanceGlows();
    void drawInformationPanel(Gdiplus::Graphics* g, const CRect& plot, float s);
    void drawVariantPanel(Gdiplus::Graphics* g, const CRect& plot, float s);
    void drawLines(Gdiplus::Graphics* g, const Gdiplus::RectF& box);
    void drawDiagram(Gdiplus::Graphics* g, const CRect& plot, float s);
    void drawAdviceOverlay(Gdiplus::Graphics* g, const CRect& plot, float s);

    const Look m_look;
    Gdiplus::Color m_textColour{255, 0, 0, 0};
    std::array<float, kDoshaMemberCount> m_angles{};
    DWORD m_lastFrame = 0;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kDoshaMemberCount> m_orbs;
    std::array<std::unique_ptr<Gdiplus::Bitmap>, kDoshaMemberCount> m_glows;
    DoshaNames m_names;
    DoshaShares m_shares{};
    std::unique_ptr<CKVRToggle> m_adviceToggle;
    bool m_adviceShown = false;
    QString m_adviceText;
};
