// CKVRChartTable: the index table. Its content is one flat sequence of cells
// (a row is a row-header cell followed by its cells, see KVRChartTableCell.h)
// built row by row through a pending row; value cells take their value and
// their colour from a norm range kept in the table's range list. The screen
// painter draws cells with fills, borders, texts, pictures, scale markers,
// rings and tooltips; PaintTable draws the same rows plainly for paper. The
// Info, Export and Print buttons in the top margin only tell the parent
// which button of which table was pressed.
#pragma once

#include "app/charts/KVRChartTableCell.h"
#include "app/charts/KVRVariantChart.h"

#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

class CKVRToggle;

class CKVRChartTable : public CKVRVariantChart {
public:
    static constexpr UINT kInfoButtonId = 776;
    static constexpr UINT kExportButtonId = 777;
    static constexpr UINT kPrintButtonId = 778;
    // Messages to the parent, wParam the table's own control id.
    static constexpr UINT kInfoMessage = WM_USER + 29;
    static constexpr UINT kExportMessage = WM_USER + 30;
    static constexpr UINT kPrintMessage = WM_USER + 31;
    static constexpr UINT kInfoPicture = 276;
    static constexpr UINT kExportPicture = 793;
    static constexpr UINT kPrintPicture = 794;
    // Timer 1 lays the buttons out once the window exists.
    static constexpr UINT_PTR kLayoutTimer = 1;

    using Cell = CKVRChartTableCell;

    CKVRChartTable();
    ~CKVRChartTable() override;

    // --- building rows; nothing of it redraws ---
    void ClearRows();
    void ClearPendingCells();
    void AddCell(const Cell& cell, const QString& text, Gdiplus::Color textColor, float widthWeight,
                 float heightWeight);
    void AddCell(const Cell& cell, float widthWeight, float heightWeight);
    void AddCell(const Cell& cell, const QString& tooltipText, int tooltipId, const Gdiplus::Bitmap* image);
    void AddCell(const Cell& cell, const Gdiplus::Bitmap* image, float widthWeight, float heightWeight);
    void AddCell(const Cell& cell, const QString& text, Gdiplus::Color textColor, const QString& tooltipText,
                 int tooltipId, const Gdiplus::Bitmap* image);
    void AddCells(const Cell& cell, int count);
    // Keeps a copy of the range and appends the value cell and the range
    // cell (with the range's text) pointing to it.
    void AddRangeCells(const Cell& valueCell, const Cell& rangeCell, const CKVRChartTableRange& range);
    // Appends a row header and copies of the pending cells; the pending
    // cells stay.
    void CommitRow();
    // The same for the given cells; nothing without them.
    void AddRow(const std::vector<Cell>* cells);

    // --- filling (on the window's thread) ---
    // The values go to the value cells in order, each coloured by its range.
    void SetColumnValues(const std::vector<float>* values, BOOL render);
    // The texts (and indexes, when given) go to the percent, scale and level
    // cells in order, until the cells, the texts or the indexes run out.
    void SetColumnTexts(const QStringList* texts, const std::vector<int>* indexes, BOOL render);
    // A position outside the cell sequence is ignored. The image is taken
    // over (and freed when the position is outside).
    void SetCellImage(int position, Gdiplus::Bitmap* image);
    void SetCellIndex(int position, double value);
    void SetCellOverlays(int position, const UINT* resourceIds, int flag);

    // --- looks ---
    void SetRangeColors(Gdiplus::Color criticallyLow, Gdiplus::Color low, Gdiplus::Color normal,
                        Gdiplus::Color high, Gdiplus::Color criticallyHigh);
    void SetFontSize(float points) { m_fontSize = points; }
    void ShowButtons(BOOL print, BOOL exportButton, BOOL info);
    void SetButtonsLook(int style, Gdiplus::Color colour);

    // --- painting ---
    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    // The rows plainly, for paper: thin black lines, no fills, value texts
    // in their range colour.
    void PaintTable(Gdiplus::Graphics* g, float left, float top, float width, float height);

    // --- what the page and the tests read ---
    // A copy of the cell sequence.
    std::vector<Cell> GetCells() const;
    int GetRowCount() const;
    const TableRangeList& GetRanges() const { return m_ranges; }
    const CToolTipCtrl& GetToolTips() const { return m_tooltip; }
    CToolTipCtrl& GetToolTips() { return m_tooltip; }
    CKVRToggle* GetButton(UINT id) const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Button {
        UINT id;
        UINT picture;
        const char* tooltip;
        bool shown;
        std::unique_ptr<CKVRToggle> toggle;
    };
    Button* buttonOf(UINT id);
    const Button* buttonOf(UINT id) const;
    void createButtons();
    void appendRow(const std::vector<Cell>& cells);
    void applyValue(Cell& cell, float value) const;
    Cell* cellAt(int position);
    void updateTooltip(const Cell& cell, const Gdiplus::RectF& rect);
    void paintCell(Gdiplus::Graphics* g, const Cell& cell, const Gdiplus::RectF& rect);

    std::vector<Cell> m_cells;
    mutable std::recursive_mutex m_tableLock;
    int m_rowCount = 0;
    std::vector<Cell> m_pending;
    bool m_toolsPending = true;
    // Info, Export, Print: the order of the layout from the right.
    Button m_buttons[3];
    float m_fontSize = 9.0f;
    TableRangeList m_ranges;
    Gdiplus::Color m_rangeColors[5];
    Gdiplus::Color m_bandColors[3];
};
