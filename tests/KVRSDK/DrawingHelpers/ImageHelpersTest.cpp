/*
 * Checks how pictures are loaded from resources and files, turned into tinted or disc-masked
 * copies, fitted into a box and matched with an encoder for saving. The loading and creating
 * functions return a bitmap that the caller must delete, or null when there is no source picture.
 * The fitted draws instead delete the image they are given only if their last argument asks for
 * it. The tests call those three draws through one local dispatcher, so the same cases can run
 * against each. Resource tests depend on the pictures compiled in under 9001 and 9002.
 */
#include "KVRSDK/ImageHelpers.h"
#include "KVRSDK/GdiplusSetup.h"

#include "tests/KVRSDK/DrawingHelpers/DrawingTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using namespace Gdiplus;
using kvrtest::Canvas;
using kvrtest::kClear;

// The pictures compiled into this test program (see CMakeLists.txt).
constexpr UINT kPicturePng = 9001; // 60 x 40: red disc, blue bar, transparent corners
constexpr UINT kPictureBmp = 9002; // 4 x 2, 32-bit: top row opaque green, bottom half-transparent blue
constexpr UINT kNoPicture = 9999;

// An ARGB word holds alpha in its top byte, then red, green and blue. The casts keep the lowest
// byte after the shift, so 0x800000FF gives alpha 0x80, red 0 and blue 0xFF.
BYTE alpha(ARGB value) {
    return static_cast<BYTE>(value >> 24);
}
BYTE red(ARGB value) {
    return static_cast<BYTE>(value >> 16);
}
BYTE blue(ARGB value) {
    return static_cast<BYTE>(value);
}

TEST(LoadPngResource, LoadsPngThenBitmapResourcesAndNothingElse) {
    std::unique_ptr<Bitmap> png(LoadPngResource(kPicturePng));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->GetWidth(), 60u);
    EXPECT_EQ(png->GetHeight(), 40u);
    EXPECT_EQ(alpha(Canvas::pixel(*png, 0, 0)), 0);
    EXPECT_EQ(Canvas::pixel(*png, 30, 5), 0xFFDC1E28u);

    std::unique_ptr<Bitmap> bmp(LoadPngResource(kPictureBmp));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(bmp->GetWidth(), 4u);
    EXPECT_EQ(Canvas::pixel(*bmp, 1, 0), 0xFF00FF00u); // the bits as they stand, top row up
    // Blue stays at FF beside an alpha of 80, so the colour has not been multiplied by its alpha.
    EXPECT_EQ(Canvas::pixel(*bmp, 2, 1), 0x800000FFu);

    EXPECT_EQ(LoadPngResource(kNoPicture), nullptr);
}

// The picture is written anew for each test into that test's own folder. The two halves differ in
// colour so that a test can tell which part of the picture landed where.
class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 60 x 30 file: left half red, right half blue.
        QImage image(60, 30, QImage::Format_ARGB32);
        image.fill(QColor(255, 0, 0));
        for (int y = 0; y < 30; ++y)
            for (int x = 30; x < 60; ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        path = QString::fromStdString(dir.file("picture.png"));
        // If saving fails here, the test body is not run, so no load is tried on a file that was
        // never written.
        ASSERT_TRUE(image.save(path));
    }
    kvrtest::TempDir dir;
    QString path;
};

TEST_F(ImageFileTest, LoadsAtItsOwnSizeOrFittedOrCoveringABox) {
    // A width and height of 0 ask for the picture's own size.
    std::unique_ptr<Bitmap> own(LoadImageFile(path, 0, 0, Color(0), FALSE));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetWidth(), 60u);
    EXPECT_EQ(own->GetHeight(), 30u);
    EXPECT_EQ(own->GetPixelFormat(), PixelFormat32bppPARGB);

    // Inside a 40 x 40 box: 40 x 20 centred, transparent above and below.
    std::unique_ptr<Bitmap> inside(LoadImageFile(path, 40, 40, Color(0), FALSE));
    ASSERT_TRUE(inside);
    EXPECT_EQ(alpha(Canvas::pixel(*inside, 20, 3)), 0);
    EXPECT_EQ(red(Canvas::pixel(*inside, 5, 20)), 255);

    // With a background the margins take it.
    std::unique_ptr<Bitmap> backed(LoadImageFile(path, 40, 40, Color(0xFF00FF00), FALSE));
    EXPECT_EQ(Canvas::pixel(*backed, 20, 3), 0xFF00FF00u);

    // Covering: 80 x 40 centred, cropped left and right; no margins.
    std::unique_ptr<Bitmap> cover(LoadImageFile(path, 40, 40, Color(0), TRUE));
    ASSERT_TRUE(cover);
    EXPECT_EQ(alpha(Canvas::pixel(*cover, 20, 1)), 255);
    EXPECT_EQ(red(Canvas::pixel(*cover, 2, 20)), 255);
    EXPECT_EQ(blue(Canvas::pixel(*cover, 37, 20)), 255);

    EXPECT_EQ(LoadImageFile(QString::fromStdString(dir.file("missing.png")), 0, 0, Color(0), FALSE), nullptr);
}

