// The lines chart's series: adding, removing and looking up lines by name,
// their values and options, linked legend toggles and the index series.
#include "KVRSDK/Charts/KVRChartLines.h"

#include "KVRSDK/Numkit/WindowScores.h"

#include <algorithm>

using namespace Gdiplus;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Keeps the series in one ordered list that owns them and reaches them by name, changing them
// under the chart lock. The lock is recursive because methods that hold it call FindLine, which
// takes it again. Where a change leads to a redraw, the lock's block ends before Render or Zoom
// runs. Index data takes a longer path: old values are cleared, window scores are added without
// drawing, the axis is set, and one Refresh shows the result.
constexpr int kIndexSeriesMinimum = 69; // a series must be longer than this
// Same order as the score array in setIndexSeries: amplitudeScore goes to "A" and totalScore to
// "H". Reordering one without the other swaps the curves.
const char* const kIndexLineNames[5] = {"A", "B", "C", "D", "H"};

} // namespace

CKVRChartLines::CKVRChartLines() = default;

CKVRChartLines::~CKVRChartLines() {
    // The window (and with it the line toggles) goes while this class's handlers still run.
    if (GetSafeHwnd())
        DestroyWindow();
}

// Returns the first match. The lock is released on return, so the pointer stays usable only while
// the line is in the list; adding other lines does not move it, since the list holds pointers.
CKVRLine* CKVRChartLines::FindLine(const QString& name) const {
    Guard guard(m_lock);
    for (const auto& line : m_lines)
        if (line->HasName(name))
            return line.get();
    return nullptr;
}

// Takes no lock itself: the caller must hold it for as long as it uses the pointers.
std::vector<CKVRLine*> CKVRChartLines::linesNamed(const QString& name) const {
    std::vector<CKVRLine*> found;
    if (name.isEmpty())
        return found;
    for (const auto& line : m_lines)
        if (line->HasName(name))
            found.push_back(line.get());
    return found;
}

int CKVRChartLines::LineCount() const {
    Guard guard(m_lock);
    return static_cast<int>(m_lines.size());
}

// Widens the pending area instead of replacing it, so an earlier change that is not yet painted is
// kept. Call it with the lock held.
void CKVRChartLines::unionPlot() {
    CRect plot;
    GetPlotRect(&plot);
    m_dirty.UnionRect(m_dirty, plot);
}

BOOL CKVRChartLines::AddLine(const QString& name, const QString& caption, Color colour, float width,
                             int smoothingMode, BOOL curve, BOOL markers, BOOL dashed) {
    Guard guard(m_lock);
    // Unnamed lines skip the duplicate check, so several can coexist. The lookups by name reject
    // an empty name, which leaves such lines to the methods that walk the whole list.
    if (!name.isEmpty() && FindLine(name))
        return FALSE;
    auto line = std::make_unique<CKVRLine>(name, colour, width, curve, markers, smoothingMode, dashed);
    line->SetCaption(caption);
    line->SetMarkerSize(m_markerSize);
    // The position in the list matters: it sets the drawing order and decides which line is a
    // band's partner.
    m_lines.push_back(std::move(line));
    return TRUE;
}

BOOL CKVRChartLines::RemoveLine(const QString& name) {
    if (name.isEmpty())
        return FALSE;
    // Declared outside the locked block so that the line outlives its removal from the list. Its
    // toggle window is destroyed and the line freed without holding up a thread that waits for the
    // lock.
    std::unique_ptr<CKVRLine> removed;
    {
        Guard guard(m_lock);
        const auto it = std::find_if(m_lines.begin(), m_lines.end(),
                                     [&](const auto& line) { return line->HasName(name); });
        if (it == m_lines.end())
            return FALSE;
        removed = std::move(*it);
        m_lines.erase(it);
        unionPlot();
    }
    if (removed->Toggle().GetSafeHwnd())
        removed->Toggle().DestroyWindow();
    Render();
    return TRUE;
}

void CKVRChartLines::destroyLines() {
    std::vector<std::unique_ptr<CKVRLine>> removed;
    {
        Guard guard(m_lock);
        // The swap empties the list in one step, so a paint that gets the lock next finds no lines
        // rather than half-destroyed ones.
        removed.swap(m_lines);
    }
    for (auto& line : removed)
        if (line->Toggle().GetSafeHwnd())
            line->Toggle().DestroyWindow();
}

