// CKVRChart: the base of every chart window. A chart keeps its picture in an
// off-screen canvas that one render pass fills (frame first, then the data
// of the derived chart's content painter) and copies the canvas to the
// window when it paints. Everything a render pass reads is guarded by one
// recursive lock, so a chart can be fed and rendered from a worker thread
// while the user-interface thread paints it. When a visible range is
// narrower than the data the canvas is wider (or taller) than the window and
// a left-button drag pans across it. The class also carries the painters
// that charts and printed reports share (rings, markers, label boxes).
#pragma once

#include "platform/gfx/Gdiplus.h"
#include "platform/win/ToolTipCtrl.h"
#include "platform/win/Wnd.h"

#include <QString>
#include <memory>
#include <mutex>

class CKVRToggle;

// Child ids of the chart's two toggles.
constexpr UINT ID_KVRCHART_MODE_TOGGLE = 65500;
constexpr UINT ID_KVRCHART_AUX_TOGGLE = 65501;

class CKVRChart : public CWnd {
public:
    CKVRChart();
    ~CKVRChart() override;

    // --- the chart's own virtual operations ---
    // Stores the data word, marks the plot dirty and renders.
    virtual void SetData(int value);
    // Stores the visible ranges; a count that is still 0 is taken from them.
    virtual void SetRange(float xFrom, float xTo, float yFrom, float yTo);
    virtual void SetXCount(UINT n);
    virtual void SetYCount(UINT n);
    // Charts that show an examination load it here; the base does nothing.
    virtual void SetRecord(const QString& recordPath, float minuteOfDay);
    // Paints the data inside `plot` and reports the region it changed in
    // `dirty`. The base fills the plot white.
    virtual void DrawContent(Gdiplus::Graphics* g, CRect plot, CRect* dirty);
    // Paints grid, margins, title, footer and axis labels; `dirty` decides
    // how much (the whole canvas: everything; the plot: the grid only).
    virtual void DrawFrame(Gdiplus::Graphics* g, CRect plot, CRect dirty);
    // Rebuilds the canvas for a client size and renders it whole.
    virtual void Resize(int cx, int cy);
    // One render pass; callable from any thread.
    virtual void Render();

    // --- ranges and counts ---
    void GetXRange(float* from, float* to) const;
    void GetYRange(float* from, float* to) const;
    void SetXLabelOffset(float offset) { m_xLabelOffset = offset; }
    void SetYLabelOffset(float offset) { m_yLabelOffset = offset; }

    // --- looks (setters without the lock may be called before Create) ---
    void SetTitle(const QString& text, Gdiplus::Color colour, float width, const Gdiplus::Font* font);
    void SetFooter(const QString& text, Gdiplus::Color colour, float width, const Gdiplus::Font* font);
    void SetGridColors(Gdiplus::Color major, Gdiplus::Color minor);
    void SetAccentColor(Gdiplus::Color colour) { m_accentColor = colour; }
    void SetSecondColor(Gdiplus::Color colour) { m_secondColor = colour; }
    void SetAxisColor(Gdiplus::Color colour) { m_axisColor = colour; }
    void SetTitleShadow(int dx, int dy, Gdiplus::Color colour);
    void SetTitleColor(Gdiplus::Color colour);
    void SetLabelFont(const QString& face, float size, int style);
    void SetTitleColorOverride(const Gdiplus::Color* colour);
    void SetFooterColorOverride(const Gdiplus::Color* colour);
    // Note the order: size first.
    void SetTitleFont(float size, const QString& face, int style);
    void SetCaption(const QString& text, BOOL inCanvas);
    void SetFooterText(const QString& text);
    void SetMargins(int left, int top, int right, int bottom);
    void GetMargins(int* left, int* top, int* right, int* bottom) const;
    void SetGridSteps(UINT xMajor, UINT xMinor, UINT yMajor, UINT yMinor);
    void SetXLabels(float step, float scale);
    void SetYLabels(float step, float scale);
    void SetXCaption(const QString& format, bool timeLabels);
    void SetYCaption(const QString& format);
    void SetFrameStyle(int style) { m_frameStyle = style; }
    void SetFocusFrame(BOOL on) { m_focusFrame = on; }
    void SetFocusFrameColor(Gdiplus::Color colour) { m_focusColor = colour; }
    void ResetFpsCounter(bool show);

    // --- canvas ---
    void SetDirtyRect(const CRect& rect);
    // (0, 0, canvas width, canvas height); empty without a canvas.
    void GetCanvasRect(CRect* rect) const;
    // The canvas rectangle less the four margins; empty without a canvas.
    void GetPlotRect(CRect* rect) const;
    // The canvas; the caller uses it under its own discipline.
    Gdiplus::Bitmap* GetCanvas() const;

