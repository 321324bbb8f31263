// The matrix chart's data: palettes, setters, loading a record, the bead
// pictures' lifetime and the choice of view.
#include "app/charts/KVRChartMatrix.h"

#include "KVRSDK/Numkit/RecordSideFiles.h"
#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>
#include <utility>

using namespace Gdiplus;
using V = CKVRVariantChart;

namespace {

// Plain bytes allow a constexpr table; initPalettes turns them into GDI+ colours.
struct PaletteEntry {
    BYTE fill[3];
    BYTE outline[3];
};

// Entry 0 is the grey cell for windows without a score. Entries 1 to 13 run from red through
// yellow and green to blue as the score rises, so their order matters to the honeycomb and its
// legend.
constexpr PaletteEntry kPalette[CKVRChartMatrix::kPaletteSize] = {
    {{168, 168, 168}, {98, 98, 98}},  {{255, 0, 0}, {173, 13, 13}},    {{255, 76, 76}, {173, 13, 13}},
    {{255, 141, 76}, {173, 13, 13}},  {{255, 195, 0}, {173, 93, 13}},  {{255, 240, 76}, {173, 144, 13}},
    {{222, 255, 76}, {93, 173, 13}},  {{189, 255, 76}, {13, 173, 27}}, {{150, 255, 76}, {13, 173, 43}},
    {{0, 255, 12}, {13, 173, 80}},    {{76, 255, 85}, {13, 173, 101}}, {{76, 255, 207}, {13, 173, 101}},
    {{76, 231, 255}, {13, 165, 173}}, {{0, 187, 255}, {13, 136, 173}},
};

} // namespace

// The palettes are filled here and not in OnCreate, so they are ready before a window exists.
CKVRChartMatrix::CKVRChartMatrix()
    : CKVRVariantChart({V::RenderVariant::PlotDirty, V::FrameVariant::CreamPlot,
                        V::TimerVariant::ContinuousAnimation, V::DataSwitch::Base}) {
    initPalettes();
}

void CKVRChartMatrix::initPalettes() {
    for (int i = 0; i < kPaletteSize; ++i) {
        const PaletteEntry& e = kPalette[i];
        m_fillColours[i] = Color(e.fill[0], e.fill[1], e.fill[2]);
        m_outlineColours[i] = Color(e.outline[0], e.outline[1], e.outline[2]);
    }
}

void CKVRChartMatrix::SetInfoTexts(QString t1, QString t2, QString t3, QString t4, QString t5, QString t6) {
    // The parameters are the method's own copies, so moving out of them through these pointers
    // leaves the caller's strings alone.
    QString* texts[kInfoPanelCount] = {&t1, &t2, &t3, &t4, &t5, &t6};
    for (int i = 0; i < kInfoPanelCount; ++i)
        m_infoTexts[i] = std::move(*texts[i]);
}

void CKVRChartMatrix::SetLabels(QString caption, QString lowLabel, QString highLabel) {
    // Slot 0 becomes the badge caption when SetRecord loads a record, so the labels must be set
    // before that; an empty caption there would hide the mosaic's badge. Slots 1 and 2 stand at
    // the ends of the legend.
    m_labels[0] = std::move(caption);
    m_labels[1] = std::move(lowLabel);
    m_labels[2] = std::move(highLabel);
}

void CKVRChartMatrix::SetValueText(QString text, float value) {
    m_valueText = std::move(text);
    m_value = value;
}

void CKVRChartMatrix::SetLevels(const std::uint8_t* levels, float lowShare, float middleShare,
                                float highShare) {
    // A null pointer keeps the old levels while the shares are still replaced. Otherwise the array
    // must hold at least kMatrixWindows values.
    if (levels)
        std::copy(levels, levels + kMatrixWindows, m_levels.levels.begin());
    m_levels.lowShare = lowShare;
    m_levels.middleShare = middleShare;
    m_levels.highShare = highShare;
    m_data = 0;
    Render();
}

// Starts from fresh levels and an empty badge text and hands the levels to SetLevels whatever
// happens, so a failed load replaces the old record's picture too.
void CKVRChartMatrix::SetRecord(const QString& recordPath, float /*minuteOfDay*/) {
    MatrixLevels levels;
    SetValueText(QString(), 0.0f);
    std::vector<int> rr;
    // The series must be longer than one window; a length equal to kWindowLength counts as no
    // data.
    if (!recordPath.isEmpty() && GetCleanRR(recordPath.toStdString(), &rr) &&
        static_cast<int>(rr.size()) > kWindowLength) {
        levels = ComputeMatrixLevels(rr.data(), static_cast<int>(rr.size()));
        // A summary that cannot be read leaves the mosaic without its badge.
        KVR_SUMMARY summary;
        if (GetRecordSummary(recordPath.toStdString(), &summary)) {
            // The score is raised to at least 1 and stored as a fraction: 63 becomes 0.63 and is
            // shown as 63, while 0.2 becomes 0.01 and is shown as 1.
            const double index = std::max(summary.areaVariabilityScore, 1.0);
            SetValueText(m_labels[0], static_cast<float>(index / 100.0));
        }
    }
    SetLevels(levels.levels.data(), levels.lowShare, levels.middleShare, levels.highShare);
}

int CKVRChartMatrix::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    m_beads.Load();
    m_levels.levels.fill(0);
    m_value = 0.0f;
    return 0;
}

void CKVRChartMatrix::OnDestroy() {
    // The bead pictures loaded in OnCreate are released only after the base class has finished its
    // own teardown.
    CKVRVariantChart::OnDestroy();
    m_beads.Clear();
}

void CKVRChartMatrix::DrawContent(Graphics* g, CRect plot, CRect* dirty) {
    if (!g)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The info view is tested first and so wins under either frame style. The lock is held until
    // the chosen view is complete.
    if (!m_levels.hasData() || m_data != 0)
        drawInfoView(g, plot);
    else if (m_frameStyle == 1)
        drawHoneycomb(g, plot);
    else
        drawMosaic(g, plot);
    if (dirty)
        dirty->UnionRect(*dirty, plot);
}

void CKVRChartMatrix::DrawHexagon(Graphics* g, float x, float y, float w, float h, const Pen* pen,
                                  const Brush* brush) {
    if (!g)
        return;
    // The corners run clockwise from the left one. A 40 by 20 box at the origin gives (0,10),
    // (10,0), (30,0), (40,10), (30,20) and (10,20).
    const PointF points[6] = {{x, y + h / 2},     {x + w / 4, y},         {x + 3 * w / 4, y},
                              {x + w, y + h / 2}, {x + 3 * w / 4, y + h}, {x + w / 4, y + h}};
    // Filling first keeps the inner half of the outline from being painted over.
    if (brush)
        g->FillPolygon(brush, points, 6);
    if (pen)
        g->DrawPolygon(pen, points, 6);
}
