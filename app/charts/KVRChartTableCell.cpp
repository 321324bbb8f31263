/*
 * Makes the deep copy behind a copied cell picture; null stays null.
 */
#include "app/charts/KVRChartTableCell.h"

Gdiplus::Bitmap* OwnedCellImage::clone(const Gdiplus::Bitmap* image) {
    if (!image)
        return nullptr;
    return static_cast<Gdiplus::Bitmap*>(image->Clone());
}
