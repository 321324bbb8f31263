/*
 * Paints small shapes on bitmaps and then samples single pixels on either side of the edge where
 * the geometry should end. Reading back follows the drawing: the Graphics sits in an inner block,
 * or Canvas::finish() destroys it, before the samples are taken. Sample points keep a small
 * distance from computed edges, so rounding does not decide a result. Other tests compare status
 * codes and queried state, and one draws through a QPainter and into a PDF file.
 */
#include "PixelProbe.h"
#include "tests/support/TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace Gdiplus;
using gfxtest::Canvas;
using gfxtest::isInk;
using gfxtest::near;

TEST(GraphicsTest, MillimetrePageUnitsOnA300DpiBitmap) {
    Bitmap page(600, 600, PixelFormat32bppARGB);
    // The resolution is set before the Graphics is created, since the millimetres below are
    // converted with the bitmap's 300 dpi and GetDpiX is expected to report it.
    ASSERT_EQ(page.SetResolution(300, 300), Ok);
    {
        // This Graphics lives only inside the block, so drawing has ended by the time GetPixel
        // reads the page.
        Graphics g(&page);
        g.Clear(Color(255, 255, 255));
        ASSERT_EQ(g.SetPageUnit(UnitMillimeter), Ok);
        SolidBrush black(Color(0, 0, 0));
        // 10 mm is 118.1 pixels at 300 dpi; the square spans 118 to 354.
        g.FillRectangle(&black, RectF(10, 10, 20, 20));
        Pen line(Color(255, 0, 0), 1.0f); // a millimetre wide: about 12 pixels
        g.DrawLine(&line, 10.0f, 40.0f, 30.0f, 40.0f);
        EXPECT_FLOAT_EQ(g.GetDpiX(), 300.0f);
    }
    Color c;
    const struct {
        int x, y;
        bool black;
    } samples[] = {
        {120, 120, true}, {115, 200, false}, {352, 352, true}, {357, 200, false}, {200, 357, false}};
    // The points lie two or three pixels from an edge: x = 115 is just left of 118, 352 just
    // inside 354, and 357 just beyond it.
    for (const auto& s : samples) {
        page.GetPixel(s.x, s.y, &c);
        EXPECT_EQ(isInk(c), s.black) << s.x << "," << s.y;
    }
    // The red line at y = 40 mm (472 px) is about 12 pixels thick.
    page.GetPixel(200, 472, &c);
    EXPECT_TRUE(near(c, Color(255, 0, 0), 2));
    // The line spans 39.5 to 40.5 mm, about 466.5 to 478.3 px, so row 467 is just inside its upper
    // edge and row 480 just below the lower one.
    page.GetPixel(200, 467, &c);
    EXPECT_TRUE(near(c, Color(255, 0, 0), 2));
    page.GetPixel(200, 480, &c);
    EXPECT_TRUE(near(c, Color(255, 255, 255), 2));
}

TEST(GraphicsTest, PageUnitsAndScale) {
    struct Case {
        Unit unit;
        REAL scale;
        REAL size;      // in page units
        int expectedPx; // at 300 dpi
    };
    // The expected width is size times scale times pixels per unit. At 300 dpi, 72 points are one
    // inch, or 300 px; a document unit is 1/300 inch, so 150 give 150 px; 50 pixels at scale 2
    // give 100.
    const Case cases[] = {
        {UnitInch, 1.0f, 1.0f, 300},   {UnitPoint, 1.0f, 72.0f, 300},  {UnitDocument, 1.0f, 150.0f, 150},
        {UnitPixel, 2.0f, 50.0f, 100}, {UnitDisplay, 1.0f, 80.0f, 80}, // display is pixels on a bitmap
    };
    for (const Case& k : cases) {
        // The page is never cleared, so pixels the rectangle misses keep alpha 0 and alpha alone
        // tells inside from outside. At 400 px wide it has room beyond the widest case of 300.
        Bitmap page(400, 10, PixelFormat32bppARGB);
        page.SetResolution(300, 300);
        {
            Graphics g(&page);
            g.SetPageUnit(k.unit);
            g.SetPageScale(k.scale);
            SolidBrush black(Color(0, 0, 0));
            g.FillRectangle(&black, 0.0f, 0.0f, k.size, 10.0f);
        }
        Color inside;
        Color outside;
        page.GetPixel(k.expectedPx - 2, 0, &inside);
        page.GetPixel(k.expectedPx + 1, 0, &outside);
        EXPECT_EQ(inside.GetA(), 255) << k.unit;
        EXPECT_EQ(outside.GetA(), 0) << k.unit;
    }
    Bitmap b(10, 10);
    Graphics g(&b);
    // World units name coordinates before the page mapping and so cannot be the page unit. A scale
    // of 0 would collapse the page to nothing.
    EXPECT_EQ(g.SetPageUnit(UnitWorld), InvalidParameter);
    EXPECT_EQ(g.SetPageScale(0.0f), InvalidParameter);
}

