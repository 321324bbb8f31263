/*
 * Builds the lists of picture ids and expected sizes that the chart picture tests walk through.
 * Groups with consecutive ids are expanded by PictureRun, while the vertebrae levels get their ids
 * from RegionPicture and SectionPicture. Group names serve as more than labels, since a test also
 * selects groups by words in them.
 */
#include "ChartPictureTable.h"

// PictureRun(293, 6, 160, 120) gives the ids 293 to 298, all of that size. A count of 0 gives an
// empty list.
QList<ChartPicture> PictureRun(unsigned first, int count, int width, int height) {
    QList<ChartPicture> run;
    for (int i = 0; i < count; ++i)
        run.append({first + static_cast<unsigned>(i), width, height});
    return run;
}

QList<ChartPictureGroup> IndexChartPictures() {
    return {
        {QStringLiteral("beads"), PictureRun(kFirstBead, 18, 18, 16)},
        {QStringLiteral("mosaic tiles"), PictureRun(293, 6, 160, 120)},
        {QStringLiteral("pyramid tiles"), PictureRun(299, 6, 160, 120)},
        {QStringLiteral("top margin buttons"), {{793, 20, 20}, {794, 20, 20}, {804, 20, 20}}},
        {QStringLiteral("runner"), PictureRun(kFirstRunnerFrame, kRunnerFrames, 60, 80)},
        {QStringLiteral("risk sheet buttons"), PictureRun(986, 4, 64, 64)},
    };
}

QList<ChartPictureGroup> BodyChartPictures() {
    // Seven regions and five sections at five levels each make 60 pictures. Levels count from 1,
    // regions and sections from 0.
    QList<ChartPicture> levels;
    for (int region = 0; region < 7; ++region)
        for (int level = 1; level <= 5; ++level)
            levels.append({RegionPicture(region, level), 600, 1500});
    for (int section = 0; section < 5; ++section)
        for (int level = 1; level <= 5; ++level)
            levels.append({SectionPicture(section, level), 600, 1500});
    return {
        {QStringLiteral("dosha orbs"), PictureRun(629, 8, 256, 256)},
        {QStringLiteral("dosha glows"), PictureRun(640, 6, 512, 512)},
        {QStringLiteral("dosha emblems"), PictureRun(661, 2, 256, 256)},
        {QStringLiteral("chakra glows"), PictureRun(607, 7, 512, 512)},
        {QStringLiteral("chakra symbols"), PictureRun(614, 7, 64, 64) + PictureRun(394, 7, 128, 128)},
        {QStringLiteral("note"), {{463, 24, 24}}},
        {QStringLiteral("five elements"), {{1995, 1007, 1007}}},
        {QStringLiteral("vertebrae levels"), levels},
        {QStringLiteral("vertebrae legend and outline"),
         {{kSpineLegend, 440, 600}, {kSpineOutline, 600, 1500}}},
    };
}

// Ids rise with the level in blocks of five: region 0 has 1817 to 1821 and region 6 ends at 1851.
// The level must stay within 1 to 5, as level 6 of region 0 would give 1822, the id of region 1 at
// level 1.
unsigned RegionPicture(int region, int level) {
    return static_cast<unsigned>(1816 + 5 * region + level);
}

// Here ids fall as the level rises: section 0 runs from 1169 at level 1 down to 1165 at level 5,
// and section 4 from 1189 down to 1185.
unsigned SectionPicture(int section, int level) {
    return static_cast<unsigned>(1170 + 5 * section - level);
}