TEST(CreateTintedImage, MultipliesEveryPixelByTheTint) {
    // White makes the result equal to the tint itself, as 255 x 128 / 255 = 128. The tolerance of
    // 1 allows for rounding.
    Bitmap white(8, 8, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before the bitmap is passed on as a source.
        Graphics graphics(&white);
        graphics.Clear(Color(0xFFFFFFFF));
    }
    std::unique_ptr<Bitmap> tinted(CreateTintedImage(&white, Color(255, 255, 128, 0)));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->GetPixelFormat(), PixelFormat32bppPARGB);
    const ARGB pixel = Canvas::pixel(*tinted, 4, 4);
    EXPECT_EQ(alpha(pixel), 255);
    EXPECT_EQ(red(pixel), 255);
    EXPECT_NEAR(static_cast<BYTE>(pixel >> 8), 128, 1);
    EXPECT_EQ(blue(pixel), 0);

    // The tint's alpha is multiplied in as well, so an opaque white pixel becomes half
    // transparent.
    std::unique_ptr<Bitmap> faded(CreateTintedImage(&white, Color(128, 255, 255, 255)));
    EXPECT_NEAR(alpha(Canvas::pixel(*faded, 4, 4)), 128, 1);
    EXPECT_EQ(CreateTintedImage(nullptr, Color(0xFFFFFFFF)), nullptr);
}

TEST(CreateCircleMaskImage, ShowsTheDiscsWhereThePictureIsOpaque) {
    const Color colors[] = {Color(255, 0, 200, 0), Color(255, 0, 0, 200)};
    // The first disc is drawn at full size and the second at 0.4 of it, both around the centre.
    const double values[] = {1.0, 0.4};
    std::unique_ptr<Bitmap> mask(CreateCircleMaskImage(kPicturePng, colors, 2, values));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetWidth(), 70u); // the larger side 60 + 10
    EXPECT_EQ(mask->GetHeight(), 70u);
    EXPECT_EQ(mask->GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(alpha(Canvas::pixel(*mask, 1, 1)), 0);     // outside the fitted picture
    EXPECT_EQ(alpha(Canvas::pixel(*mask, 35, 35)), 255); // on the picture's bar
    const ARGB centre = Canvas::pixel(*mask, 35, 35);    // inside the small blue disc
    // Both discs cover the centre, so more blue than green shows that the later entry lies on top.
    // Comparing the channels avoids depending on the exact blend with the picture.
    EXPECT_GT(blue(centre), static_cast<BYTE>(centre >> 8));
    // This point is 27 pixels left of the centre, beyond the small disc but still within the large
    // one.
    const ARGB ring = Canvas::pixel(*mask, 8, 35); // only the large green disc
    EXPECT_GT(static_cast<BYTE>(ring >> 8), blue(ring));

    EXPECT_EQ(CreateCircleMaskImage(kNoPicture, colors, 2, values), nullptr);
    // With a count of 0 the values may be null, and a bitmap still comes back.
    std::unique_ptr<Bitmap> noDiscs(CreateCircleMaskImage(kPicturePng, colors, 0, nullptr));
    ASSERT_TRUE(noDiscs);
}

enum class Draw { Fitted, ScaledToFit, FittedAuto };

// Leaving out the last argument keeps the image with the caller, as bitmaps on the stack require.
RectF draw(Draw kind, Graphics* g, Image* image, RectF box, BOOL left, BOOL top, BOOL remove = FALSE) {
    switch (kind) {
    case Draw::Fitted:
        return DrawImageFitted(g, image, box.X, box.Y, box.Width, box.Height, left, top, remove);
    case Draw::ScaledToFit:
        return DrawImageScaledToFit(g, image, box.X, box.Y, box.Width, box.Height, left, top, remove);
    case Draw::FittedAuto:
        return DrawImageFittedAuto(g, image, box.X, box.Y, box.Width, box.Height, left, top, remove);
    }
    // Each enumerator returns above, but an enum variable could hold another value, so the
    // function still needs a result here.
    return RectF();
}