TEST(GraphicsTest, PixelCentresFollowThePixelOffsetMode) {
    // With GDI+'s default offset, a 1-pixel line on y = 5 fills row 5 alone;
    // with the half offset it straddles rows 4 and 5.
    for (const PixelOffsetMode mode : {PixelOffsetModeDefault, PixelOffsetModeHalf}) {
        Canvas c(20, 10);
        // Antialiasing is needed here because it turns partial coverage of a row into grey, which
        // is what separates the two modes.
        c.graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        c.graphics->SetPixelOffsetMode(mode);
        Pen pen(Color(0, 0, 0), 1);
        c.graphics->DrawLine(&pen, 0, 5, 20, 5);
        c.finish();
        if (mode == PixelOffsetModeDefault) {
            EXPECT_TRUE(near(c.at(10, 5), Color(0, 0, 0), 8));
            EXPECT_TRUE(near(c.at(10, 4), Color(255, 255, 255), 8));
        } else {
            // In this mode row 5 covers y from 5 to 6 and the line covers 4.5 to 5.5, so rows 4
            // and 5 are each half covered: half black on white is about 128.
            EXPECT_TRUE(near(c.at(10, 5), Color(128, 128, 128), 4));
            EXPECT_TRUE(near(c.at(10, 4), Color(128, 128, 128), 4));
        }
    }
}

TEST(GraphicsTest, WorldTransformOrder) {
    Canvas c(100, 100);
    SolidBrush black(Color(0, 0, 0));
    c.graphics->TranslateTransform(50, 0);
    c.graphics->ScaleTransform(2, 2); // prepended: scale first, then move
    // The rectangle becomes 20 by 20 and lands at x 50 to 70. Had the scale been applied after the
    // move, it would start at x = 100 and OffsetX would be 100.
    c.graphics->FillRectangle(&black, 0, 0, 10, 10);
    Matrix m;
    c.graphics->GetTransform(&m);
    EXPECT_FLOAT_EQ(m.OffsetX(), 50);
    c.finish();
    // This point is inked only if the scale took effect, since an unscaled square would end at
    // (60, 10).
    EXPECT_TRUE(isInk(c.at(65, 15)));
    EXPECT_FALSE(isInk(c.at(45, 5)));
    EXPECT_FALSE(isInk(c.at(75, 5)));
}

TEST(GraphicsTest, ClipsCombineAndStayInDeviceSpace) {
    struct Case {
        const char* name;
        CombineMode second;
        bool leftPainted;   // (15, 50): only in the first rectangle
        bool middlePainted; // (50, 50): in both
        bool rightPainted;  // (85, 50): only in the second
    };
    // The first clip covers x 10 to 70 and the second 30 to 90, so they share 30 to 70. Exclude
    // keeps the first without the second, and complement keeps the second without the first.
    const Case cases[] = {
        {"replace", CombineModeReplace, false, true, true},
        {"intersect", CombineModeIntersect, false, true, false},
        {"union", CombineModeUnion, true, true, true},
        {"exclude", CombineModeExclude, true, false, false},
        {"xor", CombineModeXor, true, false, true},
        {"complement", CombineModeComplement, false, false, true},
    };
    for (const Case& k : cases) {
        Canvas c(100, 100);
        c.graphics->SetClip(RectF(10, 10, 60, 80));
        c.graphics->SetClip(RectF(30, 10, 60, 80), k.second);
        // A later transform does not move the clip.
        c.graphics->TranslateTransform(-500, 0);
        SolidBrush black(Color(0, 0, 0));
        // Moved by -500, the rectangle covers x -100 to 200, the whole canvas, so only the clip
        // decides which samples are inked.
        c.graphics->FillRectangle(&black, 400, 0, 300, 100);
        c.finish();
        EXPECT_EQ(isInk(c.at(15, 50)), k.leftPainted) << k.name;
        EXPECT_EQ(isInk(c.at(50, 50)), k.middlePainted) << k.name;
        EXPECT_EQ(isInk(c.at(85, 50)), k.rightPainted) << k.name;
        // Both clips end at y = 90, so no combination may paint here.
        EXPECT_FALSE(isInk(c.at(50, 95))) << k.name;
    }
}

