/*
 * Loads pictures from resources and files as new bitmaps, derives tinted and disc-filled ones from
 * them, and draws them fitted into a box. Resource loading tries the PNG type first and then
 * BITMAP, whose 32-bit pixels are copied by hand to keep their alpha. The three public draws
 * differ only in the Fit they pass to drawFitted, which also settles who deletes the image.
 * CreateCircleMaskImage combines the parts: it loads a picture, draws it fitted into a mask,
 * paints discs and gives them the mask's alpha. Bitmaps that report an error are deleted and come
 * back as null.
 */
#include "KVRSDK/ImageHelpers.h"

#include "KVRSDK/RectFitting.h"

#include "platform/gfx/Brush.h"
#include "platform/gfx/ImageAttributes.h"
#include "platform/resources/Resources.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <memory>

using namespace Gdiplus;

namespace {

float imageWidth(const Image* image) {
    return static_cast<float>(image->GetWidth());
}
float imageHeight(const Image* image) {
    return static_cast<float>(image->GetHeight());
}

// Takes ownership of a new bitmap and hands it on only when it is usable.
Bitmap* okOrNull(Bitmap* bitmap) {
    if (bitmap && bitmap->GetLastStatus() != Ok) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

// The 32-bit pixels of a BMP file as they stand (blue, green, red, alpha in
// memory, so ARGB words), top row first; a null image for any other BMP.
QImage rawArgbBmp(const QByteArray& bmp) {
    // Both readers give 0 beyond the end of the data, so a short file fails the checks below
    // instead of being read past its end.
    auto le32 = [&](int at) {
        return at + 4 <= bmp.size() ? static_cast<qint32>(qFromLittleEndian<quint32>(bmp.constData() + at))
                                    : 0;
    };
    auto le16 = [&](int at) {
        return at + 2 <= bmp.size() ? qFromLittleEndian<quint16>(bmp.constData() + at) : 0;
    };
    // 54 bytes are the 14-byte file header and the 40-byte info header, which hold all the fields
    // read here.
    if (bmp.size() < 54 || !bmp.startsWith("BM") || le16(28) != 32)
        return QImage();
    const qint32 offset = le32(10);
    const qint32 width = le32(18);
    const qint32 rawHeight = le32(22);
    const qint32 height = rawHeight < 0 ? -rawHeight : rawHeight;
    // The product is taken in 64 bits because 32768 × 32768 × 4 is 4 GiB, too much for 32. The sum
    // proves that every row lies within the data, so the copy loop needs no checks of its own.
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || offset < 0 ||
        static_cast<qint64>(offset) + static_cast<qint64>(width) * height * 4 > bmp.size())
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    for (qint32 row = 0; row < height; ++row) {
        const qint32 sourceRow =
            rawHeight < 0 ? row : height - 1 - row; // bottom-up unless the height is negative
        // Rows of 32-bit pixels are whole multiples of four bytes, so the file has no padding
        // between them and width × 4 is the full step. In a bottom-up file of height 3, row 0
        // comes from source row 2.
        const char* source = bmp.constData() + offset + static_cast<qint64>(sourceRow) * width * 4;
        auto* target = reinterpret_cast<quint32*>(image.scanLine(row));
        for (qint32 column = 0; column < width; ++column)
            target[column] = qFromLittleEndian<quint32>(source + column * 4);
    }
    return image;
}

Bitmap* bitmapResource(UINT id) {
    const QByteArray bytes = platform::resources::Load(QStringLiteral("BITMAP"), id);
    if (bytes.isEmpty())
        return nullptr;
    // The raw reading goes first so that the alpha bytes are taken just as the file holds them.
    QImage image = rawArgbBmp(bytes);
    if (image.isNull()) // not 32 bits per pixel: decoded, opaque where it has no alpha
        image = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return nullptr;
    auto* bitmap = new Bitmap(image.width(), image.height(), PixelFormat32bppARGB);
    BitmapData data{};
    const Rect all(0, 0, image.width(), image.height());
    if (bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data) == Ok) {
        // Copied row by row because the bitmap's Stride need not equal width × 4.
        for (int row = 0; row < image.height(); ++row)
            std::copy_n(image.constScanLine(row), image.width() * 4,
                        static_cast<BYTE*>(data.Scan0) + static_cast<qint64>(row) * data.Stride);
        bitmap->UnlockBits(&data);
    }
    return okOrNull(bitmap);
}

// The box after a fit, moved to the box's edges as asked.
RectF aligned(RectF fitted, float x, float y, BOOL alignLeft, BOOL alignTop) {
    // Only the position changes; the fitted size stays.
    if (alignLeft)
        fitted.X = x;
    if (alignTop)
        fitted.Y = y;
    return fitted;
}

// Auto is no fit of its own: drawFitted turns it into one of the other two before it computes the
// rectangle.
enum class Fit { Inside, ToHeight, Auto };

