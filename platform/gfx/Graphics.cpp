/*
 * Keeps the GDI+ drawing state and carries it over to a QPainter that is borrowed from the caller,
 * taken from an image or owned. Quality and clip changes reach the painter at once, while the
 * world transform, page unit and pixel offset are only stored and are combined in worldToDevice
 * when needed. The clip is held in device coordinates, so later transform changes do not move it.
 * Save and Restore copy the whole state. An image's painter can be used by several Graphics, so
 * activate must run before drawing to put this object's settings back.
 */
#include "platform/gfx/Graphics.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Normalising turns a negative width or height into the same area with positive sides.
QPainterPath rectPath(const QRectF& r) {
    QPainterPath p;
    p.addRect(r.normalized());
    return p;
}

// True for translations and positive scales only. Mirroring and rotation fail, even by a quarter
// turn, and so do not get the rectangle form of the clip.
bool isAxisAligned(const QTransform& t) {
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
}

bool isPrinterDevice(const QPaintDevice* device) {
    // Printers and PDF writers are paged devices.
    return dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
}

} // namespace

// The caller's painter is only borrowed. It must outlive this object, because the destructor
// writes its saved settings back.
Graphics::Graphics(QPainter* painter) : m_painter(painter) {
    if (!painter || !painter->isActive()) {
        m_painter = nullptr;
        m_status = InvalidParameter;
        return;
    }
    m_base = painter->transform();
    m_baseHints = painter->renderHints();
    // clipPath is in the painter's logical coordinates. It is mapped to device coordinates here
    // because applyClip and the destructor set it under an identity transform.
    if (painter->hasClipping())
        m_baseClip = painter->transform().map(painter->clipPath());
    init(painter->device());
}

Graphics::Graphics(Image* image) {
    if (!image || image->qimage().isNull() || image->GetLastStatus() != Ok) {
        m_status = InvalidParameter;
        return;
    }
    m_painter = image->acquirePainter();
    if (!m_painter) {
        m_status = GenericError;
        return;
    }
    m_image = image;
    // Registered before init pushes the state, so that activate recognises this object as the
    // painter's current user.
    image->setPainterUser(this);
    init(&image->qimage());
    // Must follow init, which takes the resolution from the paint device; the image's own
    // resolution replaces it.
    m_dpiX = image->GetHorizontalResolution();
    m_dpiY = image->GetVerticalResolution();
}

Graphics::Graphics(QPaintDevice* device) {
    m_ownPainter = std::make_unique<QPainter>();
    if (!device || !m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        // A null device is the caller's error; a device on which painting cannot begin gives
        // GenericError.
        m_status = device ? GenericError : InvalidParameter;
        return;
    }
    m_painter = m_ownPainter.get();
    init(device);
}

void Graphics::init(QPaintDevice* device) {
    m_printer = isPrinterDevice(device);
    if (device) {
        // A device that reports no resolution counts as 96 dpi, so page units never scale by zero.
        m_dpiX = device->logicalDpiX() > 0 ? device->logicalDpiX() : 96.0;
        m_dpiY = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
        m_deviceSize = QSizeF(device->width(), device->height());
    }
    m_state.pageUnit = UnitDisplay;
    applyRenderHints();
    applyClip();
}

Graphics::~Graphics() {
    if (!m_painter)
        return;
    // The three ways of getting a painter end differently: an image's painter is released through
    // the image, an owned one is ended, and a borrowed one is restored below.
    if (m_image) {
        m_image->releasePainter();
        return;
    }
    if (m_ownPainter) {
        m_ownPainter->end();
        return;
    }
    // Hand the caller's painter back as it came.
    m_painter->setTransform(m_base);
    // setRenderHints with true only adds hints, so the three that this class changes are cleared
    // first. Otherwise antialiasing switched on here would remain with the caller.
    m_painter->setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHints(m_baseHints, true);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_baseClip) {
        // The saved clip is in device coordinates and must be set under the identity. Putting the
        // base transform back afterwards does not move it.
        m_painter->setTransform(QTransform());
        m_painter->setClipPath(*m_baseClip);
        m_painter->setTransform(m_base);
    } else {
        m_painter->setClipping(false);
    }
}

