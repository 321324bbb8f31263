// CTamberDoc: the document of the main view. It holds nothing: every datum
// lives in the patient folders. CArchive is the little of the framework's
// archive that its Serialize asks.
#pragma once

#include "platform/win/WinTypes.h"

class CArchive {
public:
    explicit CArchive(bool storing) : m_storing(storing) {}
    BOOL IsStoring() const { return m_storing ? TRUE : FALSE; }

private:
    bool m_storing;
};

class CTamberDoc {
public:
    // A new document needs nothing prepared.
    BOOL OnNewDocument() { return TRUE; }
    // Reads and writes nothing.
    void Serialize(CArchive& archive);
};