RectF drawFitted(Graphics* graphics, Image* image, float x, float y, float width, float height,
                 BOOL alignLeft, BOOL alignTop, BOOL deleteImage, Fit fit) {
    if (!graphics || !image) {
        if (deleteImage)
            delete image; // handed over to be deleted, drawn or not
        return RectF(0, 0, 0, 0);
    }
    const float sw = imageWidth(image);
    const float sh = imageHeight(image);
    // This must be taken before Auto is resolved; otherwise an Auto draw that ends up as Inside
    // would be truncated to whole pixels too.
    const bool wholePixels = fit == Fit::Inside; // only the plain fitted draw truncates and sets bicubic
    // For a box of 100 × 100, a picture of 40 × 120 reaches the height and is fitted inside, while
    // one of 40 × 50 reaches neither side and is scaled to fit.
    if (fit == Fit::Auto)
        fit = (sw >= width || sh >= height) ? Fit::Inside : Fit::ToHeight;
    RectF fitted;
    if (fit == Fit::Inside)
        FitRectInside(x, y, width, height, sw, sh, &fitted);
    else
        FitRectToHeight(x, y, width, height, sw, sh, &fitted);
    fitted = aligned(fitted, x, y, alignLeft, alignTop);
    // A picture without area is not drawn, but the rectangle is still returned and the deletion
    // below still happens.
    if (sw > 0 && sh > 0) {
        if (wholePixels) {
            // The mode is not put back, so it also holds for what the caller draws next with this
            // graphics.
            graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
            graphics->DrawImage(image, static_cast<INT>(fitted.X), static_cast<INT>(fitted.Y),
                                static_cast<INT>(fitted.Width), static_cast<INT>(fitted.Height));
        } else {
            graphics->DrawImage(image, fitted);
        }
    }
    // The image is deleted only after the draw, and the caller must not use it again once it has
    // passed deleteImage.
    if (deleteImage)
        delete image;
    return fitted;
}

} // namespace

Bitmap* LoadPngResource(UINT id) {
    if (platform::resources::Exists(QStringLiteral("PNG"), id)) {
        // A fully decoded copy: nothing of the resource is needed afterwards.
        const QImage image = platform::resources::LoadPngResource(id);
        // A PNG resource that exists but does not decode ends in null; the BITMAP resource is
        // tried only when there is no PNG of that id.
        if (image.isNull())
            return nullptr;
        return okOrNull(new Bitmap(image));
    }
    return bitmapResource(id);
}

Bitmap* LoadImageFile(const QString& path, int width, int height, const Color& background, BOOL cover) {
    // The source image is needed only until it has been drawn, so it is freed on each way out of
    // the function.
    std::unique_ptr<Image> image(Image::FromFile(path, FALSE));
    if (!image || image->GetLastStatus() != Ok)
        return nullptr;
    // One zero replaces both sizes: a width of 200 with a height of 0 gives the file's own width
    // as well.
    if (width == 0 || height == 0) {
        width = static_cast<int>(image->GetWidth());
        height = static_cast<int>(image->GetHeight());
    }
    Bitmap* bitmap = okOrNull(new Bitmap(width, height, PixelFormat32bppPARGB));
    if (!bitmap)
        return nullptr;
    RectF fitted;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (cover)
        FitRectToFill(0, 0, w, h, imageWidth(image.get()), imageHeight(image.get()), &fitted);
    else
        FitRectInside(0, 0, w, h, imageWidth(image.get()), imageHeight(image.get()), &fitted);
    Graphics graphics(bitmap);
    // The whole ARGB value is tested, so opaque black (0xFF000000) does clear the bitmap, and only
    // a fully zero colour leaves it as created.
    if (background.GetValue() != 0)
        graphics.Clear(background);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics.DrawImage(image.get(), static_cast<INT>(fitted.X), static_cast<INT>(fitted.Y),
                       static_cast<INT>(fitted.Width), static_cast<INT>(fitted.Height));
    return bitmap;
}

Bitmap* CreateTintedImage(Image* image, const Color& tint) {
    if (!image)
        return nullptr;
    const auto width = static_cast<INT>(image->GetWidth());
    const auto height = static_cast<INT>(image->GetHeight());
    Bitmap* bitmap = okOrNull(new Bitmap(width, height, PixelFormat32bppPARGB));
    if (!bitmap)
        return nullptr;
    Graphics graphics(bitmap);
    // The ground must be fully transparent, since the tinted picture is blended over it and would
    // otherwise mix with it.
    graphics.Clear(Color(0, 0, 0, 0));
    graphics.SetPageUnit(UnitPixel);
    // All entries start at zero, so each channel depends on itself alone. A tint of red 255, green
    // 128, blue 0 and alpha 128 keeps red, takes green to about half, removes blue and halves the
    // alpha.
    ColorMatrix matrix{};
    matrix.m[0][0] = tint.GetR() / 255.0f;
    matrix.m[1][1] = tint.GetG() / 255.0f;
    matrix.m[2][2] = tint.GetB() / 255.0f;
    matrix.m[3][3] = tint.GetA() / 255.0f;
    matrix.m[4][4] = 1.0f;
    ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    graphics.DrawImage(image, Rect(0, 0, width, height), 0, 0, width, height, UnitPixel, &attributes);
    return bitmap;
}

