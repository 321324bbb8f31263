// CKVRVariantChart: the shared skeleton of the index, gauge and diagram
// charts. Each of these charts takes its render pass, its frame, its timer
// handling and its data-word switch from a small set of variants; a chart
// names its four variants when it is constructed and this layer runs them, so
// no chart repeats one. "Own" means the chart overrides that operation itself
// (and may use the helpers below); the layer then does what the chart base
// does.
#pragma once

#include "app/charts/KVRQuestItemView.h"

#include "KVRSDK/Charts/KVRChart.h"

class CKVRVariantChart : public CKVRChart {
public:
    enum class RenderVariant {
        Own,
        PlotDirty,       // the whole plot is repainted every pass
        LockedPlotDirty, // the same, with the chart lock held across the pass
    };
    enum class FrameVariant {
        Own,
        Base,             // the chart base's frame only
        CreamPlot,        // the plot background by frame style, cream gradient by default
        BluePlot,         // a blue gradient, under the chart lock
        UnlockedBluePlot, // the same blue gradient without the lock
        FlatBluePlot,     // solid blue under the chart lock, whatever the frame style
    };
    enum class TimerVariant {
        Own,
        ContinuousAnimation, // timer 2 renders and re-arms itself
        SingleFrame,         // timer 2 renders once
        ClockedAnimation,    // as continuous, restarting the animation clock on timer 1
        Questionnaire,       // timer 2 repaints once, timer 3 checks the answers
    };
    enum class DataSwitch {
        Base, // the chart base's: store, mark the plot dirty, render
        Own,
        Animated,      // renders, and animates while the word is 0
        Immediate,     // stores and renders
        Deferred,      // stores and leaves the render to timer 2
        Questionnaire, // shows the answer controls only while the word is 0
    };
    struct Variants {
        RenderVariant render;
        FrameVariant frame;
        TimerVariant timer;
        DataSwitch data;
        bool operator==(const Variants&) const = default;
    };

    // Timer 1 starts the animation, timer 2 is its tick, timer 3 the
    // questionnaire's answer check. The tick asks for 1 ms; the window layer
    // runs it at its shortest interval.
    static constexpr UINT_PTR kStartTimer = 1;
    static constexpr UINT_PTR kFrameTimer = 2;
    static constexpr UINT_PTR kQuestCheckTimer = 3;
    static constexpr UINT kFrameIntervalMs = 1;

    explicit CKVRVariantChart(const Variants& variants);

    const Variants& variants() const { return m_variants; }
    // The dirty rectangle the last pass stored.
    CRect GetDirtyRect() const;
    // The tick of the last animation step.
    DWORD GetAnimationClock() const { return m_animationClock; }

    void SetData(int value) override;
    void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty) override;
    void Render() override;

protected:
    void OnTimer(UINT_PTR id) override;

    // The frame's structure that every variant shares: nothing without a
    // graphics or a dirty rectangle; the plot background (DrawPlotBackground)
    // when the dirty rectangle covers the whole plot; then the base frame.
    void DrawFrameOverPlot(Gdiplus::Graphics* g, const CRect& plot, const CRect& dirty, bool locked);
    // The plot background of the frame variant; a chart with its own frame
    // overrides it.
    virtual void DrawPlotBackground(Gdiplus::Graphics* g, const CRect& plot);
    // A render pass for a chart with its own render (RenderVariant::Own) that
    // repaints the whole plot every pass under the chart lock and keeps no
    // dirty rectangle for the next pass.
    void RenderWholePlotOnce();
    // Widens the stored dirty rectangle by the plot (under the lock).
    void MarkPlotDirty();
    // Seconds since the animation clock, taken on the wrapping tick counter.
    float SecondsSinceAnimationClock() const;
    void RestartAnimationClock();
    // Puts the animation clock `ms` into the past, so the next step covers it.
    void RewindAnimationClock(DWORD ms);

    // The questionnaire's rows, for the questionnaire variants; none by default.
    virtual int QuestItemCount() const { return 0; }
    virtual const KVRQuestItemView* QuestItemAt(int /*index*/) const { return nullptr; }

    DWORD m_animationClock = 0;

private:
    void plotDirtyRender(bool locked);
    void animatedDataSwitch(int value);
    void deferredDataSwitch(int value);
    void questionnaireDataSwitch(int value);
    void animationTimer(UINT_PTR id, bool rearm, bool clocked);
    void questionnaireTimer(UINT_PTR id);
    void repaintPlotOnce();
    void checkAnswers();

    const Variants m_variants;
};
