// The fractal chart's data: loading a record, the single picture, the
// animation's worker, the frames it hands over and the crossfade.
#include "KVRSDK/Charts/KVRChartFractal.h"

#include "KVRSDK/Numkit/FractalImage.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "platform/win/TimerService.h"

#include <algorithm>

using namespace Gdiplus;

namespace {
// OnTimer kills the fade timer on every tick and stepFade sets it again, so this interval is only
// the shortest pause between two steps. Progress comes from the measured tick difference: a late
// timer gives larger steps, not a slower fade.
constexpr UINT kFadeIntervalMs = 1;
}

CKVRChartFractal::~CKVRChartFractal() {
    // Stops the worker while the members are still alive, also for a chart whose OnDestroy never
    // ran.
    StopWorker(kStopWaitMs);
}

void CKVRChartFractal::SetInfoTexts(const QString (&texts)[6]) {
    std::copy(std::begin(texts), std::end(texts), m_infoTexts);
}

void CKVRChartFractal::SetFrameSize(int width, int height) {
    m_frameWidth = width;
    m_frameHeight = height;
}

void CKVRChartFractal::SetValue(const QString& text, float value) {
    m_valueText = text;
    m_value = value;
}

// The value is cleared first, so a record that can't be read leaves 0, which DrawContent takes as
// the sign for the info view under frame style 1. A score that was read is raised to at least 1
// and stored as a fraction: 42 becomes 0.42 and 0.3 becomes 0.01, never 0.
void CKVRChartFractal::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    SetValue(QString(), 0.0f);
    const std::string path = recordPath.toStdString();
    KVR_SUMMARY summary;
    if (m_frameStyle == 1) {
        std::vector<KVR_WINDOW> windows;
        if (!recordPath.isEmpty() && GetStrokes(path, &windows) && !windows.empty() &&
            GetRecordSummary(path, &summary))
            SetValue(m_label, static_cast<float>(std::max(summary.amplitudeScore, 1.0) / 100.0));
        // An empty list is passed on as well, since StartAnimation then drops the old frames and
        // redraws.
        StartAnimation(&windows);
        return;
    }
    // Stays empty when the path is empty or the summary can't be read, and SetPicture then gets
    // null in place of colours.
    std::vector<uint32_t> words;
    if (!recordPath.isEmpty() && GetRecordSummary(path, &summary)) {
        words.resize(static_cast<size_t>(kPictureSide) * kPictureSide);
        RenderFractalImage(summary.amplitudeScore, words.data(), kPictureSide, kPictureSide,
                           kFractalMarkerColour);
        SetValue(m_label, static_cast<float>(std::max(summary.amplitudeScore, 1.0) / 100.0));
    }
    SetPicture(words.empty() ? nullptr : words.data(), kPictureSide);
}

// DrawContent reads m_picture under the same lock. With a new picture the mode toggle goes off, as
// it would otherwise keep the info view in front.
void CKVRChartFractal::SetPicture(const uint32_t* colours, UINT side) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_picture = MakePictureBitmap(colours, static_cast<int>(side));
        if (m_picture)
            m_data = 0;
    }
    Render();
}

// Frames and indexes go together, because stepFade uses the indexes on m_frames without a range
// check. A last tick of 0 marks a fade that has not begun; StartFadeTimer and stepFade both test
// for it.
void CKVRChartFractal::clearFrames() {
    KillTimer(kFadeTimer);
    m_lastFadeTick = 0;
    m_current = m_next = -1;
    m_frames.clear();
    m_pendingValues.clear();
}

// The first window's score goes to the worker and the others wait in m_pendingValues. For scores
// 40, 55 and 70 the worker starts with 40, and OnFrameDone hands it 55 and then 70. A null list
// leaves a running animation alone, while an empty one resets it.
BOOL CKVRChartFractal::StartAnimation(const std::vector<KVR_WINDOW>* windows) {
    m_data = 0;
    if (!windows)
        return FALSE;
    if (windows->empty()) {
        ResetAnimation(TRUE);
        return FALSE;
    }
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The old worker stops before its values and frames are cleared. A message it has already
    // posted is dropped later, when OnFrameDone compares the blocks.
    StopWorker(kStopWaitMs);
    clearFrames();
    for (size_t i = 1; i < windows->size(); ++i)
        m_pendingValues.push_back(static_cast<float>((*windows)[i].amplitudeScore));
    m_worker.Start(GetSafeHwnd(), static_cast<float>(windows->front().amplitudeScore), m_frameWidth,
                   m_frameHeight);
    return TRUE;
}

void CKVRChartFractal::ResetAnimation(BOOL redraw) {
    StopWorker(kStopWaitMs);
    clearFrames();
    if (redraw) {
        markPlotDirty();
        Render();
    }
}

