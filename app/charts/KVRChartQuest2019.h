// CKVRChartQuest2019: the 60-question dosha questionnaire, one question at a
// time, answered with six round buttons 0..5; "<<" and ">>" step back and on.
// Each answer goes to the parent at once (KVR_MSG_QUEST_ANSWER with the
// question and the answer); the chart then shows the lowest unanswered
// question. On an answered question it highlights the answer the parent's
// patient.profile holds (the parent implements KVRPatientProfileSource).
// While the data word is non-zero the information view is drawn instead.
#pragma once

#include "app/charts/KVRAnswerCircle.h"
#include "app/charts/KVRVariantChart.h"

#include <array>
#include <bitset>

class CKVRChartQuest2019 : public CKVRVariantChart {
public:
    static constexpr int kQuestionCount = 60;
    // Circle 0 is "<<", circles 1..6 answer 0..5, circle 7 is ">>".
    static constexpr int kCircleCount = 8;
    static constexpr int kPreviousCircle = 0;
    static constexpr int kNextCircle = 7;

    CKVRChartQuest2019();

    void SetColor(Gdiplus::ARGB colour);
    void SetTexts(const QString& text1, const QString& text2);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    int CurrentQuestion() const { return m_current; }
    bool IsAnswered(int question) const { return m_answered.test(static_cast<size_t>(question)); }
    const CKVRAnswerCircle& Circle(int index) const { return m_circles[static_cast<size_t>(index)]; }

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void drawBackground(Gdiplus::Graphics* g, float left, float top, float w, float h);
    void drawQuestion(Gdiplus::Graphics* g, const CRect& plot);
    void drawCircles(Gdiplus::Graphics* g);
    void placeCircle(int index, float x, float y, float side);
    void answer(int value);
    void markStoredAnswer();
    void notifyMouse();

    int m_current = 0;
    std::bitset<kQuestionCount> m_answered;
    std::array<CKVRAnswerCircle, kCircleCount> m_circles;
    std::array<QString, kCircleCount> m_labels;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    Gdiplus::Color m_textColour{255, 0, 0, 0};
    QString m_text1;
    QString m_text2;
};
