// A program folder of its own for outline tests: writes outline files (or
// what a tampered folder may hold in their place) under its Gfx folder.
#pragma once

#include "app/charts/KVRBodyOutlineFile.h"
#include "tests/app/charts/OutlineBytes.h"
#include "tests/support/TempDir.h"

#include <QString>

namespace kvrtest {

class OutlineFolder {
public:
    QString Folder() const { return QString::fromStdString(m_dir.path().string()); }
    std::string PathOf(BodyOutlineRole role, bool male) const;

    void Write(BodyOutlineRole role, bool male, const std::string& bytes) const;
    void Write(BodyOutlineRole role, bool male, const std::vector<XY>& points) const;
    // A small valid set of all four files: a body inside an aura base inside
    // the aura directions, and a chakra figure.
    void WriteValidSet(bool male) const;

private:
    TempDir m_dir;
};

} // namespace kvrtest