namespace {

// The discs of the circle mask on a transparent square.
void drawDiscs(Bitmap& square, int side, const Color* colors, int count, const double* values) {
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // values. It also keeps the division below from dividing by zero.
    if (!colors || !values || count <= 0 || !(values[0] > 0.0))
        return; // no discs to scale by: the mask stays transparent
    Graphics graphics(&square);
    // The first value is a radius that spans the square. With a side of 110 and values 5 and 2.5
    // the scale is 11, the diameters are 110 and 55 and the offsets 0 and 27.5. Later discs are
    // painted over earlier ones, so the values should fall for all of them to show.
    const double scale = side / (values[0] * 2.0);
    for (int i = 0; i < count; ++i) {
        const auto diameter = static_cast<REAL>(values[i] * 2.0 * scale);
        const REAL offset = (static_cast<REAL>(side) - diameter) * 0.5f;
        // The colour's own alpha is ignored. The 50 governs how strongly a disc covers those below
        // it; copyAlpha then writes the picture's alpha in its place.
        SolidBrush brush(Color(50, colors[i].GetR(), colors[i].GetG(), colors[i].GetB()));
        graphics.FillEllipse(&brush, offset, offset, diameter, diameter);
    }
}

// Every pixel of `target` takes the alpha of the same pixel of `mask`.
void copyAlpha(Bitmap& mask, Bitmap& target, int side) {
    const Rect all(0, 0, side, side);
    BitmapData maskData{};
    BitmapData targetData{};
    if (mask.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &maskData) != Ok)
        return;
    // Locked for reading too, because the loop keeps the colour bits already there. Each lock that
    // succeeded is released, and if either fails the target stays unchanged.
    if (target.LockBits(&all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &targetData) ==
        Ok) {
        for (int row = 0; row < side; ++row) {
            const auto* from = reinterpret_cast<const quint32*>(static_cast<const BYTE*>(maskData.Scan0) +
                                                                static_cast<qint64>(row) * maskData.Stride);
            auto* to = reinterpret_cast<quint32*>(static_cast<BYTE*>(targetData.Scan0) +
                                                  static_cast<qint64>(row) * targetData.Stride);
            // A mask pixel of 0x80112233 and a target pixel of 0x32FF0000 give 0x80FF0000.
            for (int column = 0; column < side; ++column)
                to[column] = (from[column] & 0xFF000000u) | (to[column] & 0x00FFFFFFu);
        }
        target.UnlockBits(&targetData);
    }
    mask.UnlockBits(&maskData);
}

} // namespace

Bitmap* CreateCircleMaskImage(UINT pngId, const Color* colors, int count, const double* values) {
    std::unique_ptr<Bitmap> picture(LoadPngResource(pngId));
    if (!picture)
        return nullptr;
    // The 10 extra pixels leave a border of 5 on each side. A picture of 100 × 60 gives a side of
    // 110 and an inner box of 100, which holds it without shrinking.
    const int side = static_cast<int>(std::max(picture->GetWidth(), picture->GetHeight())) + 10;
    Bitmap mask(side, side, PixelFormat32bppARGB);
    {
        // The inner scope ends this graphics before copyAlpha locks the bits of the mask.
        Graphics graphics(&mask);
        const auto inner = static_cast<float>(side - 10);
        // deleteImage must stay FALSE here, since the unique_ptr owns the picture and would delete
        // it a second time.
        DrawImageFitted(&graphics, picture.get(), 5, 5, inner, inner, FALSE, FALSE, FALSE);
    }
    Bitmap discs(side, side, PixelFormat32bppARGB);
    drawDiscs(discs, side, colors, count, values);
    copyAlpha(mask, discs, side);
    // The discs bitmap ends with this function, so the caller gets a copy on the heap.
    return okOrNull(discs.Clone(0, 0, side, side, PixelFormat32bppARGB));
}

RectF DrawImageFitted(Graphics* graphics, Image* image, float x, float y, float width, float height,
                      BOOL alignLeft, BOOL alignTop, BOOL deleteImage) {
    return drawFitted(graphics, image, x, y, width, height, alignLeft, alignTop, deleteImage, Fit::Inside);
}

RectF DrawImageScaledToFit(Graphics* graphics, Image* image, float x, float y, float width, float height,
                           BOOL alignLeft, BOOL alignTop, BOOL deleteImage) {
    return drawFitted(graphics, image, x, y, width, height, alignLeft, alignTop, deleteImage, Fit::ToHeight);
}

RectF DrawImageFittedAuto(Graphics* graphics, Image* image, float x, float y, float width, float height,
                          BOOL alignLeft, BOOL alignTop, BOOL deleteImage) {
    return drawFitted(graphics, image, x, y, width, height, alignLeft, alignTop, deleteImage, Fit::Auto);
}
