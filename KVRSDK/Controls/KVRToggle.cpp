/*
 * Keeps the look and state of a custom-painted button and repaints it when they change. Each
 * setter stores its values under m_lock and may then request a repaint; OnPaint holds the same
 * lock while it draws, so a worker thread can change settings without disturbing a paint. Window
 * creation resets every setting and window destruction frees the pictures, so a button has to be
 * configured after its window is created, and again after each new creation.
 */
#include "KVRSDK/Controls/KVRToggle.h"

#include "KVRSDK/ImageHelpers.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/PaintDC.h"

using namespace Gdiplus;

namespace {

using ImagePtr = std::unique_ptr<Image>;

ImagePtr pngImage(UINT id) {
    return ImagePtr(LoadPngResource(id));
}

// FromResource can return an object that failed to load and tells so only through its status. Such
// an image is dropped here, so a held bitmap is one that loaded.
ImagePtr bitmapImage(UINT id) {
    ImagePtr image(Bitmap::FromResource(QStringLiteral("BITMAP"), id));
    if (image && image->GetLastStatus() != Ok)
        image.reset();
    return image;
}

// A tinted copy in place of the image, when one can be made.
void tint(ImagePtr& image, const Color& color) {
    if (ImagePtr tinted{CreateTintedImage(image.get(), color)})
        image = std::move(tinted);
}

// The toggle keeps its own copy, so the caller's colour need not outlive the call. Null stands for
// no override.
std::unique_ptr<Color> colorCopy(const Color* color) {
    return color ? std::make_unique<Color>(*color) : nullptr;
}

} // namespace

CKVRToggle::CKVRToggle() {
    // Until the window is created every colour is opaque black; the real
    // defaults are set in OnCreate, so they hold after every creation.
    const Color black;
    m_colors = Colors{black,
                      black,
                      black,
                      black,
                      black,
                      black,
                      black,
                      {black, black, black, black},
                      {black, black, black, black}};
}

CKVRToggle::~CKVRToggle() {
    // Destroying the window here lets OnDestroy run while the members it clears still exist.
    if (GetSafeHwnd())
        DestroyWindow();
}

// Expects the caller to hold m_lock, as OnCreate does. It clears pictures, texts, colours, style
// and check state alike, so nothing set before creation survives it.
void CKVRToggle::resetToDefaults() {
    const Color white(255, 255, 255);
    m_hoverTint.reset();
    m_hoverBackground.reset();
    freeImages();
    m_fontSize = 0.0f;
    m_fontStyle = 0;
    m_text.clear();
    m_altText1.clear();
    m_altText2.clear();
    m_colors.top = m_colors.middle = m_colors.bottom = white;
    // The first text colour is black with alpha 168, so the background shows through it a little;
    // the second is opaque.
    m_colors.text = Color(168, 0, 0, 0);
    m_colors.text2 = Color(255, 0, 0, 0);
    m_colors.borderOuter = Color(60, 127, 177);
    m_colors.borderInner = white;
    const Color pressed[4] = {Color(229, 244, 252), Color(196, 229, 246), Color(152, 209, 239),
                              Color(104, 179, 219)};
    const Color hover[4] = {Color(234, 246, 253), Color(217, 240, 252), Color(190, 230, 253),
                            Color(167, 217, 245)};
    std::copy(std::begin(pressed), std::end(pressed), m_colors.pressed);
    std::copy(std::begin(hover), std::end(hover), m_colors.hover);
    m_hover = false;
    m_pressed = false;
    m_textAlign = StringAlignmentCenter;
    m_imageCentred = 0;
    m_percent = 0;
    m_checked = 0;
    m_style = 0;
}

// Call it with m_lock held, so that no paint is using a picture while it is freed.
void CKVRToggle::freeImages() {
    m_image1.reset();
    m_image2.reset();
    m_image3.reset();
    m_altImage1.reset();
    m_altImage2.reset();
}

int CKVRToggle::OnCreate(LPCREATESTRUCT createStruct) {
    // If the base class fails, creation is given up and the earlier settings stay as they were.
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    std::lock_guard guard(m_lock);
    resetToDefaults();
    return 0;
}

