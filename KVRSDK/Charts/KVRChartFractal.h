// CKVRChartFractal: the first index of an examination's record summary as a
// fractal picture, a Julia set whose constant follows the index, over a blue
// rounded square, with the index in a ring marker and a label beside it. An
// info view of six tiles shows without a picture or with the mode toggle on.
// Under frame style 1 a worker thread computes one 500 x 500 frame per
// 57-beat window of the record; the chart receives each frame by message
// and crossfades through all frames received, in an endless loop, for as
// long as its window is visible. DrawReport draws the picture onto a report
// page.
#pragma once

#include "KVRSDK/Charts/FractalWorker.h"
#include "KVRSDK/Charts/KVRResultChart.h"
#include "KVRSDK/Numkit/RecordStructs.h"

#include <QString>
#include <memory>
#include <vector>

class CKVRChartFractal : public CKVRResultChart {
public:
    static constexpr UINT kFadeTimer = 0;
    static constexpr UINT kFirstTilePicture = 279; // 279..284
    static constexpr int kPictureSide = 400;
    static constexpr unsigned kStopWaitMs = 1000;

    CKVRChartFractal() = default;
    ~CKVRChartFractal() override;

    void SetInfoTexts(const QString (&texts)[6]);
    void SetLabel(const QString& text) { m_label = text; }
    void SetColor(Gdiplus::Color colour) { m_colour = colour; }
    void SetFrameSize(int width, int height);
    void SetFadeDuration(DWORD ms) { m_fadeDuration = ms; }
    // Reads the record and shows it: one picture, or under frame style 1 the
    // animation of its windows. An empty path clears the chart.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;
    void SetValue(const QString& text, float value);
    // Replaces the picture by side x side colour words (none: no picture).
    void SetPicture(const uint32_t* colours, UINT side);
    // Starts computing a frame per window (FALSE without windows).
    BOOL StartAnimation(const std::vector<KVR_WINDOW>* windows);
    void ResetAnimation(BOOL redraw);

    void Render() override;
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;

    // The report painter (millimetres): the picture of the index in a square
    // under the label row, and the index as a percentage (at least 1).
    static void DrawReport(Gdiplus::Graphics* g, Gdiplus::RectF rect, double index, const QString& label,
                           bool inlineLayout);
    // One frame in its coloured square (red at 0, yellow at 50, green at
    // 100) at the given opacity; returns the bottom of the fitted rectangle.
    static float DrawFrameImage(Gdiplus::Graphics* g, Gdiplus::Image* picture, Gdiplus::RectF rect,
                                float index, float opacity, bool drawPicture, bool drawSquare);

    // --- state for the tests ---
    const std::vector<std::unique_ptr<KVR_FRACTAL_FRAME>>& frames() const { return m_frames; }
    int currentFrame() const { return m_current; }
    int nextFrame() const { return m_next; }
    bool workerRunning() const { return m_worker.running(); }
    bool workerFinished() const { return m_worker.finished(); }
    float value() const { return m_value; }
    bool hasPicture() const { return m_picture != nullptr; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnFrameDone(KVR_FRACTAL_WORKER* block);

    int m_current = -1; // the frame fading out; -1: none
    int m_next = -1;    // the frame fading in
    std::vector<std::unique_ptr<KVR_FRACTAL_FRAME>> m_frames;

private:
    void StopWorker(unsigned waitMs) { m_worker.Stop(waitMs); }
    void StartFadeTimer();
    void clearFrames();
    void markPlotDirty();
    void stepFade();
    void drawInfoView(Gdiplus::Graphics* g, const CRect& plot, float scale);
    void drawPictureView(Gdiplus::Graphics* g, const CRect& plot, float scale);
    void DrawAnimated(Gdiplus::Graphics* g, const CRect& plot);

    int m_frameWidth = 500;
    int m_frameHeight = 500;
    QString m_infoTexts[6];
    QString m_label;
    DWORD m_lastFadeTick = 0;
    DWORD m_fadeDuration = 1000;
    std::vector<float> m_pendingValues;
    CFractalWorker m_worker;
    float m_value = 0.0f;
    Gdiplus::Color m_colour{255, 64, 64, 64};
    QString m_valueText;
    std::unique_ptr<Gdiplus::Bitmap> m_picture;
};
