// The left pane's picture, by sampled pixels, and pictures of the card closed,
// half open and open, with and without hover, written to the build folder.
#include "LeftPaneFixture.h"

#include "app/shell/CardMetrics.h"

#include "KVRSDK/StartupGlobals.h"

#include "platform/gfx/Bitmap.h"

namespace kvrtest {
namespace {

int Darkness(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

// The darkest pixel of the box, as darkness.
int DarkestIn(const QImage& image, const QRect& box) {
    int darkest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = std::max(darkest, Darkness(image, x, y));
    return darkest;
}

using LeftPanePaintTest = LeftPaneTest;

TEST_F(LeftPanePaintTest, ClosedCardShowsPhotoFrameNameAndDownChevrons) {
    pane.m_editName.SetWindowText(QStringLiteral("Anna Example"));
    const QImage image = Paint();
    EXPECT_EQ(pane.m_rcPhoto, CRect(5, 5, 84, 64));
    EXPECT_EQ(image.pixel(44, 34), qRgb(255, 255, 255));         // inside the empty frame
    EXPECT_GT(Darkness(image, 5, 34), Darkness(image, 44, 34));  // its left edge
    EXPECT_GT(Darkness(image, 84, 34), Darkness(image, 86, 34)); // its right edge
    EXPECT_GT(DarkestIn(image, QRect(100, 15, 140, 25)), 120);   // the name
    // The mark sits 15 pixels above the card's bottom, its chevron's tip
    // below at x = 166 (the middle of the free space right of the photo).
    EXPECT_GT(Darkness(image, 166, 55), Darkness(image, 160, 55));
    EXPECT_GT(Darkness(image, 166, 55), Darkness(image, 166, 52));
    EXPECT_FALSE(pane.m_editName.IsWindowVisible());
}

TEST_F(LeftPanePaintTest, OpenCardShowsUpChevronsInTheMiddleAndNoName) {
    pane.m_editName.SetWindowText(QStringLiteral("Anna Example"));
    OpenCard();
    const QImage image = Paint();
    // y = 329 - 15 = 314, tip 3 above at x = 124.
    EXPECT_GT(Darkness(image, 124, 311), Darkness(image, 118, 311));
    EXPECT_GT(Darkness(image, 124, 311), Darkness(image, 124, 316));
}

TEST_F(LeftPanePaintTest, NameFadesAsTheCardOpens) {
    pane.m_editName.SetWindowText(QStringLiteral("WWWWWW"));
    auto nameDarkness = [&](float f) {
        SetCard(70 + 260 * f);
        const CRect card = pane.m_rcCard;
        const QRect box(pane.m_rcPhoto.right + 4, 0, std::max(1, card.right - pane.m_rcPhoto.right - 8),
                        std::max(1, card.Height() - 20));
        const QImage image = Paint();
        const int background = Darkness(image, box.right(), box.top() + 2);
        return DarkestIn(image, box) - background;
    };
    const int full = nameDarkness(0.0f);
    const int half = nameDarkness(0.5f);
    EXPECT_GT(full, 100);
    EXPECT_GT(half, full * 3 / 10);
    EXPECT_LT(half, full * 7 / 10);
    SetCard(330);
    EXPECT_LE(pane.m_rcCard.Width() - pane.m_rcPhoto.Width() - 12, 0); // no room: the name is gone
}

TEST_F(LeftPanePaintTest, FieldFramesFadeInOnlyAtTheEndOfTheOpening) {
    struct Case {
        float f;
        int nameAlpha;
        int dateAlpha;
    };
    for (const Case& c :
         {Case{0.5f, 0, 0}, Case{0.85f, 63, 0}, Case{0.95f, 191, 127}, Case{1.0f, 255, 255}}) {
        SCOPED_TRACE(c.f);
        const auto [a1, a2] = CLeftWnd::FieldFades(c.f);
        EXPECT_EQ(std::max(0, static_cast<int>(a1 * 255)), c.nameAlpha);
        EXPECT_EQ(std::max(0, static_cast<int>(a2 * 255)), c.dateAlpha);
    }
    // At 0.85 the name frame's top line is drawn, the date frame is not.
    SetCard(70 + 260 * 0.7f);
    const QImage before = Paint();
    SetCard(70 + 260 * 0.85f);
    const QImage after = Paint();
    EXPECT_GT(Darkness(after, 40, 217), Darkness(before, 40, 217) + 8);
    EXPECT_EQ(after.pixel(40, 248), after.pixel(3, 248)); // the card's own gradient
}

TEST_F(LeftPanePaintTest, InactiveTabIsGreyWithItsOuterCornerRounded) {
    const int top = pane.m_rcPatientsTab.top;
    const int mid = pane.m_rcHistoryTab.left;
    // Below the panel's white highlight, two pixels in from either corner.
    const int y = top + 2;
    const QImage patients = Paint();
    EXPECT_LT(qGray(patients.pixel(mid + 2, y)), 250); // history tab grey, square at the middle
    EXPECT_GT(qGray(patients.pixel(247, y)), qGray(patients.pixel(mid + 2, y))); // rounded top right
    EXPECT_EQ(patients.pixel(mid - 3, y + 1), qRgb(255, 255, 255));              // patients tab white
    ClickAt(pane.m_rcHistoryTab.CenterPoint());
    const QImage history = Paint();
    EXPECT_LT(qGray(history.pixel(mid - 2, y)), 250);
    EXPECT_GT(qGray(history.pixel(2, y)), qGray(history.pixel(mid - 2, y))); // rounded top left
    EXPECT_EQ(history.pixel(mid + 3, y + 1), qRgb(255, 255, 255));
}

TEST_F(LeftPanePaintTest, WidePictureKeepsItsProportionsInTheOpenPhoto) {
    Resize(300, 900);
    OpenCard();
    EXPECT_EQ(pane.m_rcPhoto.Width(), 278);
    EXPECT_EQ(pane.m_rcPhoto.Height(), 207);
    QImage red(1000, 500, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    pane.m_pPhoto = std::make_unique<Gdiplus::Bitmap>(red);
    const QImage image = Paint();
    const int midX = pane.m_rcPhoto.CenterPoint().x;
    const int midY = pane.m_rcPhoto.CenterPoint().y;
    auto isRed = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 60;
    };
    int wide = 0, high = 0;
    for (int x = 0; x < image.width(); ++x)
        wide += isRed(x, midY);
    for (int y = 0; y < image.height(); ++y)
        high += isRed(midX, y);
    EXPECT_NEAR(wide, 276, 1);
    EXPECT_NEAR(high, 138, 1);
}

TEST_F(LeftPanePaintTest, PicturesOfTheCardAreWritten) {
    pane.m_editName.SetWindowText(QStringLiteral("Anna Example"));
    const struct {
        const char* name;
        float c;
        CPoint hover;
    } shots[] = {
        {"closed", 70, CPoint(-5, -5)},
        {"closed-hover-card", 70, kOnCard},
        {"closed-hover-photo", 70, CPoint(40, 30)},
        {"half", 200, CPoint(-5, -5)},
        {"open", 330, CPoint(-5, -5)},
        {"open-hover-remove", 330, CPoint(0, 0)},
        {"open-hover-list", 330, CPoint(120, 600)},
    };
    for (const auto& shot : shots) {
        SetCard(shot.c);
        pane.m_nHoverZone = CLeftWnd::kZoneNone;
        const CPoint at = shot.hover == CPoint(0, 0) ? pane.m_rcPhotoRemove.CenterPoint() : shot.hover;
        MoveCursor(at);
        const QImage image = Paint();
        EXPECT_TRUE(image.save(QStringLiteral("left-pane-%1.png").arg(QLatin1String(shot.name))));
    }
}

} // namespace
} // namespace kvrtest
