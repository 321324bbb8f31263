/*
 * Builds the index table's rows, fills them with values and texts, and runs the three buttons in
 * its top margin. Cells collect in a pending row, and committing copies them behind a row header
 * into the flat sequence that the painter walks. The fill calls then go through that sequence in
 * order, so the order in which cells were added decides which value or text each one gets. Ranges
 * must be attached while the row is built, because filling reads the format and the colour slot
 * through them. The sequence and the row count are guarded by the table lock; the pending row and
 * the ranges are not.
 */
#include "app/charts/KVRChartTable.h"

#include "app/charts/TableNormRange.h"
#include "app/charts/TopMarginButtons.h"

#include "KVRSDK/Controls/KVRToggle.h"
#include "platform/win/TimerService.h"

#include <cmath>
#include <numeric>

using namespace Gdiplus;

namespace {

const Color kOpaqueBlack(255, 0, 0, 0);
const Color kOpaqueWhite(255, 255, 255, 255);
const Color kButtonColour(255, 253, 240);

// Decides which cells use up a text in SetColumnTexts. Adding a kind here shifts the later texts
// along by one for each such cell.
bool takesText(int kind) {
    return kind == CELL_PERCENT || kind == CELL_SCALE || kind == CELL_LEVEL;
}

// Decides which cells use up a value in SetColumnValues; row headers and range cells are passed
// over.
bool takesValue(int kind) {
    return kind == CELL_VALUE_GRADIENT || kind == CELL_VALUE;
}

} // namespace

// The buttons start hidden and without a toggle until OnCreate. Their order matters, as OnSize
// addresses them by position. The range colours are opaque black until SetRangeColors is called.
CKVRChartTable::CKVRChartTable()
    : CKVRVariantChart(
          {RenderVariant::PlotDirty, FrameVariant::CreamPlot, TimerVariant::Own, DataSwitch::Base}),
      m_buttons{{kInfoButtonId, kInfoPicture, "Info", false, nullptr},
                {kExportButtonId, kExportPicture, "Export", false, nullptr},
                {kPrintButtonId, kPrintPicture, "Print", false, nullptr}},
      m_rangeColors{kOpaqueBlack, kOpaqueBlack, kOpaqueBlack, kOpaqueBlack, kOpaqueBlack},
      m_bandColors{Color(64, 255, 0, 0), Color(64, 255, 200, 0), Color(64, 0, 255, 0)} {}

CKVRChartTable::~CKVRChartTable() {
    // The buttons go while this class's destroy handler still runs.
    if (GetSafeHwnd())
        DestroyWindow();
}

// --- building rows ---

void CKVRChartTable::ClearRows() {
    // The pending cells and the ranges stay, so range handles held by pending cells or by copies
    // from GetCells remain valid.
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    m_cells.clear();
    m_rowCount = 0;
}

// Needed between rows that differ, since CommitRow leaves the pending cells in place for the next
// commit.
void CKVRChartTable::ClearPendingCells() {
    m_pending.clear();
}

void CKVRChartTable::AddCell(const Cell& cell, const QString& text, Color textColor, float widthWeight,
                             float heightWeight) {
    // The caller's cell serves as a template: it is copied and only the copy is changed, so one
    // template can start many cells. Fields without a parameter keep the template's setting.
    Cell added = cell;
    added.text = text;
    added.textColor = textColor;
    added.widthWeight = widthWeight;
    added.heightWeight = heightWeight;
    m_pending.push_back(std::move(added));
}

void CKVRChartTable::AddCell(const Cell& cell, float widthWeight, float heightWeight) {
    Cell added = cell;
    added.widthWeight = widthWeight;
    added.heightWeight = heightWeight;
    m_pending.push_back(std::move(added));
}

void CKVRChartTable::AddCell(const Cell& cell, const QString& tooltipText, int tooltipId,
                             const Bitmap* image) {
    Cell added = cell;
    added.tooltipText = tooltipText;
    added.tooltipId = tooltipId;
    // The cell gets its own clone and the caller keeps its bitmap; null also removes a picture
    // that came with the template.
    added.image.assignCopy(image);
    m_pending.push_back(std::move(added));
}

