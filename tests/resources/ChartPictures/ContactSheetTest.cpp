// Writes the contact sheets of the chart pictures into the test's build
// folder for people to look at: every picture at 1x and 2x on the grounds it
// is shown on, the runner's stride, and each vertebrae chart's spine composed
// from its level pictures.
#include "ContactSheet.h"
#include "ChartPictureTable.h"
#include "PictureLoading.h"

#include "app/charts/MeterFaces.h"
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>

namespace {

// Keeps the order of the pictures. One that does not load stays in the list as a null image, which
// adds no width to its row but still a gap.
QList<QImage> Load(const QList<ChartPicture>& pictures) {
    QList<QImage> images;
    for (const ChartPicture& picture : pictures)
        images.append(LoadChartPicture(picture.id));
    return images;
}

QList<QImage> MeterFaces() {
    QList<QImage> faces;
    for (const unsigned id : {meter_faces::kNoValueFace, meter_faces::kLowFace, meter_faces::kMiddleFace,
                              meter_faces::kHighFace}) {
        // Each bitmap is owned for one round only; the list keeps the QImage taken from it.
        const std::unique_ptr<Gdiplus::Bitmap> face(Gdiplus::Bitmap::FromResource(id));
        faces.append(face->qimage());
    }
    return faces;
}

// The spine of one chart: the pictures of every part at its level drawn over
// one another, then the overlay when there is one.
QImage Spine(const std::function<unsigned(int, int)>& picture, const QList<int>& levels, unsigned overlay) {
    // Every picture is drawn at the origin, so a part's place on the spine comes from its position
    // within its own picture. The transparent fill lets the sheet's ground show through between
    // the parts.
    QImage spine(600, 1500, QImage::Format_ARGB32);
    spine.fill(Qt::transparent);
    QPainter painter(&spine);
    // Parts count from 0 and levels from 1; the length of `levels` decides how many parts are
    // drawn.
    for (int part = 0; part < levels.size(); ++part)
        painter.drawImage(0, 0, LoadChartPicture(picture(part, levels[part])));
    if (overlay)
        painter.drawImage(0, 0, LoadChartPicture(overlay));
    return spine;
}

// Returns five spines with all parts at one level, then one with mixed levels, and with a nonzero
// overlay that mixed spine once more with the overlay on top: seven pictures, or six without an
// overlay.
QList<QImage> Spines(const std::function<unsigned(int, int)>& picture, int parts, unsigned overlay) {
    QList<QImage> spines;
    for (int level = 1; level <= 5; ++level)
        spines.append(Spine(picture, QList<int>(parts, level), 0));
    // Holds seven levels, so `parts` may be at most 7. Five parts take 5, 4, 2, 1, 3, which still
    // shows each level once.
    const QList<int> mixed = {5, 4, 2, 1, 3, 5, 2};
    spines.append(Spine(picture, mixed.mid(0, parts), 0));
    if (overlay)
        spines.append(Spine(picture, mixed.mid(0, parts), overlay));
    return spines;
}

// The ground's name is part of the file name, so the second sheet does not overwrite the first.
// The only check is that the file is written; how the pictures look is left to people.
TEST(ChartPictureSheets, IndexAndGaugeCharts) {
    for (const auto& [ground, name] :
         {std::pair{ContactSheet::Ground::Cream, "cream"}, std::pair{ContactSheet::Ground::White, "white"}}) {
        ContactSheet sheet(ground);
        for (const ChartPictureGroup& group : IndexChartPictures()) {
            sheet.AddRow(group.name + QStringLiteral(" 1x"), Load(group.pictures), 1);
            sheet.AddRow(group.name + QStringLiteral(" 2x"), Load(group.pictures), 2);
        }
        sheet.AddRow(QStringLiteral("meter faces 1x"), MeterFaces(), 1);
        sheet.AddRow(QStringLiteral("meter faces 2x"), MeterFaces(), 2);
        EXPECT_TRUE(sheet.Save(QStringLiteral("index_pictures_%1.png").arg(QLatin1String(name))));
    }
}

TEST(ChartPictureSheets, RunnerStride) {
    ContactSheet sheet(ContactSheet::Ground::Cream);
    // Loaded once and shown at both scales, so the two rows hold the same frames.
    const QList<QImage> frames = Load(PictureRun(kFirstRunnerFrame, kRunnerFrames, 60, 80));
    sheet.AddRow(QStringLiteral("runner frames 324-335, one stride"), frames, 2);
    sheet.AddRow(QStringLiteral("1x"), frames, 1);
    EXPECT_TRUE(sheet.Save(QStringLiteral("runner_stride.png")));
}

TEST(ChartPictureSheets, BodyAndEnergyCharts) {
    for (const auto& [ground, name] : {std::pair{ContactSheet::Ground::DarkBlue, "blue"},
                                       std::pair{ContactSheet::Ground::White, "white"}}) {
        ContactSheet sheet(ground);
        for (const ChartPictureGroup& group : BodyChartPictures()) {
            // The vertebrae pictures are left out as single groups because the spine rows below
            // show them composed.
            if (group.name.startsWith(QLatin1String("vertebrae")))
                continue;
            // The first picture's width in the table sets the scale for its whole group: 500 and
            // wider is halved, 499 stays at full size.
            const double scale = group.pictures.first().width >= 500 ? 0.5 : 1;
            sheet.AddRow(group.name, Load(group.pictures), scale);
        }
        // At 0.25 a 600x1500 spine takes 150x375 pixels, so the seven of this row need 12 + 7 *
        // 160 + 12 = 1144 pixels of width.
        sheet.AddRow(QStringLiteral("seven regions, levels 1-5, mixed, mixed with the outline"),
                     Spines(RegionPicture, 7, kSpineOutline), 0.25);
        sheet.AddRow(QStringLiteral("five sections, levels 1-5, mixed"), Spines(SectionPicture, 5, 0), 0.25);
        sheet.AddRow(QStringLiteral("spine legend"), {LoadChartPicture(kSpineLegend)}, 0.5);
        EXPECT_TRUE(sheet.Save(QStringLiteral("body_pictures_%1.png").arg(QLatin1String(name))));
    }
}

} // namespace
