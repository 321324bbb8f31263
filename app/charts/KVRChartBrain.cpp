// The brain map chart's data: setters, loading a record, installing the maps,
// the recolouring render and the animation timer.
#include "app/charts/KVRChartBrain.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "KVRSDK/Numkit/RecordSideFiles.h"

#include <algorithm>
#include <new>

using namespace Gdiplus;

// Feeds the brain chart and keeps it moving: a record path becomes an RR series, the series
// becomes two maps plus an optional value, and SetMapData stores the maps and starts the frame
// timer. Each tick moves the phase, and Render mixes the two maps into one tinted picture before
// the base class paints. m_lock covers the caption and value, m_mapLock the maps and the pictures
// made from them. Maps have to be installed after the window is created, because OnCreate empties
// them.
CKVRChartBrain::CKVRChartBrain() {
    BrainMapPalette(); // built once, before the first frame needs it
}

CKVRChartBrain::~CKVRChartBrain() = default;

void CKVRChartBrain::SetInfoTexts(const QString& first, const QString& second, const QString& third,
                                  const QString& fourth, const QString& fifth, const QString& sixth) {
    const QString texts[kInfoCells] = {first, second, third, fourth, fifth, sixth};
    std::copy(std::begin(texts), std::end(texts), m_infoTexts);
}

void CKVRChartBrain::SetLabels(const QString& caption, const QString& low, const QString& high) {
    m_labels[0] = caption;
    m_labels[1] = low;
    m_labels[2] = high;
}

void CKVRChartBrain::SetCaptionValue(const QString& caption, float value) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_caption = caption;
    m_value = value;
}

void CKVRChartBrain::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    std::vector<int> rr;
    // A failed read ends like an empty path: SetSeries gets no values, so the previous record's
    // maps go away too.
    if (recordPath.isEmpty() || !GetCleanRR(recordPath.toStdString(), &rr))
        rr.clear();
    KVR_SUMMARY summary;
    const bool haveSummary = static_cast<int>(rr.size()) > kBrainMinIntervals &&
                             GetRecordSummary(recordPath.toStdString(), &summary);
    SetSeries(rr, haveSummary ? &summary : nullptr);
}

void CKVRChartBrain::SetSeries(const std::vector<int>& rr, const KVR_SUMMARY* summary) {
    // Cleared first, so a short series or a missing summary cannot leave the previous record's
    // value on show.
    SetCaptionValue(QString(), 0.0f);
    std::vector<uint16_t> maps;
    float meanScore = 0.0f;
    // With enough values the maps are computed, and a summary score of 72 becomes the value 0.72;
    // a score of 0 is raised to 1 and shows as 0.01.
    if (static_cast<int>(rr.size()) > kBrainMinIntervals) {
        ComputeBrainMap(rr, &meanScore, &maps, m_random);
        // Without a summary the maps still show; the value display stays off.
        if (summary)
            SetCaptionValue(m_labels[0], static_cast<float>(std::max(summary->envelopeScore, 1.0) / 100.0));
    }
    // Only a complete pair of maps is handed on, since SetMapData copies kMapValues values without
    // knowing the source's length.
    SetMapData(maps.size() == static_cast<size_t>(kMapValues) ? maps.data() : nullptr, meanScore);
}

void CKVRChartBrain::SetMapData(const uint16_t* maps, float /*meanScore*/) {
    // A unique_lock, because both ways out release it early: the base render must not run while
    // m_mapLock is held.
    std::unique_lock<std::recursive_mutex> guard(m_mapLock);
    if (GetSafeHwnd())
        KillTimer(kFrameTimer);
    if (maps) {
        try {
            m_maps.resize(kMapValues);
        } catch (const std::bad_alloc&) {
            // Out of memory is treated like a null argument: the old maps are freed and the
            // explanatory view takes over.
            maps = nullptr;
        }
    }
    if (maps) {
        std::copy(maps, maps + kMapValues, m_maps.begin());
        m_phase = 0.0f;
        m_phaseStep = kPhaseStep;
        // The only place these bitmaps are made, so the frame style has to be set before the maps
        // are installed.
        if (m_frameStyle == 1)
            makeMapBitmaps();
        guard.unlock();
        // The first frame renders on the timer's first tick.
        if (GetSafeHwnd())
            SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
        return;
    }
    // The swap gives the memory back; clear() would keep the capacity.
    std::vector<uint16_t>().swap(m_maps);
    guard.unlock();
    Render();
}

