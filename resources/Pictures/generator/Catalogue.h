// The pictures the generator can draw, by the name of their SVG source
// (relative to the generated folder, e.g. "beads/Bead07.svg"). Each design
// family adds its variants.
#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace pictures {

using Catalogue = QMap<QString, std::function<QString()>>;

void AddBeadPictures(Catalogue& catalogue);        // beads and mosaic tiles
void AddPyramidPictures(Catalogue& catalogue);     // pyramid tiles
void AddRunnerPictures(Catalogue& catalogue);      // runner frames
void AddMeterPictures(Catalogue& catalogue);       // picture-meter faces
void AddGlowPictures(Catalogue& catalogue);        // dosha and chakra glows
void AddOrbPictures(Catalogue& catalogue);         // dosha orbs and emblems
void AddChakraPictures(Catalogue& catalogue);      // chakra symbols
void AddElementPictures(Catalogue& catalogue);     // five-element diagram
void AddSpinePictures(Catalogue& catalogue);       // vertebrae level pictures
void AddIndexTilePictures(Catalogue& catalogue);   // quadrant and health tiles
void AddHumanFigurePictures(Catalogue& catalogue); // human stress tiles
void AddAcpDiscPictures(Catalogue& catalogue);     // ACP disc tiles
void AddFractalPictures(Catalogue& catalogue);     // fractal examples

Catalogue FullCatalogue();

} // namespace pictures