void CKVRToggle::OnDestroy() {
    CWnd::OnDestroy();
    // The window handle is still valid while this message is handled, so the timer can be stopped
    // here.
    KillTimer(kHoverTimer);
    std::lock_guard guard(m_lock);
    // Only pictures, hover overrides and the hover and pressed flags go; texts, colours, style,
    // percent and check state keep their values until the next creation.
    freeImages();
    m_hoverTint.reset();
    m_hoverBackground.reset();
    m_hover = false;
    m_pressed = false;
}

void CKVRToggle::repaintIf(BOOL redraw) {
    // Invalidate only marks the area and the paint follows later as its own message, so setters
    // can call this while they hold the lock. Without a window the new value is just stored.
    if (redraw && ThreadSafeHandle())
        Invalidate(FALSE);
}

// Styles 8, 10 and 11 do not count as interactive even while the window is enabled.
bool CKVRToggle::isInteractive() const {
    return IsWindowEnabled() && m_style != 8 && m_style != 10 && m_style != 11;
}

// --- setters and getters ---

void CKVRToggle::SetStyle(int style, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_style = style;
    repaintIf(redraw);
}

void CKVRToggle::SetCheck(int checked) {
    std::lock_guard guard(m_lock);
    // The value is stored as given, not reduced to 0 or 1, and GetCheck returns it unchanged.
    m_checked = checked;
    repaintIf(TRUE);
}

int CKVRToggle::GetCheck() {
    std::lock_guard guard(m_lock);
    return m_checked;
}

void CKVRToggle::SetImages(UINT id1, UINT id2, BOOL redraw) {
    std::lock_guard guard(m_lock);
    // Assigning frees the previous picture, which is why the lock must already be held.
    m_image1 = pngImage(id1);
    m_image2 = pngImage(id2);
    repaintIf(redraw);
}

void CKVRToggle::SetBitmaps(UINT id1, UINT id2, BOOL redraw) {
    std::lock_guard guard(m_lock);
    // Fills the same two slots as SetImages, so whichever of the two is called last decides the
    // pictures.
    m_image1 = bitmapImage(id1);
    m_image2 = bitmapImage(id2);
    repaintIf(redraw);
}

void CKVRToggle::SetExtraImage(UINT id, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_image3 = pngImage(id);
    repaintIf(redraw);
}

void CKVRToggle::SetAltImages(UINT id1, UINT id2, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_altImage1 = pngImage(id1);
    m_altImage2 = pngImage(id2);
    repaintIf(redraw);
}

void CKVRToggle::SetText(const QString& text, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_text = text;
    repaintIf(redraw);
}

void CKVRToggle::SetAltTexts(const QString& text1, const QString& text2, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_altText1 = text1;
    m_altText2 = text2;
    repaintIf(redraw);
}

void CKVRToggle::SetColor(const Color& color, BOOL redraw) {
    // Takes no lock itself, since SetGradient does. Three equal stops give a plain colour.
    SetGradient(color, color, color, redraw);
}

void CKVRToggle::SetGradient(const Color& top, const Color& middle, const Color& bottom, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_colors.top = top;
    m_colors.middle = middle;
    m_colors.bottom = bottom;
    repaintIf(redraw);
}

void CKVRToggle::SetGradient2(const Color& top, const Color& bottom, BOOL redraw) {
    // The sum is formed as int, so two bytes cannot overflow, and an odd sum rounds down: 200 and
    // 101 give 150.
    auto half = [](BYTE a, BYTE b) { return static_cast<BYTE>((a + b) / 2); };
    // The middle stop is opaque whatever alpha the two ends have.
    const Color middle(255, half(top.GetR(), bottom.GetR()), half(top.GetG(), bottom.GetG()),
                       half(top.GetB(), bottom.GetB()));
    SetGradient(top, middle, bottom, redraw);
}

void CKVRToggle::SetTextColor(const Color& color, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_colors.text = color;
    repaintIf(redraw);
}

void CKVRToggle::SetTextColor2(const Color& color, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_colors.text2 = color;
    repaintIf(redraw);
}

void CKVRToggle::SetHoverBorder(const Color& outer, const Color& inner, BOOL redraw) {
    std::lock_guard guard(m_lock);
    m_colors.borderOuter = outer;
    m_colors.borderInner = inner;
    repaintIf(redraw);
}