void CKVRChartBrain::makeMapBitmaps() {
    const BrainPalette& palette = BrainMapPalette();
    std::vector<uint32_t> pixels(kBrainPictureCells);
    for (int j = 0; j < 2; ++j) {
        const uint16_t* map = m_maps.data() + j * kBrainPictureCells;
        for (int k = 0; k < kBrainPictureCells; ++k)
            pixels[k] = BrainPaletteColour(palette, map[k]);
        std::unique_ptr<Bitmap> bitmap(
            new (std::nothrow) Bitmap(kBrainPictureWidth, kBrainPictureHeight, kBrainPictureWidth * 4,
                                      PixelFormat32bppARGB, reinterpret_cast<const BYTE*>(pixels.data())));
        m_mapBitmaps[j].reset(bitmap && bitmap->GetLastStatus() == Ok ? bitmap.release() : nullptr);
    }
}

bool CKVRChartBrain::hasMaps() const {
    std::lock_guard<std::recursive_mutex> guard(m_mapLock);
    return !m_maps.empty();
}

void CKVRChartBrain::Render() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_mapLock);
        // Dropped even when there are no maps, because DrawContent takes a missing m_tinted as the
        // sign to leave the map view.
        m_tinted.reset();
        if (!m_maps.empty())
            m_tinted.reset(TintBrainPicture(m_maps.data(), m_maps.data() + kBrainPictureCells, m_phase));
    }
    CKVRResultChart::Render();
}

void CKVRChartBrain::stepPhase() {
    // Bounces between 0 and 1: from 0.99 a step of 0.025 gives 1.015, which is cut to 1.0, and the
    // sign flips so the next tick gives 0.975.
    m_phase += m_phaseStep;
    if (m_phase > 1.0f) {
        m_phase = 1.0f;
        m_phaseStep = -m_phaseStep;
    } else if (m_phase < 0.0f) {
        m_phase = 0.0f;
        m_phaseStep = -m_phaseStep;
    }
}

void CKVRChartBrain::OnTimer(UINT_PTR id) {
    if (id == kStartTimer) {
        KillTimer(kStartTimer);
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    } else if (id == kFrameTimer) {
        // Stepped even while hidden, so the sweep keeps its pace.
        KillTimer(kFrameTimer);
        stepPhase();
        if (IsWindowVisible())
            Render();
        // Armed again only after the render, so a full interval lies between the end of one frame
        // and the next tick.
        SetTimer(kFrameTimer, kFrameIntervalMs, nullptr);
    }
    CKVRChart::OnTimer(id);
}

int CKVRChartBrain::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRResultChart::OnCreate(createStruct) == -1)
        return -1;
    std::lock_guard<std::recursive_mutex> guard(m_mapLock);
    m_tinted.reset();
    m_phase = 0.0f;
    m_value = 0.0f;
    m_maps.clear();
    return 0;
}

void CKVRChartBrain::OnDestroy() {
    CKVRResultChart::OnDestroy();
    KillTimer(kFrameTimer);
    std::lock_guard<std::recursive_mutex> guard(m_mapLock);
    m_tinted.reset();
    std::vector<uint16_t>().swap(m_maps);
    m_mapBitmaps[0].reset();
    m_mapBitmaps[1].reset();
}

bool CKVRChartBrain::hasModeToggle() const {
    return m_modeToggle && m_modeToggle->GetSafeHwnd();
}