void CKVRChartFractal::markPlotDirty() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    CRect plot;
    GetPlotRect(&plot);
    m_dirty.UnionRect(m_dirty, plot);
}

// One exchange with the worker: under the block's mutex the finished frame is taken out and either
// the next value or the stop flag is put in. The first frame is shown at once, the second starts
// the fade, and later ones only lengthen the loop.
LRESULT CKVRChartFractal::OnFrameDone(KVR_FRACTAL_WORKER* block) {
    // A message of a worker that was stopped is not this chart's business.
    if (!block || block != m_worker.block())
        return 1;
    std::unique_ptr<KVR_FRACTAL_FRAME> frame;
    {
        std::lock_guard<std::mutex> guard(block->mutex);
        if (!IsWindowVisible()) {
            // The worker drops its frame and ends; the frames so far stay, frozen.
            block->stop = true;
            return 1;
        }
        frame = std::move(block->pending);
        if (!m_pendingValues.empty()) {
            block->value = m_pendingValues.front();
            m_pendingValues.erase(m_pendingValues.begin());
        } else {
            block->stop = true;
        }
    }
    if (frame && frame->picture) {
        m_frames.push_back(std::move(frame));
        if (m_frames.size() == 1) {
            m_current = 0;
            m_frames[0]->opacity = 255.0f;
            markPlotDirty();
            Render();
        } else if (m_frames.size() == 2) {
            m_next = 1;
            StartFadeTimer();
        }
    } else if (m_frames.empty() && block->stop) {
        // No frame came out and no value is left, so the plot is redrawn once without frames.
        markPlotDirty();
        Render();
    }
    return 1;
}

void CKVRChartFractal::StartFadeTimer() {
    if (m_lastFadeTick == 0)
        SetTimer(kFadeTimer, kFadeIntervalMs, nullptr);
}

// The first call only notes the time, as there is no earlier tick to measure from. Later calls
// move both opacities by the share of the fade duration that has passed: 20 ms of 1000 ms give a
// step of 5.1 out of 255.
void CKVRChartFractal::stepFade() {
    const DWORD now = GetTickCount();
    if (m_lastFadeTick == 0) {
        m_lastFadeTick = now;
        SetTimer(kFadeTimer, kFadeIntervalMs, nullptr);
        return;
    }
    // The unsigned difference stays right when GetTickCount wraps around to 0.
    const DWORD dt = now - m_lastFadeTick;
    m_lastFadeTick = now;
    const float step =
        static_cast<float>(dt) * 255.0f / static_cast<float>(std::max<DWORD>(1, m_fadeDuration));
    if (m_current < 0 || m_next < 0)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        KVR_FRACTAL_FRAME& current = *m_frames[static_cast<size_t>(m_current)];
        KVR_FRACTAL_FRAME& next = *m_frames[static_cast<size_t>(m_next)];
        current.opacity = std::max(0.0f, current.opacity - step);
        next.opacity += step;
        if (next.opacity > 255.0f) {
            next.opacity = 255.0f;
            const int n = static_cast<int>(m_frames.size());
            // Both indexes move on together and wrap at the end. With three frames the pairs run
            // (0,1), (1,2), (2,0); a frame that arrives meanwhile raises n and joins the loop.
            m_current = (m_current + 1) % n;
            m_next = (m_next + 1) % n;
        }
    }
    markPlotDirty();
    Render();
    SetTimer(kFadeTimer, kFadeIntervalMs, nullptr);
}

void CKVRChartFractal::OnTimer(UINT_PTR id) {
    if (id != kFadeTimer) {
        CKVRResultChart::OnTimer(id);
        return;
    }
    KillTimer(kFadeTimer);
    // A hidden window leaves the fade timer dead: the frames stay frozen.
    if (IsWindowVisible())
        stepFade();
}

// wParam carries the address of the worker's block. OnFrameDone compares it with the current block
// before reading through it.
LRESULT CKVRChartFractal::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KVR_CHART_MSG_FRACTAL_DONE)
        return OnFrameDone(reinterpret_cast<KVR_FRACTAL_WORKER*>(wParam));
    return CKVRResultChart::WindowProc(message, wParam, lParam);
}

int CKVRChartFractal::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    m_picture.reset();
    m_value = 0.0f;
    return 0;
}

// Worker and timer end first, while the window still exists.
void CKVRChartFractal::OnDestroy() {
    StopWorker(kStopWaitMs);
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        clearFrames();
    }
    CKVRResultChart::OnDestroy();
    m_picture.reset();
}

// Frame style 1 goes straight to CKVRChart::Render and passes over the one in CKVRResultChart.
void CKVRChartFractal::Render() {
    if (m_frameStyle == 1)
        CKVRChart::Render();
    else
        CKVRResultChart::Render();
}