// Returns false without a painter, and drawing must then stop. If another Graphics used the
// image's painter last, its hints and clip are still set, so this object's own are applied again.
// The transform is not part of this; applyTransform sets it.
bool Graphics::activate() {
    if (!m_painter)
        return false;
    if (m_image && m_image->painterUser() != this) {
        m_image->setPainterUser(this);
        applyRenderHints();
        applyClip();
    }
    return true;
}

// Device pixels per page unit, page scale included. On a printer UnitDisplay means 1/100 inch, so
// at 600 dpi the factor is 6; elsewhere it is one pixel. One factor serves both axes.
double Graphics::pageFactor() const {
    double perUnit = pixelsPerUnit(m_state.pageUnit, m_dpiX);
    if (m_state.pageUnit == UnitDisplay && m_printer)
        perUnit = m_dpiX / 100.0;
    return perUnit * m_state.pageScale;
}

QTransform Graphics::worldToDevice(Target target) const {
    const double page = pageFactor();
    // Qt applies the left factor first: world, then page, then the caller's base transform. With a
    // world translation of 10 and a page factor of 6, x = 5 goes to 15 and then to 90.
    QTransform t = m_state.world * QTransform::fromScale(page, page) * m_base;
    const bool centredPixels =
        m_state.pixelOffset != PixelOffsetModeHalf && m_state.pixelOffset != PixelOffsetModeHighQuality;
    // GDI+ puts pixel centres on integer coordinates unless told otherwise;
    // Qt puts them half-way, so shapes move by (just under, so that aliased
    // edges on whole coordinates round as GDI+ fills them) half a pixel.
    constexpr double kCentreShift = 0.5 - 1.0 / 64.0;
    // Multiplied in last, so the shift is 0.484375 device pixels whatever the scale. Raster
    // targets and clips do without it.
    if (target == Target::Vector && centredPixels)
        t *= QTransform::fromTranslate(kCentreShift, kCentreShift);
    return t;
}

void Graphics::applyTransform(Target target) {
    m_painter->setTransform(worldToDevice(target));
}

QRectF Graphics::deviceBounds() const {
    return QRectF(QPointF(0, 0), m_deviceSize);
}

void Graphics::applyRenderHints() {
    if (!m_painter)
        return;
    // Default and HighSpeed fall on the aliased side along with None.
    const bool smooth = m_state.smoothing == SmoothingModeAntiAlias ||
                        m_state.smoothing == SmoothingModeAntiAlias8x8 ||
                        m_state.smoothing == SmoothingModeHighQuality;
    m_painter->setRenderHint(QPainter::Antialiasing, smooth);
    const bool textSmooth = m_state.textHint != TextRenderingHintSingleBitPerPixel &&
                            m_state.textHint != TextRenderingHintSingleBitPerPixelGridFit;
    m_painter->setRenderHint(QPainter::TextAntialiasing, textSmooth);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform,
                             m_state.interpolation != InterpolationModeNearestNeighbor);
    m_painter->setCompositionMode(m_state.compositing == CompositingModeSourceCopy
                                      ? QPainter::CompositionMode_Source
                                      : QPainter::CompositionMode_SourceOver);
}

void Graphics::applyClip() {
    if (!m_painter)
        return;
    // The stored clip is in device coordinates, so it is set under the identity. The painter is
    // left that way, and applyTransform must follow before anything is drawn in world coordinates.
    m_painter->setTransform(QTransform());
    const ClipState& clip = m_state.clip;
    if (clip.infinite && !m_baseClip) {
        m_painter->setClipping(false);
    } else if (clip.infinite) {
        m_painter->setClipPath(*m_baseClip);
    } else {
        // When present, rect describes the same area as path and lets Qt clip to a plain
        // rectangle. This first call replaces the painter's clip, so the caller's clip has to be
        // intersected after it.
        if (clip.rect)
            m_painter->setClipRect(*clip.rect);
        else
            m_painter->setClipPath(clip.path);
        if (m_baseClip)
            m_painter->setClipPath(*m_baseClip, Qt::IntersectClip);
    }
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
    if (mode == SmoothingModeInvalid)
        return InvalidParameter;
    m_state.smoothing = mode;
    applyRenderHints();
    return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode) {
    if (mode == PixelOffsetModeInvalid)
        return InvalidParameter;
    // No painter update is needed, because worldToDevice reads the offset each time it is called.
    m_state.pixelOffset = mode;
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint) {
    m_state.textHint = hint;
    applyRenderHints();
    return Ok;
}

