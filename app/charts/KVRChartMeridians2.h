// CKVRChartMeridians2: the twelve meridians of one examination. Each of the
// twelve clock slots (slot s covers the two hours from 23:00 + 2·s) holds one
// meridian's index and its two parts, derived from the record's clean RR
// intervals. The chart shows them as a meridian clock, or as twelve
// information cards on demand and whenever there are no values. An info
// button opens the meridian help document.
#pragma once

#include "KVRSDK/HelpLink.h"
#include "app/charts/KVRVariantChart.h"
#include "app/charts/MeridianClock.h"
#include "app/charts/MeridianIcon.h"

#include <array>
#include <memory>
#include <vector>

class CKVRToggle;

using MeridianTexts = std::array<QString, 12>;
using MeridianValues = std::array<float, 12>;

// The colours of the card view.
struct MeridianCardLook {
    Gdiplus::Color fill;
    Gdiplus::Color outline;
    MeridianIconLook icon;
    Gdiplus::Color name;
    Gdiplus::Color text;
};

class CKVRChartMeridians2 : public CKVRVariantChart {
public:
    static constexpr int kSlots = 12;
    static constexpr UINT kInfoToggleId = 692;

    CKVRChartMeridians2();
    ~CKVRChartMeridians2() override;

    // The colour of the card texts. Stored only.
    void SetColor(Gdiplus::Color colour) { m_textColour = colour; }
    // Texts in slot order. Stored only.
    void SetInfoTexts(const MeridianTexts& texts) { m_infoTexts = texts; }
    void SetNames(const MeridianTexts& names) { m_names = names; }
    void SetTimeTexts(const MeridianTexts& texts) { m_timeTexts = texts; }
    // Where the info button opens its document (the platform's by default).
    void SetHelpLauncher(HelpLauncher launcher) { m_helpLauncher = std::move(launcher); }

    // Loads the values of the record's clean RR intervals (none for an empty
    // path or unreadable intervals), selects the clock view and renders.
    void SetRecord(const QString& recordPath, float minuteOfDay) override;

    const MeridianValues& index() const { return m_index; }
    const MeridianValues& partA() const { return m_partA; }
    const MeridianValues& partB() const { return m_partB; }
    float recordMinute() const { return m_recordMinute; }
    // The card view: selected by the data word, and forced while there are no values.
    bool showsCards() const { return m_data != 0 || m_index[0] < 0.0f; }

    // Fills the three arrays, in slot order, from the intervals; leaves them
    // alone for an absent series. Each value is clamped to 1..100.
    static void ComputeValues(const std::vector<int>* rr, MeridianValues& index, MeridianValues& partA,
                              MeridianValues& partB);
    // A value above `high` becomes `high`, then one below `low` becomes `low`.
    static void ClampValue(float* value, float high, float low);
    // The slot that holds an analysis level, and the slot of a minute of the day.
    static int SlotOfLevel(int level);
    static int RecordSlot(float minuteOfDay);

    // Card n (0..11) of the card view: column n / 6, row n mod 6.
    static Gdiplus::RectF CardRect(const CRect& plot, int n);
    // The card colours of the current frame style.
    MeridianCardLook CardLook() const;
    // The clock colours of the current frame style.
    MeridianClockLook ClockLook() const;

    // The report painter: the clock and the bar panel of the intervals in
    // the area (millimetres of the target's page); nothing without intervals.
    static void DrawReport(Gdiplus::Graphics* target, Gdiplus::RectF area, const std::vector<int>* rr,
                           float minuteOfDay, const MeridianTexts& names);
    // The report's area: no wider than its height / 1.6, centred in the old width.
    static Gdiplus::RectF ReportArea(Gdiplus::RectF area);

    void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty) override;
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;
    void Render() override;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void DrawPlotBackground(Gdiplus::Graphics* g, const CRect& plot) override;

private:
    void clearValues();
    void openHelpDocument();
    void paintCards(Gdiplus::Graphics* g, const CRect& plot);

    std::unique_ptr<CKVRToggle> m_infoToggle;
    MeridianTexts m_names;
    MeridianTexts m_infoTexts;
    MeridianTexts m_timeTexts;
    Gdiplus::Color m_textColour{64, 64, 64};
    MeridianValues m_index{};
    MeridianValues m_partA{};
    MeridianValues m_partB{};
    float m_recordMinute = 0.0f;
    HelpLauncher m_helpLauncher = PlatformHelpLauncher();
};
