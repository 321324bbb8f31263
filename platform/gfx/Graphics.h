// Graphics: GDI+'s drawing surface on a QPainter. It draws on a window's
// paint (a QPainter the window hands over), on a Bitmap, or on a printer or
// PDF page, with GDI+'s rules: page unit and scale, world transform, clip,
// smoothing, pixel offset, text rendering and interpolation modes, saved and
// restored states, and every drawing call in its float and integer forms.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/ImageAttributes.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/StringFormat.h"
#include "platform/gfx/TextArg.h"

#include <QPainter>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace Gdiplus {

class Graphics {
public:
    // Draws through a painter that is active on its device; the painter stays
    // the caller's. Its transform and clip at this moment are the surface's
    // device mapping and outer bounds.
    explicit Graphics(QPainter* painter);
    // Draws on a bitmap until the Graphics is deleted.
    explicit Graphics(Image* image);
    // Draws on any paint device (a printer page, a PDF writer, a widget
    // during its paint event) with a painter of its own.
    explicit Graphics(QPaintDevice* device);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    Status GetLastStatus() const { return m_status; }
    QPainter* painter() const { return m_painter; }
    Status Flush() { return Ok; }

    // Modes.
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const { return m_state.smoothing; }
    Status SetPixelOffsetMode(PixelOffsetMode mode);
    PixelOffsetMode GetPixelOffsetMode() const { return m_state.pixelOffset; }
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return m_state.textHint; }
    Status SetTextContrast(UINT contrast);
    UINT GetTextContrast() const { return m_state.textContrast; }
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return m_state.interpolation; }
    Status SetCompositingMode(CompositingMode mode);
    CompositingMode GetCompositingMode() const { return m_state.compositing; }
    Status SetCompositingQuality(CompositingQuality quality);
    CompositingQuality GetCompositingQuality() const { return m_state.compositingQuality; }

    // Page and world coordinates.
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_state.pageUnit; }
    Status SetPageScale(REAL scale);
    REAL GetPageScale() const { return m_state.pageScale; }
    REAL GetDpiX() const { return static_cast<REAL>(m_dpiX); }
    REAL GetDpiY() const { return static_cast<REAL>(m_dpiY); }
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts, INT count) const;
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts, INT count) const;

    // Clipping. A clip is given in world coordinates and kept in device
    // coordinates, so later transforms do not move it.
    Status SetClip(const Graphics* g, CombineMode mode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const Rect& rect, CombineMode mode = CombineModeReplace);
    Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode mode = CombineModeReplace);
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Rect& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy) {
        return TranslateClip(static_cast<REAL>(dx), static_cast<REAL>(dy));
    }
    Status GetClip(Region* region) const;
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    Status GetVisibleClipBounds(RectF* rect) const;
    BOOL IsClipEmpty() const;
    BOOL IsVisible(REAL x, REAL y) const;
    BOOL IsVisible(const PointF& p) const { return IsVisible(p.X, p.Y); }
    BOOL IsVisible(INT x, INT y) const { return IsVisible(static_cast<REAL>(x), static_cast<REAL>(y)); }
    BOOL IsVisible(const RectF& rect) const;

    // States: Restore and EndContainer return to the state saved, dropping
    // the ones saved after it.
    GraphicsState Save();
    Status Restore(GraphicsState state);
    GraphicsContainer BeginContainer() { return Save(); }
    Status EndContainer(GraphicsContainer state) { return Restore(state); }

    // Fills the clip area with one colour, replacing what is there.
    Status Clear(const Color& color);

    // Lines and outlines.
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const Pen* pen, const PointF& p1, const PointF& p2);
    Status DrawLine(const Pen* pen, const Point& p1, const Point& p2);
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    Status DrawRectangle(const Pen* pen, const Rect& rect);
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, const Rect& rect);
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
    Status DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    Status DrawBezier(const Pen* pen, const Point& p1, const Point& p2, const Point& p3, const Point& p4);
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension = 0.5f);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    // Fills.
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, const Rect& rect);
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, const Rect& rect);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count,
                       FillMode fillMode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count,
                       FillMode fillMode = FillModeAlternate);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status FillRegion(const Brush* brush, const Region* region);

    // Pictures. Without a size an image is drawn at its pixel size (one image
    // pixel to one device pixel at the page unit's resolution).
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, INT x, INT y);
    Status DrawImage(Image* image, const PointF& point) { return DrawImage(image, point.X, point.Y); }
    Status DrawImage(Image* image, const Point& point) { return DrawImage(image, point.X, point.Y); }
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height);
    Status DrawImage(Image* image, const RectF& rect);
    Status DrawImage(Image* image, const Rect& rect);
    // The source part (in `srcUnit`, normally pixels) into a destination
    // rectangle, recoloured by the attributes when given.
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, void* callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, void* callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit);

    // Text. A length of -1 takes the whole text.
    Status DrawString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                      const StringFormat* format, const Brush* brush);
    Status DrawString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                      const Brush* brush);
    Status DrawString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                      const StringFormat* format, const Brush* brush);
    Status MeasureString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                         const StringFormat* format, RectF* boundingBox, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;
    Status MeasureString(const TextArg& text, INT length, const Font* font, const RectF& layoutRect,
                         RectF* boundingBox) const;
    Status MeasureString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                         const StringFormat* format, RectF* boundingBox) const;
    Status MeasureString(const TextArg& text, INT length, const Font* font, const PointF& origin,
                         RectF* boundingBox) const;
    Status MeasureString(const TextArg& text, INT length, const Font* font, const SizeF& layoutRectSize,
                         const StringFormat* format, SizeF* size, INT* codepointsFitted = nullptr,
                         INT* linesFilled = nullptr) const;

    // The em size of a font in this surface's world units.
    double fontEmWorld(const Font& font) const;

