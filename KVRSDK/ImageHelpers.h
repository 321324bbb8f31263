// Pictures for the windows: loading them from the program's resources and
// from files, tinting and circle-masking them, and drawing them fitted into
// a box. Every returned bitmap is new and owned by the caller.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphics.h"

// The picture of resource type "PNG" with the id, or else the BITMAP
// resource of the id as 32-bit ARGB; null when neither loads.
Gdiplus::Bitmap* LoadPngResource(UINT id);

// The image file drawn into a new 32-bit premultiplied ARGB bitmap of
// width × height (the file's own size when either is 0), fitted inside it or,
// with `cover`, covering it; cleared to `background` first unless that is 0.
// Null when the file does not load.
Gdiplus::Bitmap* LoadImageFile(const QString& path, int width, int height, const Gdiplus::Color& background,
                               BOOL cover);

// Every pixel of the image multiplied by the tint (red, green, blue and
// alpha each ÷ 255), as a new 32-bit premultiplied ARGB bitmap; null for a
// null image.
Gdiplus::Bitmap* CreateTintedImage(Gdiplus::Image* image, const Gdiplus::Color& tint);

// Concentric discs of alpha 50 in the colours, the first spanning a square
// of the resource picture's larger side + 10 and the others in proportion
// to their values, shown only where the picture itself is opaque. Null when
// the picture does not load.
Gdiplus::Bitmap* CreateCircleMaskImage(UINT pngId, const Gdiplus::Color* colors, int count,
                                       const double* values);

// The three fitted draws. Each returns the rectangle drawn into (before any
// truncation), moved to the box's left and top edge when asked, or an empty
// rectangle when the graphics or the image is null; the image is deleted
// afterwards when deleteImage is set, also when nothing could be drawn.
// Fitted inside, never enlarged; high-quality bicubic, whole pixels.
Gdiplus::RectF DrawImageFitted(Gdiplus::Graphics* graphics, Gdiplus::Image* image, float x, float y,
                               float width, float height, BOOL alignLeft, BOOL alignTop, BOOL deleteImage);
// Scaled to just fit (enlarged or shrunk); floating coordinates.
Gdiplus::RectF DrawImageScaledToFit(Gdiplus::Graphics* graphics, Gdiplus::Image* image, float x, float y,
                                    float width, float height, BOOL alignLeft, BOOL alignTop,
                                    BOOL deleteImage);
// Fitted inside when the image reaches the box's width or height, else
// enlarged to just fit; floating coordinates.
Gdiplus::RectF DrawImageFittedAuto(Gdiplus::Graphics* graphics, Gdiplus::Image* image, float x, float y,
                                   float width, float height, BOOL alignLeft, BOOL alignTop,
                                   BOOL deleteImage);