Status Graphics::SetTextContrast(UINT contrast) {
    if (contrast > 12)
        return InvalidParameter;
    m_state.textContrast = contrast;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
    if (mode == InterpolationModeInvalid)
        return InvalidParameter;
    m_state.interpolation = mode;
    applyRenderHints();
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
    m_state.compositing = mode;
    applyRenderHints();
    return Ok;
}

Status Graphics::SetCompositingQuality(CompositingQuality quality) {
    if (quality == CompositingQualityInvalid)
        return InvalidParameter;
    m_state.compositingQuality = quality;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit) {
    // World units cannot be the page unit, since the page unit is what world coordinates are
    // converted to.
    if (unit == UnitWorld || unit < UnitWorld || unit > UnitMillimeter)
        return InvalidParameter;
    m_state.pageUnit = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0f))
        return InvalidParameter;
    m_state.pageScale = scale;
    return Ok;
}

Status Graphics::SetTransform(const Matrix* matrix) {
    if (!matrix)
        return InvalidParameter;
    m_state.world = matrix->toQTransform();
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const {
    if (!matrix)
        return InvalidParameter;
    matrix->setQTransform(m_state.world);
    return Ok;
}

Status Graphics::ResetTransform() {
    m_state.world.reset();
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order) {
    if (!matrix)
        return InvalidParameter;
    // Goes through a Matrix so that prepend and append mean the same here as in that class; the
    // other transform calls below do likewise.
    Matrix m(m_state.world);
    m.Multiply(matrix, order);
    m_state.world = m.toQTransform();
    return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    Matrix m(m_state.world);
    m.Translate(dx, dy, order);
    m_state.world = m.toQTransform();
    return Ok;
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    Matrix m(m_state.world);
    m.Scale(sx, sy, order);
    m_state.world = m.toQTransform();
    return Ok;
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order) {
    Matrix m(m_state.world);
    m.Rotate(angle, order);
    m_state.world = m.toQTransform();
    return Ok;
}

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, PointF* pts,
                                 INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    const double page = pageFactor();
    // Gives the transform from a space to device pixels; device itself is the identity. The
    // caller's base transform is left out, so device coordinates here are relative to the caller's
    // own.
    auto toDevice = [&](CoordinateSpace space) {
        switch (space) {
        case CoordinateSpaceWorld:
            return m_state.world * QTransform::fromScale(page, page);
        case CoordinateSpacePage:
            return QTransform::fromScale(page, page);
        case CoordinateSpaceDevice:
            break;
        }
        return QTransform();
    };
    // Goes from the source to the device and back to the destination. With a world translation of
    // 10 and a page factor of 2, world 5 is device 30 and page 15. Qt returns the identity as the
    // inverse of a singular matrix.
    const QTransform t = toDevice(srcSpace) * toDevice(destSpace).inverted();
    for (INT i = 0; i < count; ++i) {
        const QPointF p = t.map(QPointF(pts[i].X, pts[i].Y));
        pts[i] = PointF(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()));
    }
    return Ok;
}

Status Graphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, Point* pts,
                                 INT count) const {
    if (!pts || count <= 0)
        return InvalidParameter;
    // Computed in float and rounded only at the end, with halves going away from zero.
    std::vector<PointF> f(pts, pts + count);
    TransformPoints(destSpace, srcSpace, f.data(), count);
    for (INT i = 0; i < count; ++i)
        pts[i] = Point(static_cast<INT>(std::lround(f[static_cast<size_t>(i)].X)),
                       static_cast<INT>(std::lround(f[static_cast<size_t>(i)].Y)));
    return Ok;
}

