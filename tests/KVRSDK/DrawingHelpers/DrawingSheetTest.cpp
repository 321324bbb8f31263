// Draws every shape and picture effect onto one sheet and writes it to
// DrawingHelpersSheet.png in the test's build folder, for people to look at.
#include "KVRSDK/ColorMath.h"
#include "KVRSDK/DrawShapes.h"
#include "KVRSDK/GdiplusSetup.h"
#include "KVRSDK/ImageHelpers.h"

#include "tests/KVRSDK/DrawingHelpers/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using namespace Gdiplus;

// Each helper keeps to its own band of the sheet: these shapes use y 10 to 70, the tabs 90 to 126,
// the stars 135 to 175 and the pictures 190 to 334. Moving or recolouring the first rectangle also
// means changing the pixel check at (60, 40).
void drawRoundRects(Graphics& g) {
    Pen outline(Color(255, 60, 120, 60), 1);
    SolidBrush fill(Color(255, 154, 207, 114));
    DrawRoundRect(&g, 10, 10, 100, 60, TRUE, TRUE, TRUE, TRUE, 10, &outline, &fill);
    DrawRoundRect(&g, 120, 10, 100, 60, TRUE, TRUE, FALSE, FALSE, 10, &outline, &fill);
    DrawRoundRect(&g, 230, 10, 100, 60, FALSE, FALSE, FALSE, FALSE, 10, &outline, &fill);
    DrawRoundRect(&g, 340, 10, 100, 60, TRUE, FALSE, TRUE, FALSE, 20, &outline, nullptr);
    SolidBrush panel(Color(255, 230, 236, 245));
    Pen panelEdge(Color(255, 120, 140, 170), 1);
    DrawRoundRectPanel(&g, 450, 10, 120, 60, TRUE, TRUE, TRUE, TRUE, 8, &panelEdge, &panel);
}

void drawTabsAndFrames(Graphics& g) {
    SolidBrush tab(Color(255, 51, 181, 162));
    Pen tabEdge(Color(255, 20, 90, 80), 1);
    // The test samples the centre of this tab: 20 + 120 / 2 = 80 and 90 + 36 / 2 = 108.
    DrawTabShape(&g, 20, 90, 120, 36, &tab, &tabEdge, TRUE, 30, 5);
    DrawTabShape(&g, 160, 90, 120, 36, &tab, &tabEdge, FALSE, 30, 5);
    DrawTabShape(&g, 300, 90, 120, 36, &tab, &tabEdge, TRUE, 0, 5);
    DrawInsetFrame(&g, CRect(450, 95, 570, 120));
}

void drawStars(Graphics& g) {
    DrawStarRating(&g, RectF(20, 145, 100, 30), 5, 3, Color(255, 240, 180, 0), Color(255, 210, 210, 210),
                   FALSE);
    DrawStarRating(&g, RectF(140, 145, 100, 30), 5, 4, Color(255, 240, 180, 0), Color(255, 210, 210, 210),
                   TRUE);
    DrawStarRating(&g, RectF(260, 135, 200, 40), 5, 1, Color(255, 173, 50, 100), Color(255, 220, 220, 220),
                   FALSE);
}

void drawPictures(Graphics& g) {
    std::unique_ptr<Bitmap> picture(LoadPngResource(9001));
    // A failed ASSERT leaves only this helper. The calling test still runs its remaining checks,
    // but counts as failed.
    ASSERT_TRUE(picture);
    // FALSE as the last argument leaves the picture with its unique_ptr, which the later draws
    // rely on.
    DrawImageFitted(&g, picture.get(), 20, 200, 120, 80, FALSE, FALSE, FALSE);
    DrawImageScaledToFit(&g, picture.get(), 150, 200, 120, 80, FALSE, FALSE, FALSE);
    DrawImageFittedAuto(&g, picture.get(), 280, 200, 60, 80, TRUE, TRUE, FALSE);
    // The tinted copy has no other owner, so the last argument TRUE makes the draw delete it. The
    // disc mask below is handed over in the same way.
    DrawImageFitted(&g, CreateTintedImage(picture.get(), Color(255, 80, 200, 255)), 350, 200, 120, 80, FALSE,
                    FALSE, TRUE);
    const Color colors[] = {Color(255, 255, 120, 0), Color(255, 0, 160, 80), Color(255, 40, 40, 220)};
    const double values[] = {1.0, 0.7, 0.35};
    DrawImageScaledToFit(&g, CreateCircleMaskImage(9001, colors, 3, values), 480, 190, 100, 100, FALSE, FALSE,
                         TRUE);
    // Colour steps: lightened and darkened, grey and faded.
    const Color base(255, 51, 120, 200);
    const Color steps[] = {DarkenColor(160, base), DarkenColor(80, base),   base,
                           LightenColor(80, base), LightenColor(160, base), GrayColor(base),
                           SetColorAlpha(80, base)};
    // The count must match the seven entries of steps. Swatches start every 40 pixels and are 34
    // wide, which leaves a gap of 6; the last starts at x = 260.
    for (int i = 0; i < 7; ++i) {
        SolidBrush brush(steps[i]);
        DrawRoundRect(&g, 20.0f + 40.0f * static_cast<float>(i), 300, 34, 34, TRUE, TRUE, TRUE, TRUE, 6,
                      nullptr, &brush);
    }
}

TEST(DrawingSheet, DrawsEveryShapeAndPictureOntoOneSheet) {
    kvrtest::Canvas sheet(600, 350, 0xFFFFFFFF);
    Graphics& g = *sheet.graphics;
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    drawRoundRects(g);
    drawTabsAndFrames(g);
    drawStars(g);
    drawPictures(g);

    // The expected words are the fill colours in hexadecimal: 154, 207, 114 is 9A CF 72, and 51,
    // 181, 162 is 33 B5 A2.
    EXPECT_EQ(sheet.at(60, 40), 0xFF9ACF72u);  // inside the first round rectangle
    EXPECT_EQ(sheet.at(80, 108), 0xFF33B5A2u); // inside the first tab
    CLSID png{};
    // The encoder's index is returned, and 0 is a valid one, so only a negative result means that
    // no encoder was found.
    ASSERT_GE(GetEncoderClsid(L"image/png", &png), 0);
    ASSERT_EQ(sheet.bitmap.Save(QStringLiteral("DrawingHelpersSheet.png"), &png), Ok);
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("DrawingHelpersSheet.png")));
}

} // namespace