void CKVRChartLines::RemoveAllLines(BOOL render) {
    destroyLines();
    if (render)
        Render();
}

BOOL CKVRChartLines::SetLineLook(const QString& name, Color colour, float width, BOOL curve, BOOL markers) {
    Guard guard(m_lock);
    CKVRLine* line = name.isEmpty() ? nullptr : FindLine(name);
    if (!line)
        return FALSE;
    // Smoothing is set to antialiasing here, whatever mode AddLine was given. Nothing is redrawn
    // until the next render.
    line->SetLook(colour, width, curve, markers, SmoothingModeAntiAlias, FALSE);
    return TRUE;
}

void CKVRChartLines::ClearValues(BOOL render) {
    {
        Guard guard(m_lock);
        for (auto& line : m_lines)
            line->Clear();
    }
    if (render)
        Render();
}

BOOL CKVRChartLines::AddValue(const QString& name, DWORD value, const QString& label, BOOL render,
                              int slotCount) {
    {
        Guard guard(m_lock);
        CKVRLine* line = name.isEmpty() ? nullptr : FindLine(name);
        if (!line)
            return FALSE;
        line->AddValue(value, label, slotCount);
        // Without render the plot is not marked either, so a caller adding many values must finish
        // with Refresh, as setIndexSeries does.
        if (render)
            unionPlot();
    }
    if (render)
        Render();
    return TRUE;
}

BOOL CKVRChartLines::RemoveLastValue(const QString& name) {
    {
        Guard guard(m_lock);
        CKVRLine* line = name.isEmpty() ? nullptr : FindLine(name);
        if (!line)
            return FALSE;
        line->RemoveLast();
        unionPlot();
    }
    Render();
    return TRUE;
}

BOOL CKVRChartLines::SetLineValues(const QString& name, const float* values, int count, int slotCount) {
    bool matched = false;
    {
        Guard guard(m_lock);
        for (CKVRLine* line : linesNamed(name)) {
            matched = true;
            line->Clear();
            // A null array or a count of zero still clears the matching lines and counts as
            // success. 56.789 is stored as 5678. The step through long long keeps negative input
            // defined, since converting a negative float straight to an unsigned type is not.
            for (int i = 0; values && i < count; ++i)
                line->AddValue(static_cast<DWORD>(static_cast<long long>(values[i] * 100.0f)), QString(),
                               slotCount);
        }
    }
    if (!matched)
        return FALSE;
    Zoom();
    return TRUE;
}

void CKVRChartLines::SetLineScale(int scale, const QString& name) {
    Guard guard(m_lock);
    if (name.isEmpty()) {
        for (auto& line : m_lines)
            line->SetScale(scale);
    } else if (CKVRLine* line = FindLine(name)) {
        line->SetScale(scale);
    }
}

void CKVRChartLines::SetLineHidden(const QString& name, BOOL hidden) {
    {
        Guard guard(m_lock);
        CKVRLine* line = name.isEmpty() ? nullptr : FindLine(name);
        if (!line)
            return;
        line->SetHidden(hidden);
        unionPlot();
    }
    Render();
}

void CKVRChartLines::SetLineStyleFlag(const QString& name, BOOL nearPoint) {
    Guard guard(m_lock);
    if (CKVRLine* line = name.isEmpty() ? nullptr : FindLine(name))
        line->SetLabelNearPoint(nearPoint);
}

void CKVRChartLines::SetLineOption(const QString& name, int band) {
    Guard guard(m_lock);
    for (CKVRLine* line : linesNamed(name))
        line->SetBand(band);
}

void CKVRChartLines::SetLineHighlight(const QString& name, int index) {
    {
        Guard guard(m_lock);
        const std::vector<CKVRLine*> lines = linesNamed(name);
        if (lines.empty())
            return;
        for (CKVRLine* line : lines)
            line->SetHighlight(index);
        unionPlot();
    }
    Render();
}

void CKVRChartLines::MarkLastValue(const QString& name) {
    Guard guard(m_lock);
    for (CKVRLine* line : linesNamed(name))
        line->MarkLast();
}

void CKVRChartLines::ClearMarks() {
    Guard guard(m_lock);
    for (auto& line : m_lines)
        line->ClearMarks();
}