TEST(GraphicsTest, ClipByPathRegionAndQueries) {
    Canvas c(100, 100);
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 100, 100);
    c.graphics->SetClip(&circle);
    EXPECT_TRUE(c.graphics->IsVisible(50, 50));
    // The circle has radius 50 around (50, 50), and (2, 2) is about 68 away from that centre
    // although it lies within the bounding box.
    EXPECT_FALSE(c.graphics->IsVisible(2, 2));
    Region hole(RectF(40, 40, 20, 20));
    c.graphics->ExcludeClip(&hole);
    RectF bounds;
    c.graphics->GetClipBounds(&bounds);
    // A hole in the middle removes area but does not move the outer edges, so the bounds stay 100
    // wide.
    EXPECT_NEAR(bounds.Width, 100, 1.0);
    SolidBrush black(Color(0, 0, 0));
    c.graphics->FillRectangle(&black, 0, 0, 100, 100);
    // The fill comes before the reset, so the pixels sampled later still show the clip. Resetting
    // makes the clip unbounded, which is why it must not count as empty.
    c.graphics->ResetClip();
    EXPECT_FALSE(c.graphics->IsClipEmpty());
    c.finish();
    EXPECT_TRUE(isInk(c.at(20, 50)));
    EXPECT_FALSE(isInk(c.at(3, 3)));
    EXPECT_FALSE(isInk(c.at(50, 50)));
}

TEST(GraphicsTest, SaveAndRestoreReturnToTheSavedState) {
    Canvas c(100, 100);
    // Two states are nested: `outer` holds the defaults, `inner` the clip, translation and
    // smoothing set after it. Restoring `inner` undoes the page unit alone, and restoring `outer`
    // undoes the rest.
    const GraphicsState outer = c.graphics->Save();
    c.graphics->SetClip(RectF(0, 0, 10, 10));
    c.graphics->TranslateTransform(30, 30);
    c.graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    const GraphicsState inner = c.graphics->Save();
    c.graphics->SetPageUnit(UnitInch);
    c.graphics->Restore(inner);
    EXPECT_EQ(c.graphics->GetPageUnit(), UnitDisplay);
    c.graphics->Restore(outer);
    EXPECT_EQ(c.graphics->GetSmoothingMode(), SmoothingModeDefault);
    Matrix m;
    c.graphics->GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
    // Going back to `outer` also discards the states saved after it, so `inner` no longer names
    // anything.
    EXPECT_EQ(c.graphics->Restore(inner), Ok); // already dropped: no change
    SolidBrush black(Color(0, 0, 0));
    c.graphics->FillRectangle(&black, 50, 50, 10, 10);
    c.finish();
    // With the translation of 30 still active the square would land at 80 to 90, so ink here shows
    // that the transform is gone as well.
    EXPECT_TRUE(isInk(c.at(55, 55))); // the clip of the saved state is gone
}

TEST(GraphicsTest, ClearReplacesPixelsAndSourceCopyKeepsAlpha) {
    Bitmap b(10, 10, PixelFormat32bppARGB);
    {
        Graphics g(&b);
        g.Clear(Color(255, 255, 0, 0));
        g.Clear(Color(0, 0, 0, 0)); // transparent replaces, it does not blend
        g.SetCompositingMode(CompositingModeSourceCopy);
        SolidBrush half(Color(128, 0, 0, 255));
        g.FillRectangle(&half, 0, 0, 5, 10);
    }
    Color c;
    // x = 8 is right of the filled strip, which ends at 5, so this pixel shows the second Clear
    // alone.
    b.GetPixel(8, 5, &c);
    EXPECT_EQ(c.GetA(), 0);
    b.GetPixel(2, 5, &c);
    EXPECT_TRUE(near(c, Color(128, 0, 0, 255), 2));
}

