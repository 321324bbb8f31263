// CKVRChartQuest2: the questionnaire chart with the second selector style,
// a narrower layout with a footer band, and outlines around its layout
// rectangles. Everything else is CKVRChartQuest's.
#pragma once

#include "app/charts/KVRChartQuest.h"

class CKVRChartQuest2 : public CKVRChartQuest {
public:
    // Text 1 is the title and text 2 the subtitle; texts 3-5 are kept only.
    void SetTexts(const QString& text1, const QString& text2, const QString& text3, const QString& text4,
                  const QString& text5);

    Gdiplus::RectF FooterRect() const { return m_footer; }

protected:
    RowGeometry LayOutBands(int cx, int cy) override;
    std::unique_ptr<CSelectorBase> CreateSelector(UINT id) override;
    void DrawOutlines(Gdiplus::Graphics* g) override;

private:
    QString m_text3;
    QString m_text4;
    QString m_text5;
    Gdiplus::RectF m_footer;
};