BOOL CKVRChartLines::LinkLines(const QString& follower, const QString& owner) {
    Guard guard(m_lock);
    const std::vector<CKVRLine*> followers = linesNamed(follower);
    const std::vector<CKVRLine*> owners = linesNamed(owner);
    if (followers.empty() || owners.empty())
        return FALSE;
    // The id is copied once, at this moment, so the owner must already have its toggle id when the
    // lines are linked. Where several lines match a name, the last one is used.
    followers.back()->SetToggleId(owners.back()->ToggleId());
    followers.back()->SetLinkRole(CKVRLine::kLinkFollower);
    owners.back()->SetLinkRole(CKVRLine::kLinkOwner);
    return TRUE;
}

void CKVRChartLines::SetMarkerSize(int size) {
    Guard guard(m_lock);
    // Kept for lines added later as well; the week axis also uses it as its inset from the plot's
    // sides.
    m_markerSize = size;
    for (auto& line : m_lines)
        line->SetMarkerSize(size);
}

void CKVRChartLines::SetIndexSeries(const WORD* rr, UINT count) {
    // A null or too short series leaves the chart as it was, old values included.
    if (rr && count > kIndexSeriesMinimum)
        setIndexSeries(std::vector<int>(rr, rr + count));
}

void CKVRChartLines::SetIndexSeries2(const DWORD* rr, UINT count) {
    if (rr && count > kIndexSeriesMinimum)
        setIndexSeries(std::vector<int>(rr, rr + count));
}

void CKVRChartLines::setIndexSeries(const std::vector<int>& rr) {
    const int count = static_cast<int>(rr.size());
    {
        Guard guard(m_lock);
        // Every line is cleared and restyled, not just the five that receive scores.
        for (auto& line : m_lines) {
            line->Clear();
            line->SetMarkerSize(0);
            line->SetMarkers(0);
            line->SetCurve(1);
        }
    }
    // 70 values give 70 - 69 = 1, so one window starts at 0. The scores are computed outside the
    // lock, which AddValue takes briefly for each value.
    for (int start = 0; start < count - kIndexSeriesMinimum; start += kWindowStep) {
        KVR_WINDOW scores;
        ComputeWindowScores(rr.data() + start, kWindowLength, scores);
        const double values[5] = {scores.amplitudeScore, scores.spreadScore, scores.areaScore,
                                  scores.envelopeScore, scores.totalScore};
        for (int k = 0; k < 5; ++k)
            AddValue(QString::fromLatin1(kIndexLineNames[k]), static_cast<DWORD>(values[k] * 100), QString(),
                     FALSE, -1);
    }
    // The axis counts the values of the input series, not the windows computed from it.
    SetXCount(static_cast<UINT>(count));
    SetXLabels(50.0f, 1.0f);
    SetXCaption(QStringLiteral("%.0f"), false);
    Refresh();
}

void CKVRChartLines::SetAxisText(const QString& text, int index) {
    if (index >= 0 && index < 12)
        m_axisTexts[index] = text;
}

void CKVRChartLines::SetDayNames(const QString& d1, const QString& d2, const QString& d3, const QString& d4,
                                 const QString& d5, const QString& d6, const QString& d7) {
    // Names are appended, and the week axis reads the first seven. Call ClearDayNames before
    // setting a new set, or the old names stay in use.
    for (const QString* name : {&d1, &d2, &d3, &d4, &d5, &d6, &d7})
        m_dayNames.push_back(*name);
}

void CKVRChartLines::SetCaptionFont(const Font* font) {
    Guard guard(m_lock);
    // The chart keeps its own clone, so the caller's font may go afterwards. Null brings back the
    // badge's built-in font.
    m_captionFont.reset(font ? font->Clone() : nullptr);
}

void CKVRChartLines::SetScoreBadge(double score, double position, const QString& high, const QString& middle,
                                   const QString& low) {
    {
        Guard guard(m_lock);
        m_badgeScore = score;
        m_badgePosition = position;
        m_badgeCaptions[0] = high;
        m_badgeCaptions[1] = middle;
        m_badgeCaptions[2] = low;
        CRect canvas;
        GetCanvasRect(&canvas);
        // Marks the whole canvas rather than just the plot, which also makes the frame draw its
        // hour labels again.
        SetDirtyRect(canvas);
    }
    Render();
}

void CKVRChartLines::Refresh() {
    {
        Guard guard(m_lock);
        unionPlot();
    }
    Render();
}