void CKVRToggle::SetHoverGradient(const Color& c1, const Color& c2, const Color& c3, const Color& c4,
                                  BOOL redraw) {
    std::lock_guard guard(m_lock);
    const Color stops[4] = {c1, c2, c3, c4};
    // All four stops change within one hold of the lock, so a paint never mixes old and new ones.
    std::copy(std::begin(stops), std::end(stops), m_colors.hover);
    repaintIf(redraw);
}

void CKVRToggle::SetPressedGradient(const Color& c1, const Color& c2, const Color& c3, const Color& c4,
                                    BOOL redraw) {
    std::lock_guard guard(m_lock);
    const Color stops[4] = {c1, c2, c3, c4};
    std::copy(std::begin(stops), std::end(stops), m_colors.pressed);
    repaintIf(redraw);
}

void CKVRToggle::SetPercent(int percent, BOOL redraw) {
    std::lock_guard guard(m_lock);
    // No range is enforced here; the number is kept and returned as given.
    m_percent = percent;
    repaintIf(redraw);
}

int CKVRToggle::GetPercent() {
    std::lock_guard guard(m_lock);
    return m_percent;
}

// The remaining setters change no drawing at once; they still take the lock
// so that a worker thread never races a paint.
void CKVRToggle::SetFontSize(float size, int fontStyle) {
    std::lock_guard guard(m_lock);
    m_fontSize = size;
    m_fontStyle = fontStyle;
}

void CKVRToggle::SetTextAlign(int alignment) {
    std::lock_guard guard(m_lock);
    m_textAlign = alignment;
}

void CKVRToggle::SetImageCentred(int centred) {
    std::lock_guard guard(m_lock);
    m_imageCentred = centred;
}

void CKVRToggle::SetColorOverride(const Color* color) {
    std::lock_guard guard(m_lock);
    // Null removes the override. No repaint is requested, so the change shows at the next paint.
    m_hoverTint = colorCopy(color);
}

void CKVRToggle::SetColorOverride2(const Color* color) {
    std::lock_guard guard(m_lock);
    m_hoverBackground = colorCopy(color);
}

// The colours do not follow the picture numbers: c1 tints the first picture, c2 the third and c3
// the second. Each tint starts from the picture now held, so a second call tints the already
// tinted copy.
void CKVRToggle::RecolorImages(const Color& c1, const Color& c2, const Color& c3, BOOL redraw) {
    std::lock_guard guard(m_lock);
    tint(m_image1, c1);
    // A value of 0 is fully transparent black and means leave this picture alone. Opaque black has
    // alpha 255, is not 0 and does tint. The first colour has no such exception.
    if (c2.GetValue() != 0)
        tint(m_image3, c2);
    if (c3.GetValue() != 0)
        tint(m_image2, c3);
    repaintIf(redraw);
}

BOOL CKVRToggle::IsHovered() {
    // The lock covers only the read; the state may have changed by the time the caller uses the
    // answer.
    std::lock_guard guard(m_lock);
    return m_hover ? TRUE : FALSE;
}

BOOL CKVRToggle::IsPressed() {
    std::lock_guard guard(m_lock);
    return m_pressed ? TRUE : FALSE;
}

// --- painting ---

void CKVRToggle::OnPaint() {
    CPaintDC dc(this);
    // Held until the drawing is done, so setters on other threads wait for a running paint to
    // finish.
    std::lock_guard guard(m_lock);
    CRect client;
    GetClientRect(&client);
    Graphics g(dc.m_hDC);
    g.SetPageUnit(UnitPixel);
    paintLook(g, client.Width(), client.Height(), IsWindowEnabled() != FALSE);
}

void CKVRToggle::OnEnable(BOOL enable) {
    CWnd::OnEnable(enable);
    if (!enable) {
        // A toggle disabled while the button is held on it lets the mouse go,
        // so the rest of the program does not stay captured.
        std::lock_guard guard(m_lock);
        // The capture is released only if this window holds it, so another window's capture is
        // left alone.
        if (m_pressed && GetCapture() == this)
            ReleaseCapture();
        // Cleared even when the capture was elsewhere, so the button does not come back pressed
        // when it is enabled again.
        m_pressed = false;
    }
    // Needed in both directions, because OnPaint passes the enabled state on to the drawing.
    Invalidate(FALSE);
}