// Combines a device-space shape with the clip and applies the result. deviceRect is given only
// when the shape is an upright rectangle, and it must cover the same area as devicePath. Whichever
// branch runs must leave path and rect in agreement or reset rect, because applyClip prefers rect
// while the queries read path.
Status Graphics::combineClip(const QPainterPath& devicePath, std::optional<QRectF> deviceRect,
                             CombineMode mode) {
    ClipState& clip = m_state.clip;
    // An infinite clip has no path to compute with, so a rectangle from infiniteRect stands in for
    // it.
    const QPainterPath current = clip.infinite ? rectPath(infiniteRect()) : clip.path;
    switch (mode) {
    case CombineModeReplace:
        clip.path = devicePath;
        clip.rect = deviceRect;
        break;
    case CombineModeIntersect:
        if (clip.infinite) {
            clip.path = devicePath;
            clip.rect = deviceRect;
        } else if (clip.rect && deviceRect) {
            clip.rect = clip.rect->intersected(*deviceRect);
            clip.path = rectPath(*clip.rect);
        } else {
            clip.path = current.intersected(devicePath);
            clip.rect.reset();
        }
        break;
    case CombineModeUnion:
        // Nothing can be added to an infinite clip. Returning here also keeps the infinite flag,
        // which the end of the method would clear.
        if (clip.infinite)
            return Ok;
        clip.path = current.united(devicePath);
        clip.rect.reset();
        break;
    case CombineModeXor:
        // The parts that lie in just one of the two shapes: each minus the other, joined together.
        clip.path = current.subtracted(devicePath).united(devicePath.subtracted(current));
        clip.rect.reset();
        break;
    case CombineModeExclude:
        clip.path = current.subtracted(devicePath);
        clip.rect.reset();
        break;
    case CombineModeComplement:
        clip.path = devicePath.subtracted(current);
        clip.rect.reset();
        break;
    default:
        return InvalidParameter;
    }
    clip.infinite = false;
    applyClip();
    return Ok;
}

