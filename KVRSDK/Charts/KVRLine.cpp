// The line series' data, geometry and hit tests.
#include "KVRSDK/Charts/KVRLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Gdiplus;

// Keeps a series' values and labels as two parallel lists and maps between value indices and
// places in the plot. AddValue, RemoveLast and Clear change both lists together, because drawing
// looks up a label by its value's index. The hit tests turn a mouse x into an index and store it
// for the next drawing. Window positions come from layout, which is built anew from the current
// fields on each call.
CKVRLine::CKVRLine(const QString& name) {
    Reset();
    m_name = name;
}

CKVRLine::CKVRLine(const QString& name, Color colour, float width, BOOL curve, BOOL markers,
                   int smoothingMode, BOOL dashed) {
    // Reset has to come before SetLook, or it would put the default look back over the given one.
    Reset();
    m_name = name;
    SetLook(colour, width, curve, markers, smoothingMode, dashed);
    m_toggleId = 0;
    m_linkRole = kAlone;
    m_rangeMinimum = 0;
    m_rangeMaximum = 10000;
}

CKVRLine::~CKVRLine() = default;

void CKVRLine::SetLook(Color colour, float width, BOOL curve, BOOL markers, int smoothingMode, BOOL dashed) {
    m_colour = colour;
    m_width = width;
    m_curve = curve;
    m_markers = markers;
    m_smoothingMode = smoothingMode;
    m_dashed = dashed;
}

void CKVRLine::Reset() {
    m_colour = Color(0, 0, 0, 0);
    m_width = 1.0f;
    m_smoothingMode = 0;
    m_curve = m_markers = m_hidden = m_band = 0;
    m_scale = 100;
    m_markerSize = 5;
    // -1 equals no value index, so the drawing loops find nothing to show for it.
    m_cursorIndex = m_hoverIndex = m_highlight = -1;
    m_slotCount = -1;
    Clear();
}

void CKVRLine::AddValue(DWORD value, const QString& label, int slotCount) {
    m_values.push_back(value);
    m_labels.push_back(label);
    m_slotCount = slotCount;
}

void CKVRLine::RemoveLast() {
    if (!m_values.empty())
        m_values.pop_back();
    if (!m_labels.empty())
        m_labels.pop_back();
}

void CKVRLine::Clear() {
    m_values.clear();
    m_labels.clear();
}

void CKVRLine::SetValueRange(int minimum, int maximum) {
    // A range of 20 to 80 is stored as 2000 to 8000, the unit of the values.
    m_rangeMinimum = minimum * 100;
    m_rangeMaximum = maximum * 100;
}

void CKVRLine::SetCursorIndex(int index) {
    // The cast to int comes before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number; then only -1 is accepted.
    if (index >= -1 && index <= static_cast<int>(m_values.size()) - 1)
        m_cursorIndex = index;
}

void CKVRLine::MarkLast() {
    if (m_values.empty())
        return;
    const DWORD last = static_cast<DWORD>(m_values.size() - 1);
    if (m_marks.empty() || m_marks.back() != last)
        m_marks.push_back(last);
}

bool CKVRLine::isMarked(int index) const {
    // The binary search needs ascending marks. MarkLast appends the last index, which keeps that
    // order while the list of values grows.
    return std::binary_search(m_marks.begin(), m_marks.end(), static_cast<DWORD>(index));
}

namespace {

// The index whose position is nearest to x (whole pixels, the first on a
// tie, no farther than the plot width); -1 when none is.
int nearestIndex(int count, float left, float step, int x, int limit) {
    int best = -1;
    int bestDistance = limit;
    for (int i = 0; i < count; ++i) {
        // With left 10, step 50, three values and x 62 the distances are 52, 2 and 48, so index 1
        // wins.
        const int distance = static_cast<int>(std::fabs(left + i * step - static_cast<float>(x)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

int CKVRLine::HitTestCursor(const CRect& plot, int x) {
    const int n = static_cast<int>(m_values.size());
    if (n == 0)
        return -1;
    m_cursorIndex =
        n == 1 ? 0 : nearestIndex(n, plot.left, static_cast<float>(plot.Width()) / (n - 1), x, plot.Width());
    return m_cursorIndex;
}

int CKVRLine::HitTestHover(const CRect& plot, int x) {
    const int n = static_cast<int>(m_values.size());
    if (n == 0)
        return -1;
    // Two marker sizes are taken off the width: 210 wide with marker size 5 and five values gives
    // a step of 50.
    const float step = static_cast<float>(plot.Width() - 2 * m_markerSize) / (n - 1);
    m_hoverIndex = n == 1 ? 0 : nearestIndex(n, plot.left, step, x, plot.Width());
    return m_hoverIndex;
}

LineLayout CKVRLine::layout(const CRect& plot) const {
    return MakeLineLayout(plot, static_cast<int>(m_values.size()), m_markerSize, m_slotCount, m_rangeMinimum,
                          m_rangeMaximum, m_scale);
}

// The geometry is passed in, so DrawBand can map the partner's values with this series' scale.
std::vector<PointF> CKVRLine::points(const LineLayout& geo, const std::vector<DWORD>& values) {
    std::vector<PointF> pts;
    pts.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        pts.push_back(geo.point(static_cast<int>(i), values[i]));
    return pts;
}

PointF CKVRLine::PointAt(const CRect& plot, int i) const {
    // An index out of range gives (0, 0), which a caller cannot tell from a real point there.
    if (i < 0 || i >= static_cast<int>(m_values.size()))
        return PointF();
    return layout(plot).point(i, m_values[i]);
}
