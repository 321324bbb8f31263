/*
 * Reads the dropped files and the drop point out of the structure behind the handle, without
 * changing it.
 */
#include "platform/win/DropFiles.h"

UINT DragQueryFile(HDROP drop, UINT index, QString* name) {
    if (!drop)
        return 0;
    // Must come before the range check, which would answer 0 for this value.
    if (index == kDragQueryCount)
        return static_cast<UINT>(drop->files.size());
    // `name` stays untouched when there is no such file.
    if (index >= static_cast<UINT>(drop->files.size()))
        return 0;
    const QString& file = drop->files.at(static_cast<qsizetype>(index));
    if (name)
        *name = file;
    return static_cast<UINT>(file.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    if (!drop || !point)
        return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP) {}