// The other clip is taken in device coordinates without mapping, so neither object's world
// transform affects it.
Status Graphics::SetClip(const Graphics* g, CombineMode mode) {
    if (!g)
        return InvalidParameter;
    if (g->m_state.clip.infinite) {
        // Replacing with an infinite clip goes through ResetClip so that the clip stays marked
        // infinite instead of becoming a very large finite one.
        if (mode == CombineModeReplace)
            return ResetClip();
        return combineClip(rectPath(infiniteRect()), std::nullopt, mode);
    }
    return combineClip(g->m_state.clip.path, g->m_state.clip.rect, mode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode) {
    // The raster transform has no half-pixel shift, so clip edges fall on the mapped coordinates
    // themselves.
    const QTransform t = worldToDevice(Target::Raster);
    const QRectF r(rect.X, rect.Y, rect.Width, rect.Height);
    std::optional<QRectF> deviceRect;
    // Under rotation or mirroring only the path is passed on, since mapRect would give the
    // bounding box of a rotated rectangle.
    if (isAxisAligned(t))
        deviceRect = t.mapRect(r.normalized());
    return combineClip(t.map(rectPath(r)), deviceRect, mode);
}

Status Graphics::SetClip(const Rect& rect, CombineMode mode) {
    return SetClip(RectF(rect), mode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode) {
    if (!path)
        return InvalidParameter;
    return combineClip(worldToDevice(Target::Raster).map(path->toQPainterPath()), std::nullopt, mode);
}

Status Graphics::SetClip(const Region* region, CombineMode mode) {
    if (!region)
        return InvalidParameter;
    if (region->infinite()) {
        if (mode == CombineModeReplace)
            return ResetClip();
        return combineClip(rectPath(infiniteRect()), std::nullopt, mode);
    }
    return combineClip(worldToDevice(Target::Raster).map(region->toQPainterPath()), std::nullopt, mode);
}

Status Graphics::ResetClip() {
    m_state.clip = ClipState();
    applyClip();
    return Ok;
}

Status Graphics::TranslateClip(REAL dx, REAL dy) {
    ClipState& clip = m_state.clip;
    if (clip.infinite)
        return Ok;
    const QTransform t = worldToDevice(Target::Raster);
    // The difference of two mapped points cancels the translation, leaving only the scaled and
    // rotated offset. With a world translation of 100 and a factor of 2, a dx of 5 gives 210 - 200
    // = 10 pixels.
    const QPointF shift = t.map(QPointF(dx, dy)) - t.map(QPointF(0, 0));
    clip.path.translate(shift);
    if (clip.rect)
        clip.rect->translate(shift);
    applyClip();
    return Ok;
}

Status Graphics::GetClip(Region* region) const {
    if (!region)
        return InvalidParameter;
    if (m_state.clip.infinite) {
        *region = Region();
        return Ok;
    }
    bool invertible = false;
    // The clip is kept in device space, so it is mapped back to give the region in current world
    // coordinates; the same clip reads differently after a transform change.
    const QTransform toWorld = worldToDevice(Target::Raster).inverted(&invertible);
    *region = Region(toWorld.map(m_state.clip.path));
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    bool invertible = false;
    const QTransform toWorld = worldToDevice(Target::Raster).inverted(&invertible);
    const QRectF device = m_state.clip.infinite ? infiniteRect() : m_state.clip.path.boundingRect();
    // mapRect returns an upright box, so under a rotated world transform the result can be larger
    // than the clip itself.
    const QRectF r = toWorld.mapRect(device);
    *rect = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                  static_cast<REAL>(r.height()));
    return Ok;
}

Status Graphics::GetClipBounds(Rect* rect) const {
    if (!rect)
        return InvalidParameter;
    RectF f;
    GetClipBounds(&f);
    // Rounds outwards so that the integer rectangle covers the whole clip: a span of 0.4 to 9.2
    // becomes 0 to 10.
    const QRect r = QRectF(f.X, f.Y, f.Width, f.Height).toAlignedRect();
    *rect = Rect(r.x(), r.y(), r.width(), r.height());
    return Ok;
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const {
    if (!rect)
        return InvalidParameter;
    // Starts from the device area, so unlike GetClipBounds the result stays finite without a clip.
    QRectF device = deviceBounds();
    if (!m_state.clip.infinite)
        device = device.intersected(m_state.clip.path.boundingRect());
    bool invertible = false;
    const QRectF r = worldToDevice(Target::Raster).inverted(&invertible).mapRect(device);
    *rect = RectF(static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                  static_cast<REAL>(r.height()));
    return Ok;
}

BOOL Graphics::IsClipEmpty() const {
    if (m_state.clip.infinite)
        return FALSE;
    return m_state.clip.path.boundingRect().isEmpty() ? TRUE : FALSE;
}

BOOL Graphics::IsVisible(REAL x, REAL y) const {
    // The test runs in device space, where both the device area and the stored clip live.
    const QPointF p = worldToDevice(Target::Raster).map(QPointF(x, y));
    if (!deviceBounds().contains(p))
        return FALSE;
    return (m_state.clip.infinite || m_state.clip.path.contains(p)) ? TRUE : FALSE;
}

BOOL Graphics::IsVisible(const RectF& rect) const {
    // Tests the upright device box around the mapped rectangle, so under rotation the corners of
    // that box count too.
    const QRectF r = worldToDevice(Target::Raster).mapRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    if (!deviceBounds().intersects(r))
        return FALSE;
    return (m_state.clip.infinite || m_state.clip.path.intersects(r)) ? TRUE : FALSE;
}

// Ids keep increasing and are not reused after a Restore, so an old id cannot match a newer state.
GraphicsState Graphics::Save() {
    const GraphicsState id = m_nextState++;
    m_saved.emplace_back(id, m_state);
    return id;
}

Status Graphics::Restore(GraphicsState state) {
    const auto it =
        std::find_if(m_saved.begin(), m_saved.end(), [state](const auto& s) { return s.first == state; });
    // An unknown or already restored id changes nothing and still returns Ok.
    if (it == m_saved.end())
        return Ok;
    m_state = it->second;
    // Drops this state and those saved after it: with A, B and C saved, restoring B leaves only A.
    // The copy above has to come first, as this destroys the entry.
    m_saved.erase(it, m_saved.end());
    applyRenderHints();
    applyClip();
    return Ok;
}

Status Graphics::Clear(const Color& color) {
    if (!activate())
        return WrongState;
    // The identity makes the fill cover the device area whatever the world and page transforms
    // are; the current clip still limits it.
    m_painter->setTransform(QTransform());
    // Source mode replaces the pixels, so clearing with a transparent colour erases instead of
    // blending to no effect.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(deviceBounds(), toQColor(color));
    // Puts the composition mode chosen by SetCompositingMode back after the fill.
    applyRenderHints();
    return Ok;
}

} // namespace Gdiplus