void CKVRChartTable::AddCell(const Cell& cell, const Bitmap* image, float widthWeight, float heightWeight) {
    Cell added = cell;
    added.image.assignCopy(image);
    added.widthWeight = widthWeight;
    added.heightWeight = heightWeight;
    m_pending.push_back(std::move(added));
}

void CKVRChartTable::AddCell(const Cell& cell, const QString& text, Color textColor,
                             const QString& tooltipText, int tooltipId, const Bitmap* image) {
    Cell added = cell;
    added.text = text;
    added.textColor = textColor;
    added.tooltipText = tooltipText;
    added.tooltipId = tooltipId;
    added.image.assignCopy(image);
    m_pending.push_back(std::move(added));
}

// Sets both weights to 1 whatever the template holds; a count of zero or less adds nothing.
void CKVRChartTable::AddCells(const Cell& cell, int count) {
    for (int i = 0; i < count; ++i)
        AddCell(cell, 1.0f, 1.0f);
}

void CKVRChartTable::AddRangeCells(const Cell& valueCell, const Cell& rangeCell,
                                   const CKVRChartTableRange& range) {
    // Inserting at the end returns the new element's position, which both cells then share as
    // their handle.
    const TableRangeHandle handle = m_ranges.insert(m_ranges.end(), range);
    Cell value = valueCell;
    value.range = handle;
    Cell text = rangeCell;
    text.range = handle;
    // The text is made once, here, from the range as passed in.
    text.text = table_range::RangeText(range);
    m_pending.push_back(std::move(value));
    m_pending.push_back(std::move(text));
}

void CKVRChartTable::appendRow(const std::vector<Cell>& cells) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    Cell header;
    header.kind = CELL_ROW;
    // The header must state exactly how many cells follow it. Three cells with width weights 2, 1
    // and 1 give a count of 3 and a width sum of 4; an empty row still adds a header and counts as
    // a row.
    header.index = static_cast<int>(cells.size());
    header.widthWeight = std::accumulate(cells.begin(), cells.end(), 0.0f,
                                         [](float sum, const Cell& c) { return sum + c.widthWeight; });
    m_cells.push_back(std::move(header));
    m_cells.insert(m_cells.end(), cells.begin(), cells.end());
    ++m_rowCount;
}

void CKVRChartTable::CommitRow() {
    appendRow(m_pending);
}

void CKVRChartTable::AddRow(const std::vector<Cell>* cells) {
    if (cells)
        appendRow(*cells);
}

// --- filling ---

void CKVRChartTable::applyValue(Cell& cell, float value) const {
    // Comparing floats for equality works here because the marker is a power of two and is held
    // exactly.
    if (value == TABLE_UNSET_VALUE) {
        cell.text = QStringLiteral("-");
        cell.background = kOpaqueWhite;
        return;
    }
    // A cell without a range stays unchanged, yet its value has been used up by the caller's loop.
    if (!cell.range)
        return;
    const CKVRChartTableRange& range = **cell.range;
    cell.text = table_range::FormatValue(range, value);
    if (table_range::hasNoLimits(range)) {
        cell.background = kOpaqueWhite;
        return;
    }
    // When no slot is found, the cell keeps the background it had before, although its text is
    // already new.
    if (const auto slot = table_range::SlotOf(range, value))
        cell.background = m_rangeColors[*slot];
}

void CKVRChartTable::SetColumnValues(const std::vector<float>* values, BOOL render) {
    if (!values)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_tableLock);
        std::size_t next = 0;
        for (Cell& cell : m_cells) {
            if (next >= values->size())
                break;
            // The position advances only at value cells. With the kinds row, text, value, range,
            // value and the values 4 and 7, the third cell gets 4 and the fifth gets 7; value
            // cells beyond the list keep their content.
            if (takesValue(cell.kind))
                applyValue(cell, (*values)[next++]);
        }
    }
    // The block above has ended, so this method no longer holds the table lock while rendering.
    if (render)
        Render();
}