TEST(FittedDraws, ReturnTheRectangleDrawnInto) {
    Bitmap small(50, 20, PixelFormat32bppARGB);
    Bitmap large(400, 200, PixelFormat32bppARGB);
    const RectF box(0, 0, 100, 100);
    // Fitted only shrinks: 50 x 20 keeps its size and is centred at (100 - 50) / 2 = 25 and (100 -
    // 20) / 2 = 40, while 400 x 200 is scaled by 0.25. ScaledToFit also enlarges, so 50 x 20
    // doubles to 100 x 40 at y = 30. The left and top flags replace centring by the box's own
    // edge.
    const struct {
        Draw kind;
        Bitmap* image;
        BOOL left, top;
        RectF expected;
    } cases[] = {
        {Draw::Fitted, &small, FALSE, FALSE, {25, 40, 50, 20}},
        {Draw::Fitted, &large, FALSE, FALSE, {0, 25, 100, 50}},
        {Draw::Fitted, &small, TRUE, TRUE, {0, 0, 50, 20}},
        {Draw::ScaledToFit, &small, FALSE, FALSE, {0, 30, 100, 40}},
        {Draw::ScaledToFit, &small, FALSE, TRUE, {0, 0, 100, 40}},
        {Draw::FittedAuto, &small, FALSE, FALSE, {0, 30, 100, 40}}, // smaller: enlarged
        {Draw::FittedAuto, &large, FALSE, FALSE, {0, 25, 100, 50}},
    };
    Canvas canvas(100, 100);
    for (const auto& c : cases) {
        const RectF r = draw(c.kind, canvas.graphics.get(), c.image, box, c.left, c.top);
        // A scoped enum has no stream output of its own, so its number is printed on failure.
        const int kind = static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(r.X, c.expected.X) << kind;
        EXPECT_FLOAT_EQ(r.Y, c.expected.Y) << kind;
        EXPECT_FLOAT_EQ(r.Width, c.expected.Width) << kind;
        EXPECT_FLOAT_EQ(r.Height, c.expected.Height) << kind;
    }
    // The interpolation mode stays changed on the caller's graphics after the draws.
    EXPECT_EQ(canvas.graphics->GetInterpolationMode(), InterpolationModeHighQualityBicubic);
}

TEST(FittedDraws, DrawNothingWithoutGraphicsOrImageAndDeleteTheImageWhenAsked) {
    Canvas canvas(100, 100);
    // This bitmap lives on the stack and must never be passed with the delete flag set.
    Bitmap image(10, 10, PixelFormat32bppARGB);
    for (Draw kind : {Draw::Fitted, Draw::ScaledToFit, Draw::FittedAuto}) {
        for (const RectF& r :
             {draw(kind, nullptr, &image, RectF(0, 0, 50, 50), FALSE, FALSE),
              draw(kind, canvas.graphics.get(), nullptr, RectF(0, 0, 50, 50), FALSE, FALSE)}) {
            EXPECT_EQ(r.Width, 0);
            EXPECT_EQ(r.Height, 0);
        }
        // Handed over: the sanitizer reports a leak if it is not deleted,
        // whether or not there was a graphics to draw it on.
        for (Graphics* graphics : {canvas.graphics.get(), static_cast<Graphics*>(nullptr)})
            draw(kind, graphics, new Bitmap(10, 10, PixelFormat32bppARGB), RectF(0, 0, 50, 50), FALSE, FALSE,
                 TRUE);
    }
}

TEST(FittedDraws, PaintsThePictureIntoTheFittedRectangle) {
    Bitmap image(20, 10, PixelFormat32bppARGB);
    {
        Graphics graphics(&image);
        graphics.Clear(Color(0xFFFF0000));
    }
    Canvas canvas(100, 100);
    DrawImageFitted(canvas.graphics.get(), &image, 0, 0, 100, 100, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.at(50, 50), 0xFFFF0000u);
    // This check has to come before the second draw, which uses the same canvas. Enlarged five
    // times, the picture covers rows 25 to 74 at full width and paints this very pixel.
    EXPECT_EQ(canvas.at(2, 50), kClear); // never enlarged: 20 x 10 in the middle
    DrawImageScaledToFit(canvas.graphics.get(), &image, 0, 0, 100, 100, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.at(2, 50), 0xFFFF0000u);
}

TEST(GetEncoderClsid, FindsTheEncodersByExactMimeType) {
    CLSID png{};
    CLSID jpeg{};
    const int pngIndex = GetEncoderClsid(L"image/png", &png);
    const int jpegIndex = GetEncoderClsid(L"image/jpeg", &jpeg);
    EXPECT_GE(pngIndex, 0);
    EXPECT_GE(jpegIndex, 0);
    EXPECT_NE(pngIndex, jpegIndex);
    EXPECT_FALSE(png == jpeg);
    EXPECT_GE(GetEncoderClsid(L"image/bmp", &png), 0);
    // Other case, a shortened name and an empty one all fail, so neither prefixes nor
    // case-insensitive matches count.
    for (const WCHAR* unknown : {L"image/gif", L"image/PNG", L"image/pn", L""})
        EXPECT_EQ(GetEncoderClsid(unknown, &png), -1);
    // The class id saves in its format.
    kvrtest::TempDir dir;
    Bitmap bitmap(4, 4, PixelFormat32bppARGB);
    // The bitmap lookup above has overwritten this id, so it is fetched again before saving.
    GetEncoderClsid(L"image/png", &png);
    ASSERT_EQ(bitmap.Save(QString::fromStdString(dir.file("out.png")), &png), Ok);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(kvrtest::readFile(dir.file("out.png")).substr(1, 3), "PNG");
}

} // namespace