    // --- ring overlay over the plot (shown while the data word is 0) ---
    void SetRingOverlay(float dx, float dy, float heightFraction, const QString& label, int sign);
    void SetRingColors(Gdiplus::Color ring, Gdiplus::Color arc, Gdiplus::Color text, Gdiplus::Color caption,
                       const QString& valueText, float percent);

    // --- toggles ---
    void CreateModeToggle(int kind, UINT imageId, UINT checkedImageId, UINT extraImageId);
    void CreateAuxToggle(UINT imageId, const QString& tooltip);

    // The smaller of main-window width / 1024 and height / 768 (outer
    // rectangle); 1.0 while there is no main window.
    static double GetUIScale();

    // --- shared painters (Graphics units of the target: pixels on screen,
    // millimetres on report pages) ---
    static void DrawLabelValue(Gdiplus::Graphics* g, Gdiplus::RectF box, UINT labelTextId,
                               const QString& value, bool inlineLayout);
    static void DrawLabelText(Gdiplus::Graphics* g, Gdiplus::RectF box, const QString& label,
                              const QString& value, bool inlineLayout);
    static void LayoutLabelRow(float x, float y, float width, float height, int rows, float rowHeight,
                               Gdiplus::RectF* lower, Gdiplus::RectF* upper, bool square);
    static void DrawSignedRing(Gdiplus::Graphics* g, float x, float y, float size, Gdiplus::Color ringColor,
                               Gdiplus::Color arcColor, Gdiplus::Color textColor, const QString& valueText,
                               float percent, int sign);
    void DrawValueMarker(Gdiplus::Graphics* g, float x, float y, float size, Gdiplus::Color fillColor,
                         Gdiplus::Color ringColor, Gdiplus::Color textColor, const QString& valueText,
                         float percent, int sign) const;
    static void DrawArcBadge(Gdiplus::Graphics* g, float x, float y, float size, Gdiplus::Color color,
                             const QString& text, float percent);
    static void DrawArcBadgeHalo(Gdiplus::Graphics* g, float x, float y, float size, Gdiplus::Color color,
                                 const QString& text, float percent);
    void DrawRingOverlay(Gdiplus::Graphics* g, Gdiplus::RectF r);
    void DrawRingOverlayFlat(Gdiplus::Graphics* g, Gdiplus::RectF r);
    static void DrawSplitPanel(Gdiplus::Graphics* g, float x, float y, float w, float h, float valuePercent,
                               float lowerPercent, float upperPercent, const QString& leftText,
                               const QString& rightText, const QString& topText, Gdiplus::Color markerColor,
                               const Gdiplus::Font* font, bool reversed);
    static void DrawSplitPanelEx(Gdiplus::Graphics* g, float x, float y, float w, float h, float valuePercent,
                                 float lowerPercent, float upperPercent, const QString& leftText,
                                 const QString& rightText, const QString& topText, Gdiplus::Color markerColor,
                                 double markerWidth, const Gdiplus::Font* font, bool reversed);
    static void DrawRingGauge(Gdiplus::Graphics* g, Gdiplus::RectF box, float from, float to, float value,
                              Gdiplus::Color ringColor, Gdiplus::Color arcColor, Gdiplus::Color textColor,
                              const QString& valueFormat, const QString& caption);
    static void DrawNoticeBox(Gdiplus::Graphics* g, Gdiplus::RectF box, const QString& text);

    BOOL PreTranslateMessage(MSG* msg) override;

    // The largest canvas side and pixel count the chart allocates. A zoom
    // that asks for more gets a canvas of at most this size; the plot then
    // holds the whole range at a coarser scale, and the window paint stretches
    // the visible part so it shows the same range.
    static constexpr int kMaxCanvasSide = 32000;
    static constexpr long long kMaxCanvasPixels = 32LL * 1024 * 1024;

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Frame style 1: the title and footer texts in their bars.
    void DrawTitleBar(Gdiplus::Graphics* g, float x, float y, float width, float height);
    void DrawFooterBar(Gdiplus::Graphics* g, float x, float y, float width, float height);

