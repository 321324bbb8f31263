#include "app/shell/TamberDoc.h"

void CTamberDoc::Serialize(CArchive& archive) {
    // Nothing is stored in either direction.
    static_cast<void>(archive.IsStoring());
}