private:
    struct ClipState {
        bool infinite = true;
        QPainterPath path;          // device coordinates
        std::optional<QRectF> rect; // set when the clip is one device rectangle
    };
    struct State {
        Unit pageUnit = UnitDisplay;
        REAL pageScale = 1.0f;
        QTransform world;
        SmoothingMode smoothing = SmoothingModeDefault;
        PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
        TextRenderingHint textHint = TextRenderingHintSystemDefault;
        UINT textContrast = 4;
        InterpolationMode interpolation = InterpolationModeBilinear;
        CompositingMode compositing = CompositingModeSourceOver;
        CompositingQuality compositingQuality = CompositingQualityDefault;
        ClipState clip;
    };
    enum class Target { Vector, Raster };
    struct TextSetup;

    void init(QPaintDevice* device);
    // Makes this Graphics' settings those of a painter it shares with other
    // Graphics on the same picture; false when there is nothing to draw on.
    bool activate();
    double pageFactor() const;
    // World to device, for shapes (with GDI+'s pixel-centre offset) or for
    // pictures and text.
    QTransform worldToDevice(Target target) const;
    void applyTransform(Target target);
    void applyClip();
    void applyRenderHints();
    Status combineClip(const QPainterPath& devicePath, std::optional<QRectF> deviceRect, CombineMode mode);
    QRectF deviceBounds() const;

    Status strokePath(const Pen* pen, const QPainterPath& path);
    // An open curve: with a plain pen flattened (in device pixels) and drawn
    // as polylines, which Qt strokes far faster than the curve's outline;
    // other pens stroke the path.
    Status strokeCurve(const Pen* pen, const QPainterPath& path);
    Status fillPath(const Brush* brush, const QPainterPath& path);
    void drawOwnCaps(const Pen& pen, const QPainterPath& path, const QTransform& toDevice);
    Status drawImageRect(Image* image, const QRectF& dest, const QRectF& source,
                         const ImageAttributes* attributes);
    TextSetup textSetup(const Font& font) const;
    Status measure(const QString& text, const Font* font, const RectF& layoutRect, const StringFormat* format,
                   RectF* boundingBox, INT* codepointsFitted, INT* linesFilled) const;

    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_ownPainter;
    Image* m_image = nullptr;
    QTransform m_base;
    QPainter::RenderHints m_baseHints;
    std::optional<QPainterPath> m_baseClip;
    bool m_printer = false;
    double m_dpiX = 96.0;
    double m_dpiY = 96.0;
    QSizeF m_deviceSize;
    State m_state;
    std::vector<std::pair<GraphicsState, State>> m_saved;
    GraphicsState m_nextState = 1;
    Status m_status = Ok;
};

} // namespace Gdiplus
