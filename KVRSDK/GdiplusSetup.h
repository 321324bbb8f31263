// Starting and stopping the drawing layer for the program, and finding an
// image encoder by MIME type for Image::Save.
#pragma once

#include "platform/gfx/ImageCodec.h"

// The drawing layer runs on Qt and needs no start of its own; the two calls
// keep the program's start-up and shutdown in their usual shape and record
// whether drawing was started.
void StartGdiplus();
void StopGdiplus();
bool IsGdiplusStarted();

// The index of the image encoder whose MIME type is exactly `mimeType`
// ("image/png", "image/jpeg", "image/bmp"), its class id written to
// `clsid`; -1 when there is none.
int GetEncoderClsid(const Gdiplus::WCHAR* mimeType, CLSID* clsid);
