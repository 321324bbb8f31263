/*
 * Checks bitmaps by their pixels: a value worked out by hand goes in through one route and is read
 * back through another, such as a locked buffer, a drawing or a file. Errors are read as status
 * codes; a constructor or factory leaves its own in GetLastStatus, so even a failed picture is an
 * object that can be asked. Where a Graphics draws, an inner block ends its life before the pixels
 * are read. Results that may be rounded or compressed are compared with a tolerance.
 */
#include "PixelProbe.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace Gdiplus;
using gfxtest::near;

namespace {

// The codec list takes two calls: the first gives the count and the size in bytes, the second
// fills the buffer. The strings that MimeType points to lie in that same buffer, so it has to live
// through the search; the class id is returned by value and may outlive it.
CLSID encoderFor(const wchar_t* mime) {
    UINT count = 0;
    UINT size = 0;
    GetImageEncodersSize(&count, &size);
    std::vector<unsigned char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (std::wcscmp(codecs[i].MimeType, mime) == 0)
            return codecs[i].Clsid;
    // ADD_FAILURE records the failure and carries on, because the fatal gtest macros cannot be
    // used in a function that returns a value.
    ADD_FAILURE() << "no encoder";
    return CLSID{};
}

// Red follows x and green follows y, so a shifted or mirrored picture changes the pixel compared:
// (5, 4) is (100, 120, 77). The casts wrap in larger pictures, from x = 13 (260 becomes 4) and y =
// 9 (270 becomes 14).
Bitmap pattern(int w, int h, PixelFormat format) {
    Bitmap b(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Color(255, static_cast<BYTE>(x * 20), static_cast<BYTE>(y * 30), 77));
    return b;
}

} // namespace

