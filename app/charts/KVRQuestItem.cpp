/*
 * Destroys a row's selector window, if one still exists, before the selector object itself is
 * released.
 */
#include "app/charts/KVRQuestItem.h"

CKVRQuestItem::~CKVRQuestItem() {
    if (selector && selector->GetSafeHwnd())
        selector->DestroyWindow();
}
