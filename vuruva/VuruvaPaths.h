// The trainer's folders and its picture list: the program folder, a private
// temporary folder for the export, and the pictures of the Images folder.
#pragma once

#include "vuruva/PictureList.h"

#include <QString>

namespace vuruva {

// Whether a name in the Images folder is a picture: its last three
// characters (the whole name when it is shorter) equal one of bmp, dds, dib,
// hdr, jpg, pfm, png, ppm or tga without regard to case.
bool IsPictureName(const QString& name);

// The export's scratch folder: <user temporary base>/Vovoze, private to the
// user; the program folder when it cannot be had.
QString VuruvaTemporaryFolder(const QString& programFolder);

// Fills the picture list with the pictures of <program folder>/Images,
// sorted by name without regard to case (so every run shows the same order).
// When there is none, shows "Images not found." and returns false.
bool InitVuruvaPictures(const QString& programFolder, PictureList& pictures);

} // namespace vuruva