    // --- state (guarded by m_lock where drawing reads it) ---
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<CKVRToggle> m_modeToggle;
    Gdiplus::Color m_accentColor{96, 192, 0};
    Gdiplus::Color m_secondColor{255, 255, 255};
    Gdiplus::Color m_axisColor{64, 64, 64};
    BOOL m_hasFocus = FALSE;
    BOOL m_focusFrame = FALSE;
    Gdiplus::Color m_focusColor{160, 200, 230};
    std::unique_ptr<Gdiplus::Color> m_titleColorOverride;
    std::unique_ptr<Gdiplus::Color> m_footerColorOverride;
    bool m_ringEnabled = false;
    float m_ringDx = 0.0f;
    float m_ringDy = 0.0f;
    float m_ringHeightFraction = 0.0f;
    QString m_ringLabel;
    int m_ringSign = 0;
    Gdiplus::Color m_ringColors[4];
    QString m_ringValueText;
    float m_ringPercent = 0.0f;
    bool m_timeLabels = false;
    std::unique_ptr<Gdiplus::Bitmap> m_canvas;
    std::unique_ptr<Gdiplus::Font> m_barFont;
    float m_barWidth = 100.0f;
    Gdiplus::Color m_majorGridColor;
    Gdiplus::Color m_minorGridColor;
    int m_frameStyle = 0;
    int m_data = 0;
    QString m_title;
    QString m_footer;
    QString m_labelFontFace = QStringLiteral("Arial");
    float m_labelFontSize = 10.0f;
    int m_labelFontStyle = Gdiplus::FontStyleRegular;
    QString m_titleFontFace = QStringLiteral("Arial");
    float m_titleFontSize = 10.0f;
    int m_titleFontStyle = Gdiplus::FontStyleRegular;
    Gdiplus::Color m_titleColor;
    int m_shadowDx = 0;
    int m_shadowDy = 0;
    Gdiplus::Color m_shadowColor{255, 255, 255};
    BOOL m_captionInCanvas = FALSE;
    CPoint m_dragOrigin;
    QString m_xLabelFormat;
    QString m_yLabelFormat;
    CToolTipCtrl m_tooltip;
    UINT m_xOrigin = 0;
    int m_marginLeft = 9;
    int m_marginTop = 9;
    int m_marginRight = 9;
    int m_marginBottom = 20;
    CRect m_dirty;
    UINT m_xCount = 0;
    float m_xFrom = 0.0f;
    float m_xTo = 0.0f;
    UINT m_yCount = 0;
    float m_yFrom = 0.0f;
    float m_yTo = 0.0f;
    UINT m_xMajorStep = 0;
    UINT m_xMinorStep = 0;
    UINT m_yMajorStep = 0;
    UINT m_yMinorStep = 0;
    float m_xLabelStep = 0.0f;
    float m_xLabelScale = 1.0f;
    float m_yLabelStep = 0.0f;
    float m_yLabelScale = 1.0f;
    float m_xLabelOffset = 0.0f;
    float m_yLabelOffset = 0.0f;
    UINT m_fpsFrames = 0;
    DWORD m_fpsTick = 0;
    BOOL m_showFps = FALSE;
    std::unique_ptr<CKVRToggle> m_auxToggle;

private:
    // Canvas plot size over the plot size the zoom asked for (1 unless the
    // canvas had to be limited).
    float m_canvasScaleX = 1.0f;
    float m_canvasScaleY = 1.0f;
    // The client width of the last resize, for render passes on worker
    // threads, which must not ask the window.
    int m_clientWidth = 0;

    bool xZoomed() const;
    bool yZoomed() const;
    void paintCanvas(Gdiplus::Graphics& g, const CRect& update, int clientW, int clientH);
    void paintPlot(Gdiplus::Graphics& g, const CRect& area, int sx, int sy);
    void paintMargins(Gdiplus::Graphics& g, const CRect& update, int sx, int sy, int clientW, int clientH);
    void paintWindowCaption(Gdiplus::Graphics& g, int clientW);
    void paintFps(Gdiplus::Graphics& g, const CRect& update);
    void copyCanvas(Gdiplus::Graphics& g, const CRect& dest, float srcX, float srcY, float srcW, float srcH);
    void drawGrid(Gdiplus::Graphics* g, const CRect& plot);
    void drawMargins(Gdiplus::Graphics* g, const CRect& plot);
    void drawSunkenPlot(Gdiplus::Graphics* g);
    void drawWindowBorder(Gdiplus::Graphics* g);
    void drawFrameTexts(Gdiplus::Graphics* g);
    void drawXLabels(Gdiplus::Graphics* g, const CRect& plot);
    void drawYLabels(Gdiplus::Graphics* g, const CRect& plot);
    void placeToggles(int cx);
    void renderFocusChange();
    void releaseWindowResources();
};