TEST(BitmapTest, LockBitsRoundTripInEveryFormat) {
    struct Case {
        PixelFormat format;
        int bytesPerPixel;
    };
    const Case cases[] = {{PixelFormat32bppARGB, 4},
                          {PixelFormat32bppPARGB, 4},
                          {PixelFormat32bppRGB, 4},
                          {PixelFormat24bppRGB, 3}};
    for (const Case& c : cases) {
        Bitmap b(5, 4, PixelFormat32bppARGB);
        BitmapData data{};
        ASSERT_EQ(b.LockBits(nullptr, ImageLockModeWrite, c.format, &data), Ok);
        // Rows may be padded, so the stride is only bounded from below and rows are stepped by it.
        // Five pixels of 3 bytes take 15 bytes, which an alignment to 4 bytes makes 16.
        EXPECT_GE(data.Stride, 5 * c.bytesPerPixel);
        for (UINT y = 0; y < data.Height; ++y) {
            auto* row = static_cast<BYTE*>(data.Scan0) + y * data.Stride;
            for (UINT x = 0; x < data.Width; ++x) {
                BYTE* p = row + x * c.bytesPerPixel;
                p[0] = static_cast<BYTE>(10 * x); // blue first, as on Windows
                p[1] = static_cast<BYTE>(20 * y);
                p[2] = 200;
                if (c.bytesPerPixel == 4)
                    p[3] = 255;
            }
        }
        // The bitmap stays 32 bit ARGB whatever format was locked, so the written bytes must have
        // been converted back once this returns. Pixel (3, 2) then has blue 10 * 3, green 20 * 2
        // and red 200.
        ASSERT_EQ(b.UnlockBits(&data), Ok);
        Color pixel;
        b.GetPixel(3, 2, &pixel);
        EXPECT_EQ(pixel.GetValue(), Color(255, 200, 40, 30).GetValue()) << c.format;

        // Scan0 of a partial lock is the corner of the rectangle, here (1, 1), so pixel (3, 2)
        // lies one stride down and two pixels to the right.
        Rect part(1, 1, 3, 2);
        ASSERT_EQ(b.LockBits(&part, ImageLockModeRead, c.format, &data), Ok);
        const BYTE* p =
            static_cast<const BYTE*>(data.Scan0) + data.Stride + 2 * c.bytesPerPixel; // pixel (3, 2)
        EXPECT_EQ(p[0], 30);
        EXPECT_EQ(p[1], 40);
        EXPECT_EQ(p[2], 200);
        // A second lock is refused while the first is held, and the refusal must leave the first
        // one intact: the unlock that follows still succeeds.
        EXPECT_EQ(b.LockBits(&part, ImageLockModeRead, c.format, &data), WrongState);
        ASSERT_EQ(b.UnlockBits(&data), Ok);
    }
    Bitmap b(4, 4);
    BitmapData data{};
    // The rectangle ends at 6 on a bitmap 4 pixels wide and high. The refused lock leaves nothing
    // locked, hence WrongState from the unlock.
    Rect outside(2, 2, 4, 4);
    EXPECT_EQ(b.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
    EXPECT_EQ(b.UnlockBits(&data), WrongState);
}

TEST(BitmapTest, PremultipliedAndStraightAlphaConvert) {
    Bitmap b(1, 1, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color(128, 255, 0, 0));
    BitmapData data{};
    ASSERT_EQ(b.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    const BYTE* p = static_cast<const BYTE*>(data.Scan0);
    EXPECT_EQ(p[3], 128);
    // 255 * 128 / 255 gives 128; a red left unscaled would still be 255.
    EXPECT_NEAR(p[2], 128, 1); // red scaled by alpha
    b.UnlockBits(&data);

    // The colour is given straight, stored multiplied by its alpha and divided again when read.
    // Both steps round, hence the tolerance of 2.
    Bitmap premultiplied(1, 1, PixelFormat32bppPARGB);
    premultiplied.SetPixel(0, 0, Color(128, 255, 0, 0));
    Color back;
    premultiplied.GetPixel(0, 0, &back);
    EXPECT_TRUE(near(back, Color(128, 255, 0, 0), 2));
}

TEST(BitmapTest, ColourMatrixGreyKeyAndGamma) {
    Bitmap source(2, 1, PixelFormat32bppARGB);
    source.SetPixel(0, 0, Color(255, 0, 0));
    source.SetPixel(1, 0, Color(0, 255, 0));
    // Rows stand for the source channels and columns for the results, so each pure colour shows
    // its own weight: 0.299 * 255 is 76 for red, 0.587 * 255 is 150 for green.
    ColorMatrix grey = {{{0.299f, 0.299f, 0.299f, 0, 0},
                         {0.587f, 0.587f, 0.587f, 0, 0},
                         {0.114f, 0.114f, 0.114f, 0, 0},
                         {0, 0, 0, 1, 0},
                         {0, 0, 0, 0, 1}}};
    ImageAttributes attributes;
    attributes.SetColorMatrix(&grey);
    Bitmap target(2, 1, PixelFormat32bppARGB);
    {
        Graphics g(&target);
        g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        g.DrawImage(&source, RectF(0, 0, 2, 1), 0, 0, 2, 1, UnitPixel, &attributes);
    }
    Color c;
    target.GetPixel(0, 0, &c);
    EXPECT_TRUE(near(c, Color(76, 76, 76), 2));
    target.GetPixel(1, 0, &c);
    EXPECT_TRUE(near(c, Color(150, 150, 150), 2));

    // A colour key makes its range transparent; gamma darkens mid tones.
    ImageAttributes keyed;
    // A pixel is keyed out when its channels lie between the two colours. Red (255, 0, 0) does;
    // the green pixel has red 0, below 250, and keeps its alpha.
    keyed.SetColorKey(Color(250, 0, 0), Color(255, 10, 10));
    const QImage k = keyed.apply(source.qimage());
    EXPECT_EQ(qAlpha(k.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(k.pixel(1, 0)), 255);
    ImageAttributes gamma;
    // The exponent works on the channel as a fraction: (128 / 255)^2 * 255 is about 64.
    gamma.SetGamma(2.0f);
    Bitmap mid(1, 1);
    mid.SetPixel(0, 0, Color(128, 128, 128));
    EXPECT_NEAR(qRed(gamma.apply(mid.qimage()).pixel(0, 0)), 64, 1);

    // The tint matrix of tinted pictures: each channel scaled.
    ColorMatrix tint = {
        {{1, 0, 0, 0, 0}, {0, 0.5f, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    ImageAttributes tinted;
    tinted.SetColorMatrix(&tint);
    Bitmap white(1, 1);
    white.SetPixel(0, 0, Color(255, 255, 255));
    // The conversion to straight ARGB comes before the reading, since in a premultiplied pixel the
    // halved green would be halved once more by the alpha, to about 64.
    const QColor t =
        QColor::fromRgba(tinted.apply(white.qimage()).convertToFormat(QImage::Format_ARGB32).pixel(0, 0));
    EXPECT_NEAR(t.alpha(), 128, 1);
    EXPECT_NEAR(t.green(), 128, 2);
    EXPECT_EQ(t.blue(), 0);
}

TEST(BitmapTest, SaveAndLoadEachEncoder) {
    kvrtest::TempDir dir;
    const Bitmap original = pattern(8, 6, PixelFormat32bppARGB);
    struct Case {
        const wchar_t* mime;
        const char* name;
        int tolerance;
    };
    // PNG and BMP must give back the exact pixel; JPEG is lossy and gets a wide tolerance. Each
    // case leaves one file, which the count after the loop relies on.
    const Case cases[] = {
        {L"image/png", "a.png", 0}, {L"image/bmp", "a.bmp", 0}, {L"image/jpeg", "a.jpg", 40}};
    Bitmap copy(original);
    for (const Case& c : cases) {
        const QString path = QString::fromStdString(dir.file(c.name));
        const CLSID clsid = encoderFor(c.mime);
        ASSERT_EQ(copy.Save(path, &clsid), Ok) << c.name;
        Bitmap loaded(path);
        ASSERT_EQ(loaded.GetLastStatus(), Ok) << c.name;
        EXPECT_EQ(loaded.GetWidth(), 8u);
        Color a;
        Color b;
        original.GetPixel(5, 4, &a);
        loaded.GetPixel(5, 4, &b);
        EXPECT_TRUE(near(a, b, c.tolerance)) << c.name;
    }
    // No temporary file is left beside the pictures.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList(QDir::Files).size(), 3);

    // JPEG quality: the lower quality makes the smaller file.
    const Bitmap photo = pattern(64, 64, PixelFormat32bppRGB);
    // The picture of 64 by 64 pixels is large enough for the pattern to wrap, which gives hard
    // edges that cost more bytes at a high quality.
    const CLSID jpeg = encoderFor(L"image/jpeg");
    Bitmap photoCopy(photo);
    for (const ULONG quality : {ULONG(20), ULONG(95)}) {
        // The parameter holds the address of the value, not a copy, so q has to stay alive until
        // Save returns.
        ULONG q = quality;
        EncoderParameters params{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &q}}};
        ASSERT_EQ(photoCopy.Save(QString::fromStdString(dir.file(std::to_string(quality) + ".jpg")), &jpeg,
                                 &params),
                  Ok);
    }
    EXPECT_LT(QFile(QString::fromStdString(dir.file("20.jpg"))).size(),
              QFile(QString::fromStdString(dir.file("95.jpg"))).size());

    CLSID unknown{};
    EXPECT_EQ(copy.Save(QString::fromStdString(dir.file("x.tif")), &unknown), UnknownImageFormat);
}

TEST(BitmapTest, LoadFailuresAndMemory) {
    kvrtest::TempDir dir;
    EXPECT_EQ(Bitmap(QString::fromStdString(dir.file("missing.png"))).GetLastStatus(), FileNotFound);
    // The file exists but holds no picture, so the status must tell unreadable content from a
    // missing file.
    const std::string junk = dir.write("junk.png", "not a picture");
    EXPECT_EQ(Bitmap(QString::fromStdString(junk)).GetLastStatus(), UnknownImageFormat);

    const Bitmap original = pattern(3, 3, PixelFormat32bppARGB);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    original.qimage().save(&buffer, "PNG");
    // The caller owns the bitmap that FromMemory returns. Even for a null buffer it must return an
    // object, because the status is asked through the pointer.
    std::unique_ptr<Bitmap> loaded(Bitmap::FromMemory(png.constData(), static_cast<size_t>(png.size())));
    EXPECT_EQ(loaded->GetLastStatus(), Ok);
    EXPECT_EQ(loaded->GetHeight(), 3u);
    std::unique_ptr<Bitmap> empty(Bitmap::FromMemory(nullptr, 0));
    EXPECT_NE(empty->GetLastStatus(), Ok);
}

TEST(BitmapTest, RotateFlipAndClone) {
    Bitmap b(3, 2, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color(255, 0, 0));
    // Turning by 180 degrees mirrors both axes and FlipX undoes the horizontal part, so the red
    // pixel moves from (0, 0) to (0, 1). The quarter turn below swaps 3 x 2 into 2 x 3.
    ASSERT_EQ(b.RotateFlip(Rotate180FlipX), Ok); // a vertical flip
    Color c;
    b.GetPixel(0, 1, &c);
    EXPECT_EQ(c.GetValue(), Color(255, 0, 0).GetValue());
    ASSERT_EQ(b.RotateFlip(Rotate90FlipNone), Ok);
    EXPECT_EQ(b.GetWidth(), 2u);
    EXPECT_EQ(b.GetHeight(), 3u);

    // The areas are measured on the turned bitmap of 2 x 3 pixels: 2 x 2 fits, while 5 x 5 from
    // (1, 1) reaches beyond it and yields a bitmap with an error status.
    std::unique_ptr<Bitmap> part(b.Clone(Rect(0, 0, 2, 2), PixelFormat32bppPARGB));
    EXPECT_EQ(part->GetLastStatus(), Ok);
    EXPECT_EQ(part->GetPixelFormat(), PixelFormat32bppPARGB);
    std::unique_ptr<Bitmap> bad(b.Clone(Rect(1, 1, 5, 5), PixelFormat32bppARGB));
    EXPECT_EQ(bad->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(Bitmap(0, 5).GetLastStatus(), InvalidParameter);
}

TEST(BitmapTest, DrawnAtItsPhysicalSizeUnlessSized) {
    Bitmap icon(10, 10, PixelFormat32bppARGB);
    {
        Graphics g(&icon);
        g.Clear(Color(0, 0, 0));
    }
    Bitmap page(100, 100, PixelFormat32bppARGB);
    page.SetResolution(192, 192); // twice the icon's 96 dpi
    {
        Graphics g(&page);
        g.SetPageUnit(UnitPixel);
        // Without a size the icon keeps its physical size: 10 pixels at 96 dpi become 20 at 192
        // dpi, so (18, 18) is covered and (22, 22) is not. With a size of 5 it covers 50 to 54
        // only, whatever the resolutions.
        g.DrawImage(&icon, 0, 0);
        g.DrawImage(&icon, 50, 50, 5, 5);
    }
    Color c;
    page.GetPixel(18, 18, &c);
    EXPECT_EQ(c.GetA(), 255);
    page.GetPixel(22, 22, &c);
    EXPECT_EQ(c.GetA(), 0);
    page.GetPixel(53, 53, &c);
    EXPECT_EQ(c.GetA(), 255);
    page.GetPixel(57, 57, &c);
    EXPECT_EQ(c.GetA(), 0);
}

TEST(BitmapTest, LoadsPicturesCompiledIntoTheProgram) {
    // Pictures are found by number, with a type name for the PNG and without one for the bitmap.
    // Pixel (3, 0) is half transparent white, which shows that the alpha channel survives loading.
    std::unique_ptr<Bitmap> png(Bitmap::FromResource(QStringLiteral("PNG"), 300));
    ASSERT_EQ(png->GetLastStatus(), Ok);
    EXPECT_EQ(png->GetWidth(), 4u);
    EXPECT_EQ(png->GetPixelFormat(), PixelFormat32bppARGB);
    Color c;
    png->GetPixel(3, 0, &c);
    EXPECT_TRUE(near(c, Color(128, 255, 255, 255), 1));

    // The rows of this picture are stored from the bottom, so reading a pixel of each row shows
    // that they come out the right way up.
    std::unique_ptr<Bitmap> bmp(Bitmap::FromResource(301));
    ASSERT_EQ(bmp->GetLastStatus(), Ok);
    bmp->GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), Color(255, 255, 0).GetValue()); // stored bottom-up
    bmp->GetPixel(2, 1, &c);
    EXPECT_EQ(c.GetValue(), Color(0, 255, 255).GetValue());

    // An unknown number still gives an object, whose status reports the failure.
    std::unique_ptr<Bitmap> missing(Bitmap::FromResource(999));
    EXPECT_EQ(missing->GetLastStatus(), InvalidParameter);
}
