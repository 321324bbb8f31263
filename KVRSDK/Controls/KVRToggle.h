// CKVRToggle: the program's owner-drawn button and indicator. It keeps a
// checked state that a left click flips, tells its parent about clicks with
// WM_NOTIFY (NM_CLICK after the flip, NM_RCLICK on a right click), tracks
// hover by polling a short timer and paints itself in one of the looks
// chosen by its style number (0 to 13; any other number paints like 0).
//
// Styles 8, 10 and 11 are indicators: they never hover, press or send
// NM_CLICK. Every setter and the painting run under the toggle's own lock,
// so owners may change a toggle from a worker thread while it paints.
//
// Create it with the window name "KVRToggle", a child style and an empty
// rectangle, then call the setters; the owner's layout moves it later.
#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/GdiplusTypes.h"
#include "platform/win/Wnd.h"

#include <QString>
#include <memory>
#include <mutex>

namespace Gdiplus {
class Graphics;
class Image;
} // namespace Gdiplus

class CKVRToggle : public CWnd {
public:
    // The timer that polls the cursor while the toggle is hovered.
    static constexpr UINT_PTR kHoverTimer = 1;

    CKVRToggle();
    ~CKVRToggle() override;

    // --- look and content; `redraw` repaints the whole window ---
    void SetStyle(int style, BOOL redraw = TRUE);
    // Stored as given (2 is kept as 2; the looks treat only 1 as checked).
    // Repaints whenever the window exists; sends no notification.
    void SetCheck(int checked);
    int GetCheck();
    // Images 1 (normal) and 2 (checked, hovered or pressed, by style) from
    // PNG resources; pass the same id twice for a picture that does not
    // change. An id without a picture leaves that image empty.
    void SetImages(UINT id1, UINT id2, BOOL redraw = TRUE);
    // The same from BITMAP resources.
    void SetBitmaps(UINT id1, UINT id2, BOOL redraw = TRUE);
    // Image 3: the hover image of style 4.
    void SetExtraImage(UINT id, BOOL redraw = TRUE);
    // The two images and texts of the two-part status field (style 8).
    void SetAltImages(UINT id1, UINT id2, BOOL redraw = TRUE);
    void SetAltTexts(const QString& text1, const QString& text2, BOOL redraw = TRUE);
    void SetText(const QString& text, BOOL redraw = TRUE);
    // Background: one colour, three gradient colours, or top and bottom with
    // the middle halfway between them (opaque).
    void SetColor(const Gdiplus::Color& color, BOOL redraw = TRUE);
    void SetGradient(const Gdiplus::Color& top, const Gdiplus::Color& middle, const Gdiplus::Color& bottom,
                     BOOL redraw = TRUE);
    void SetGradient2(const Gdiplus::Color& top, const Gdiplus::Color& bottom, BOOL redraw = TRUE);
    void SetTextColor(const Gdiplus::Color& color, BOOL redraw = TRUE);
    // The caption colour of styles 1, 2 and 7 while hovered or pressed.
    void SetTextColor2(const Gdiplus::Color& color, BOOL redraw = TRUE);
    void SetHoverBorder(const Gdiplus::Color& outer, const Gdiplus::Color& inner, BOOL redraw = TRUE);
    void SetHoverGradient(const Gdiplus::Color& c1, const Gdiplus::Color& c2, const Gdiplus::Color& c3,
                          const Gdiplus::Color& c4, BOOL redraw = TRUE);
    void SetPressedGradient(const Gdiplus::Color& c1, const Gdiplus::Color& c2, const Gdiplus::Color& c3,
                            const Gdiplus::Color& c4, BOOL redraw = TRUE);
    // The value of the progress strip (style 10), not clamped.
    void SetPercent(int percent, BOOL redraw = TRUE);
    int GetPercent();
    // Caption size in pixels (0: the look's own size) and font-style bits
    // (styles 4 and 11 only).
    void SetFontSize(float size, int fontStyle = 0);
    // Horizontal caption alignment of styles 4 and 11 (a StringAlignment).
    void SetTextAlign(int alignment);
    // Styles 4 and 11 with a caption: centre the image in a square of the
    // window's height instead of putting it at the left edge.
    void SetImageCentred(int centred);
    // The hover tint (styles 3 and 4 draw the image as a silhouette in it
    // while hovered); null clears it. A copy is kept.
    void SetColorOverride(const Gdiplus::Color* color);
    // The hover background of style 4; null clears it.
    void SetColorOverride2(const Gdiplus::Color* color);
    // Tints image 1 with c1, image 3 with c2 and image 2 with c3; a colour
    // whose ARGB value is 0 leaves its image as it is (c1 always tints).
    void RecolorImages(const Gdiplus::Color& c1, const Gdiplus::Color& c2, const Gdiplus::Color& c3,
                       BOOL redraw = TRUE);

    // The mouse state the looks show.
    BOOL IsHovered();
    BOOL IsPressed();

protected:
    int OnCreate(LPCREATESTRUCT createStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnEnable(BOOL enable) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

private:
    using ImagePtr = std::unique_ptr<Gdiplus::Image>;
    struct Colors {
        Gdiplus::Color top, middle, bottom;
        Gdiplus::Color text, text2;
        Gdiplus::Color borderOuter, borderInner;
        Gdiplus::Color pressed[4];
        Gdiplus::Color hover[4];
    };

    void resetToDefaults();
    void freeImages();
    void repaintIf(BOOL redraw);
    bool isInteractive() const;
    bool isChecked() const { return m_checked == 1; }

    // The looks, one per style; they run inside OnPaint under the lock.
    void paintLook(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawDefault(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle1(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle2(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle3(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle4(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle5(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle6(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle7(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle8(Gdiplus::Graphics& g, int width, int height);
    void DrawStyle9(Gdiplus::Graphics& g, int width, int height, bool enabled);
    void DrawStyle10(Gdiplus::Graphics& g, int width, int height);
    void DrawStyle12(Gdiplus::Graphics& g, int width, int height);
    // Helpers shared by the looks.
    void drawPlainBackground(Gdiplus::Graphics& g, int width, int height) const;
    void drawHoverFrame(Gdiplus::Graphics& g, int width, int height) const;
    void drawSansCaption(Gdiplus::Graphics& g, const Gdiplus::RectF& box, int height, bool enabled) const;
    Gdiplus::Color captionColor(const Gdiplus::Color& color, bool enabled) const;
    Gdiplus::Color buttonCaptionColor(bool lit, bool enabled) const;

    std::recursive_mutex m_lock;
    std::unique_ptr<Gdiplus::Color> m_hoverTint;
    std::unique_ptr<Gdiplus::Color> m_hoverBackground;
    float m_fontSize = 0.0f;
    int m_fontStyle = 0;
    QString m_text;
    Colors m_colors;
    ImagePtr m_image1, m_image2, m_image3;
    bool m_hover = false;
    bool m_pressed = false;
    int m_textAlign = 1;
    int m_imageCentred = 0;
    QString m_altText1, m_altText2;
    ImagePtr m_altImage1, m_altImage2;
    int m_percent = 0;
    int m_checked = 0;
    int m_style = 0;
};
