// Files dropped on a window: the handle WM_DROPFILES carries and the calls
// that read it.
#pragma once

#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

struct HDROP__ {
    QStringList files; // local paths with '/'
    CPoint point;      // client coordinates of the drop
};
using HDROP = HDROP__*;

constexpr UINT kDragQueryCount = 0xFFFFFFFF;

// With index kDragQueryCount: the number of files. Otherwise the length of
// file `index` (0 when there is none), written to `name` when not null.
UINT DragQueryFile(HDROP drop, UINT index, QString* name);
BOOL DragQueryPoint(HDROP drop, POINT* point);
// The drop belongs to the message; nothing needs freeing.
void DragFinish(HDROP drop);
