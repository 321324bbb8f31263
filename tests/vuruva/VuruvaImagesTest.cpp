/*
 * Walks the staged pictures in list order, checks that each one decodes at the expected size, and
 * tiles them into one sheet saved in the working folder. It relies on a fresh list handing out its
 * paths in the order of Names(), since failures are reported under names[i].
 */
#include "vuruva/PictureList.h"
#include "vuruva/VuruvaPaths.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// The staged pictures: every one a picture by name, readable, 1024 by 768,
// in both kinds the build makes. A contact sheet is left for people to look at.
TEST(VuruvaImages, TheStagedPicturesLoad) {
    const char* stage = std::getenv("KVR_STAGE_DIR");
    vuruva::PictureList pictures;
    if (!stage || !vuruva::InitVuruvaPictures(stage, pictures))
        GTEST_SKIP() << "the staged Images folder is not there (run through ctest)";
    const QStringList& names = pictures.Names();
    EXPECT_GE(names.size(), 8);
    EXPECT_FALSE(names.filter(".jpg").isEmpty());
    EXPECT_FALSE(names.filter(".png").isEmpty());

    constexpr int kThumbWidth = 256, kThumbHeight = 192, kColumns = 3;
    // The row count rounds up: 8 pictures in 3 columns give (8 + 2) / 3 = 3 rows, a sheet of 768
    // by 576.
    QImage sheet(kColumns * kThumbWidth, int((names.size() + kColumns - 1) / kColumns) * kThumbHeight,
                 QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QImage picture(pictures.NextPicturePath());
        ASSERT_FALSE(picture.isNull()) << names[i].toStdString();
        EXPECT_EQ(picture.size(), QSize(1024, 768)) << names[i].toStdString();
        painter.drawImage(QRect(int(i % kColumns) * kThumbWidth, int(i / kColumns) * kThumbHeight,
                                kThumbWidth, kThumbHeight),
                          picture);
    }
    painter.end();
    sheet.save("vuruva_staged_images.png");
}