void CKVRChartTable::SetColumnTexts(const QStringList* texts, const std::vector<int>* indexes, BOOL render) {
    if (!texts)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_tableLock);
        qsizetype next = 0;
        for (Cell& cell : m_cells) {
            // The shorter list sets the end: five texts with three indexes fill three cells.
            if (next >= texts->size() || (indexes && static_cast<std::size_t>(next) >= indexes->size()))
                break;
            if (!takesText(cell.kind))
                continue;
            cell.text = (*texts)[next];
            // The painter picks the fill and the scale marker from the index, not from the text,
            // so without indexes a cell keeps its old look under the new text.
            if (indexes)
                cell.index = (*indexes)[static_cast<std::size_t>(next)];
            ++next;
        }
    }
    if (render)
        Render();
}

// Positions count the row headers too: with rows of three cells, the second row's header is at 4
// and its first cell at 5. The pointer is good only until the sequence changes, so callers hold
// the table lock.
CKVRChartTable::Cell* CKVRChartTable::cellAt(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= m_cells.size())
        return nullptr;
    return &m_cells[static_cast<std::size_t>(position)];
}

void CKVRChartTable::SetCellImage(int position, Bitmap* image) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    // Ownership is taken before the lookup, so the bitmap is freed even when no cell takes it. A
    // null image clears the cell's picture.
    OwnedCellImage adopted(image);
    if (Cell* cell = cellAt(position))
        cell->image = std::move(adopted);
}

void CKVRChartTable::SetCellIndex(int position, double value) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    // The fraction is cut off, not rounded: 59.9 becomes 59 and stays in the middle band of a
    // percent cell.
    if (Cell* cell = cellAt(position))
        cell->index = static_cast<int>(value);
}

void CKVRChartTable::SetCellOverlays(int position, const UINT* resourceIds, int flag) {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    if (Cell* cell = cellAt(position)) {
        // The pointer itself is stored, so the array has to outlive the painting of this cell and
        // of its copies.
        cell->overlays = resourceIds;
        cell->overlayFlag = flag;
    }
}

std::vector<CKVRChartTable::Cell> CKVRChartTable::GetCells() const {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    // Copying clones the pictures, but the range handles still point into this table's list, so
    // the copies must not use them after the table is gone.
    return m_cells;
}

int CKVRChartTable::GetRowCount() const {
    std::lock_guard<std::recursive_mutex> guard(m_tableLock);
    return m_rowCount;
}

// --- looks ---

void CKVRChartTable::SetRangeColors(Color criticallyLow, Color low, Color normal, Color high,
                                    Color criticallyHigh) {
    // Filling copies a colour into the cell, so new colours show only after the next
    // SetColumnValues.
    m_rangeColors[table_range::CriticallyLow] = criticallyLow;
    m_rangeColors[table_range::Low] = low;
    m_rangeColors[table_range::Normal] = normal;
    m_rangeColors[table_range::High] = high;
    m_rangeColors[table_range::CriticallyHigh] = criticallyHigh;
}

void CKVRChartTable::ShowButtons(BOOL print, BOOL exportButton, BOOL info) {
    buttonOf(kPrintButtonId)->shown = print != FALSE;
    buttonOf(kExportButtonId)->shown = exportButton != FALSE;
    buttonOf(kInfoButtonId)->shown = info != FALSE;
    // The flags are kept even when there are no button windows yet; createButtons reads them
    // later.
    for (Button& button : m_buttons)
        if (button.toggle && button.toggle->GetSafeHwnd())
            button.toggle->ShowWindow(button.shown ? SW_SHOW : SW_HIDE);
}

void CKVRChartTable::SetButtonsLook(int style, Color colour) {
    for (Button& button : m_buttons) {
        // Toggles exist only after OnCreate, so an earlier call has no effect.
        if (!button.toggle)
            continue;
        CKVRToggle& t = *button.toggle;
        t.SetColor(colour, FALSE);
        t.SetHoverGradient(colour, colour, colour, colour, FALSE);
        t.SetPressedGradient(colour, colour, colour, colour, FALSE);
        t.SetHoverBorder(colour, colour, FALSE);
        t.SetStyle(style, FALSE);
    }
}

