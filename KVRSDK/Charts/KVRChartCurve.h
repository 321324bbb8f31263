// CKVRChartCurve: the raw cardio signal (12-bit samples, baseline 2048, 1000
// samples per second). Live, it is a sweep display fed by a reader thread:
// each appended block is drawn at once into the canvas, and when the ring
// wraps the canvas is cleared and the time axis moves on by one ring length.
// In record mode it holds a whole record and draws a window of it into a
// canvas wider than the window, moving that window along as the view nears
// its edges. The right button and the wheel zoom the amplitude. The class
// also carries the ECG report strips (KVRChartCurveReport.cpp).
#pragma once

#include "KVRSDK/Charts/KVRChart.h"
#include "KVRSDK/Numkit/RecordStructs.h"

#include <cstdint>
#include <vector>

// The control id the recording page gives the chart.
constexpr UINT ID_KVRCHART_CURVE = 133;

class CKVRChartCurve : public CKVRChart {
public:
    static constexpr UINT_PTR kHighlightTimer = 3;

    CKVRChartCurve();
    ~CKVRChartCurve() override;

    // --- feeding (any thread; under the chart lock) ---
    void SetCapacity(UINT n, BOOL keep);
    BOOL SetVisibleRange(float from, float to, int flag);
    BOOL SetAmplitudeRange(float from, float to);
    void AppendSamples(const std::uint16_t* samples, UINT count);
    BOOL SetSamples(const std::uint16_t* samples, UINT count);
    void SetLastBeatOffset(UINT position);
    void SetMessage(const QString& text);
    void SetMessage(const QString& text, Gdiplus::Color colour);
    void SetSweepColor(Gdiplus::Color colour);
    void CenterOn(int position);
    void ResetView(BOOL render);

    // --- state ---
    BOOL IsLive() const { return m_live; }
    UINT GetSampleCount() const;
    UINT GetCapacity() const { return m_xCount; }
    const std::uint16_t* GetSampleBuffer() const { return m_samples.empty() ? nullptr : m_samples.data(); }

    // --- looks ---
    void SetCurvePen(const Gdiplus::Pen* pen);
    void SetAutoFit(BOOL on) { m_autoFit = on; }
    void SetBeatMarkerSize(int size) { m_beatMarkerSize = size; }
    void SetBeatMarkerColor(Gdiplus::Color colour) { m_beatMarkerColor = colour; }
    void SetMessageFontSize(float size) { m_messageFontSize = size; }
    void SetMessageTextColor(Gdiplus::Color colour) { m_messageColor = colour; }
    void ShowReadouts(BOOL show, BOOL render);
    void SetReadoutCaption(const QString& text, Gdiplus::Color colour, BOOL render);
    void SetReadoutColor(Gdiplus::Color colour, BOOL render);
    void SetReadoutTitleColor(Gdiplus::Color colour, BOOL render);
    void SetReadoutTitle(const QString& text, BOOL render);
    void SetReadoutText(const QString& a, BOOL render);
    void SetReadoutTexts(const QString& a, const QString& b, const QString& c, BOOL render);
    void SetReadoutTexts(const QString& a, const QString& b, const QString& c, const QString& d, BOOL render);
    void SetReadoutTitleFont(const Gdiplus::Font* font, BOOL render);
    void SetReadoutValueFont(const Gdiplus::Font* font, BOOL render);
    void SetReadoutLabelFont(const Gdiplus::Font* font, BOOL render);
    void SetCaptionOffset(float offset, BOOL render);
    void SetValueOffset(float offset, BOOL render);
    void SetTitleLowered(BOOL on, BOOL render);
    void ShowMarks(BOOL show, BOOL render);
    void SetMarksSwapped(BOOL swapped, BOOL render);
    void SetHeartImage(Gdiplus::Image* image) { m_heartImage = image; }
    void SetHeartImageSize(int width, int height);
    void Highlight(BOOL render);

    // --- chart slots ---
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;
    void Resize(int cx, int cy) override;
    void Render() override;