TEST(GraphicsTest, DrawsThroughAPainterAndOnAPdfPage) {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(10, 10); // the window's own mapping stays underneath
        painter.setRenderHint(QPainter::Antialiasing);
        {
            Graphics g(&painter);
            SolidBrush black(Color(0, 0, 0));
            // Smoothing is switched off while the painter has antialiasing on, so the later check
            // of the render hint proves that the painter's own setting came back.
            g.SetSmoothingMode(SmoothingModeNone);
            g.ScaleTransform(3, 3);
            // A third of 10 scaled by 3 gives 10 px, and the painter's translation puts the square
            // at 10 to 20 in the image.
            g.FillRectangle(&black, 0.0f, 0.0f, 10.0f / 3, 10.0f / 3);
        }
        // The painter comes back as it was handed over.
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
        EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 10));
    }
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));

    kvrtest::TempDir dir;
    const QString pdf = QString::fromStdString(dir.file("page.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // Declared after the writer, the Graphics is destroyed first and stops painting while its
        // device still exists. Both are gone before the file size is read.
        Graphics g(static_cast<QPaintDevice*>(&writer));
        ASSERT_EQ(g.GetLastStatus(), Ok);
        EXPECT_FLOAT_EQ(g.GetDpiX(), 300.0f);
        g.SetPageUnit(UnitMillimeter);
        Pen pen(Color(0, 0, 0), 0.5f);
        g.DrawRectangle(&pen, RectF(10, 10, 50, 20));
        Font font(L"Arial", 5, FontStyleRegular, UnitMillimeter);
        SolidBrush black(Color(0, 0, 0));
        g.DrawString(L"Report", -1, &font, PointF(12, 12), &black);
    }
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST(GraphicsTest, RejectsMissingObjects) {
    Canvas c(10, 10);
    EXPECT_EQ(c.graphics->DrawLine(nullptr, 0, 0, 5, 5), InvalidParameter);
    EXPECT_EQ(c.graphics->FillRectangle(nullptr, 0, 0, 5, 5), InvalidParameter);
    EXPECT_EQ(c.graphics->DrawImage(nullptr, 0, 0), InvalidParameter);
    EXPECT_EQ(c.graphics->DrawPath(nullptr, nullptr), InvalidParameter);
    // The cast picks one constructor, because a bare nullptr would fit several pointer overloads.
    Graphics none(static_cast<Image*>(nullptr));
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    SolidBrush black(Color(0, 0, 0));
    // The brush is valid here, so the error comes from the Graphics, which has no surface to draw
    // on.
    EXPECT_EQ(none.FillRectangle(&black, 0, 0, 1, 1), WrongState);
}

TEST(GraphicsTest, SeveralGraphicsOnOneBitmapKeepTheirOwnSettings) {
    Bitmap canvas(100, 100, PixelFormat32bppPARGB);
    SolidBrush black(Color(0, 0, 0));
    {
        Graphics outer(&canvas);
        outer.Clear(Color(255, 255, 255));
        outer.TranslateTransform(50, 0);
        {
            Graphics inner(&canvas);
            ASSERT_EQ(inner.GetLastStatus(), Ok);
            inner.SetClip(RectF(0, 0, 10, 10));
            inner.FillRectangle(&black, 0, 0, 100, 100);
            outer.FillRectangle(&black, 0, 50, 10, 10); // neither clipped nor moved by `inner`
            inner.FillRectangle(&black, 0, 50, 10, 10); // still clipped
        }
        // Drawn after `inner` is gone, this square must still be moved by 50, to x 70 to 80.
        outer.FillRectangle(&black, 20, 80, 10, 10);
    }
    Color c;
    // (5, 55) would be inked if `inner` lost its clip or `outer` its translation; (20, 20) only if
    // the clip failed.
    const struct {
        int x, y;
        bool ink;
    } samples[] = {{5, 5, true}, {20, 20, false}, {55, 55, true}, {5, 55, false}, {75, 85, true}};
    for (const auto& s : samples) {
        canvas.GetPixel(s.x, s.y, &c);
        EXPECT_EQ(isInk(c), s.ink) << s.x << "," << s.y;
    }
    // A copy made while drawing goes on keeps the pixels it was made with.
    Graphics g(&canvas);
    EXPECT_EQ(canvas.RotateFlip(Rotate90FlipNone), ObjectBusy); // would pull the pixels from under it
    std::unique_ptr<Image> copy(canvas.Clone());
    g.Clear(Color(255, 0, 0));
    Color copied;
    // (20, 20) was white when the clone was made, so red here would mean that the copy shares its
    // pixels with the canvas.
    static_cast<Bitmap*>(copy.get())->GetPixel(20, 20, &copied);
    EXPECT_TRUE(near(copied, Color(255, 255, 255)));
}