CKVRChartTable::Button* CKVRChartTable::buttonOf(UINT id) {
    for (Button& button : m_buttons)
        if (button.id == id)
            return &button;
    return nullptr;
}

const CKVRChartTable::Button* CKVRChartTable::buttonOf(UINT id) const {
    // Casting away const only reuses the search above, which changes nothing.
    return const_cast<CKVRChartTable*>(this)->buttonOf(id);
}

CKVRToggle* CKVRChartTable::GetButton(UINT id) const {
    const Button* button = buttonOf(id);
    // Null for an unknown id and before the buttons are created.
    return button ? button->toggle.get() : nullptr;
}

// --- window ---

int CKVRChartTable::OnCreate(LPCREATESTRUCT createStruct) {
    if (CKVRVariantChart::OnCreate(createStruct) == -1)
        return -1;
    createButtons();
    // The timer message arrives after creation has returned, when the client size can be read for
    // the first layout.
    SetTimer(kLayoutTimer, 1, nullptr);
    return 0;
}

void CKVRChartTable::createButtons() {
    for (Button& button : m_buttons) {
        button.toggle = std::make_unique<CKVRToggle>();
        // The style lacks WS_VISIBLE, so a button stays hidden unless its flag is set. If creation
        // fails, the toggle object remains without a window, which is why other methods check the
        // handle.
        if (!button.toggle->Create(QString(), QStringLiteral("KVRToggle"), WS_CHILD, CRect(), this,
                                   button.id))
            continue;
        button.toggle->SetImages(button.picture, button.picture, FALSE);
        button.toggle->SetColor(kButtonColour, FALSE);
        m_tooltip.AddTool(button.toggle.get(), QString::fromLatin1(button.tooltip));
        if (button.shown)
            button.toggle->ShowWindow(SW_SHOW);
    }
}

void CKVRChartTable::OnDestroy() {
    CKVRVariantChart::OnDestroy();
    // Only the windows go here; the toggle objects live on until the table itself is destroyed.
    for (Button& button : m_buttons)
        if (button.toggle && button.toggle->GetSafeHwnd())
            button.toggle->DestroyWindow();
}

void CKVRChartTable::OnTimer(UINT_PTR id) {
    if (id != kLayoutTimer) {
        CKVRVariantChart::OnTimer(id);
        return;
    }
    // Windows timers repeat, so it is stopped at its first tick.
    KillTimer(kLayoutTimer);
    CRect client;
    GetClientRect(&client);
    // Sending the current size through WM_SIZE runs the same path as a real resize, buttons and
    // base class included.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CKVRChartTable::OnSize(UINT type, int cx, int cy) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const bool modeToggle = m_modeToggle && m_modeToggle->GetSafeHwnd();
        // The positions 0 to 2 rely on the constructor's order of Info, Export, Print.
        LayoutTopMarginButtons(cx, m_marginTop, m_marginRight, modeToggle,
                               {{m_buttons[0].toggle.get(), m_buttons[0].shown},
                                {m_buttons[1].toggle.get(), m_buttons[1].shown},
                                {m_buttons[2].toggle.get(), m_buttons[2].shown}});
    }
    CKVRVariantChart::OnSize(type, cx, cy);
}

BOOL CKVRChartTable::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == NM_CLICK) {
        UINT message = 0;
        switch (header->idFrom) {
        case kInfoButtonId:
            message = kInfoMessage;
            break;
        case kExportButtonId:
            message = kExportMessage;
            break;
        case kPrintButtonId:
            message = kPrintMessage;
            break;
        default:
            break;
        }
        // Zero means that the click came from some other control, which is left to the base class.
        // A click on one of the three buttons counts as handled even without a parent.
        if (message != 0) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), 0);
            if (result)
                *result = 0;
            return TRUE;
        }
    }
    return CKVRVariantChart::OnNotify(wParam, lParam, result);
}