    // --- report strips (Graphics in millimetres) ---
    struct ReportTexts {
        QString amplitudeFormat, timeFormat, pulseUnit, pulseLabel, minutesUnit, durationLabel, secondsUnit;
    };
    void DrawReportEcg(Gdiplus::Graphics* g, float x, float y, float width, float height,
                       const std::uint16_t* samples, UINT count, float pulse, int durationMs, int style,
                       const ReportTexts& texts, BOOL inlineLabels) const;
    void DrawReportEcgBeats(Gdiplus::Graphics* g, float x, float y, float width, float height,
                            const std::uint16_t* samples, UINT count, const KVR_BEAT* beats, UINT beatCount,
                            float pulse, int durationMs, int style, const ReportTexts& texts,
                            BOOL inlineLabels) const;
    static void DrawReportEcgBeats2(Gdiplus::Graphics* g, float x, float y, float width, float height,
                                    const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                                    UINT beatCount, float pulse, int durationMs, int style,
                                    const ReportTexts& texts, BOOL inlineLabels);
    static void DrawReportEcg2(Gdiplus::Graphics* g, float x, float y, float width, float height,
                               const std::uint16_t* samples, UINT count, float pulse, int durationMs,
                               int style, const ReportTexts& texts, BOOL inlineLabels);
    static void DrawEcgStrip(Gdiplus::Graphics* g, float x, float y, float w, float h,
                             const std::uint16_t* samples, UINT count, const Gdiplus::Pen* coarse,
                             const Gdiplus::Pen* fine, const Gdiplus::Pen* trace, const Gdiplus::Font* font,
                             Gdiplus::Color textColour, const QString& title, const QString& amplitudeFormat,
                             const QString& timeFormat, float startMs, float amplitudeFrom, float amplitudeTo,
                             BOOL scaled);
    static void DrawEcgStripScaled(Gdiplus::Graphics* g, float x, float y, float w, float h,
                                   const std::uint16_t* samples, UINT count, const Gdiplus::Pen* coarse,
                                   const Gdiplus::Pen* fine, const Gdiplus::Pen* trace,
                                   const Gdiplus::Font* font, Gdiplus::Color textColour, const QString& title,
                                   const QString& amplitudeUnit, const QString& timeUnit, float startMs,
                                   float amplitudeFrom, float amplitudeTo, float labelWidth);
    // The duration row's value: minutes, the minutes unit, two-digit seconds
    // and the seconds unit.
    static QString DurationText(int durationMs, const QString& minutesUnit, const QString& secondsUnit);
    // The sample index at which the beat strips start: 300 samples before
    // the beat the strip centres on, or nothing when too few beats are found.
    static bool FindBeatWindow(const std::uint16_t* samples, UINT count, const KVR_BEAT* beats,
                               UINT beatCount, long long* start);

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

private:
    // Draws what is pending (the stored dirty rectangle and the new samples)
    // and invalidates what changed.
    void RenderPending();
    // Refits the time range to the paper proportion of the amplitude range.
    void FitTimeScale();
    // The number of samples the canvas covers for n samples to show.
    UINT LimitedCount(UINT n) const;
    // Record mode: moves the canvas window when the view nears its edges.
    void ShiftCanvasWindow();
    // Zooms the amplitude range to (from, to), keeping the minimum span.
    void ZoomAmplitude(float from, float to);
    void NotifyParent(UINT code);
    void RenderIf(BOOL render);
    UINT RingSize() const;
    void MapNewSamples(const CRect& plot, UINT* newLast, std::vector<Gdiplus::Point>* line);
    void DrawTrace(Gdiplus::Graphics* g, const CRect& plot, CRect* dirty);
    void DrawMessage(Gdiplus::Graphics* g, const CRect& plot, CRect* dirty);
    void DrawBeatMarker(Gdiplus::Graphics* g, const CRect& plot, CRect* dirty);
    void DrawReadouts(Gdiplus::Graphics* g, const CRect& plot);
    void DrawReadoutBox(Gdiplus::Graphics* g, const QString& text, const Gdiplus::Font& font,
                        const Gdiplus::RectF& cell, Gdiplus::Color box, Gdiplus::Color textColour);
    void DrawHeart(Gdiplus::Graphics* g, const Gdiplus::RectF& label, const Gdiplus::RectF& value);
    void ReadoutStripTexts(Gdiplus::Graphics* g, const Gdiplus::RectF& strip, Gdiplus::RectF label,
                           Gdiplus::RectF value);
    static void DrawReportFrame(Gdiplus::Graphics* g, float x, float y, float width, float height,
                                float pulse, int durationMs, const ReportTexts& texts, BOOL inlineLabels);

    BOOL m_autoFit = FALSE;
    Gdiplus::Color m_captionColor{255, 170, 106, 62};
    BOOL m_titleLowered = TRUE;
    float m_captionOffset = 0.0f;
    float m_valueOffset = 0.0f;
    QString m_caption = QStringLiteral("ВРЕМЯ:");
    BOOL m_showMarks = TRUE;
    int m_heartWidth = 0;
    int m_heartHeight = 0;
    std::unique_ptr<Gdiplus::Font> m_readoutTitleFont;
    std::unique_ptr<Gdiplus::Font> m_readoutValueFont;
    std::unique_ptr<Gdiplus::Font> m_readoutLabelFont;
    Gdiplus::Color m_readoutTitleColor{128, 62, 106, 170};
    Gdiplus::Color m_readoutColor{255, 170, 106, 62};
    std::unique_ptr<Gdiplus::Pen> m_curvePen;
    BOOL m_marksSwapped = FALSE;
    QString m_readoutTitle;
    QString m_textA, m_textB, m_textC, m_textD;
    BOOL m_showReadouts = FALSE;
    std::uint32_t m_lastBeat = 0;
    int m_beatMarkerSize = 11;
    Gdiplus::Color m_beatMarkerColor{255, 255, 0, 0};
    QString m_message;
    float m_messageFontSize = 0.0f;
    Gdiplus::Color m_sweepColor{0, 0, 0, 0};
    Gdiplus::Color m_messageColor{128, 255, 0, 0};
    BOOL m_live = TRUE;
    CPoint m_mouseDown;
    std::uint32_t m_lastColumn = 0;
    std::vector<Gdiplus::Point> m_columns;
    std::vector<char> m_columnSet; // which columns the current sweep has drawn
    std::uint32_t m_writePos = 0;
    std::uint32_t m_drawnPos = 0;
    std::vector<std::uint16_t> m_samples; // live ring or the whole record
    Gdiplus::Image* m_heartImage = nullptr;
    BOOL m_highlight = FALSE;
    // The client size of the last resize, so worker threads never ask the window.
    int m_clientWidth = 0;
    int m_clientHeight = 0;
};
