/*
 * Turns a role and the male flag into a file of the temporary folder. Points are encoded by
 * OutlineBytes and handed to the byte overload, which does the writing for valid and broken
 * content alike.
 */
#include "tests/app/charts/OutlineFolder.h"

namespace kvrtest {

std::string OutlineFolder::PathOf(BodyOutlineRole role, bool male) const {
    return KVRBodyOutlineFile::FilePath(Folder(), role, male).toStdString();
}

void OutlineFolder::Write(BodyOutlineRole role, bool male, const std::string& bytes) const {
    // mid(1) drops the first character of FileName before the rest goes to TempDir.
    m_dir.write(KVRBodyOutlineFile::FileName(role, male).mid(1).toStdString(), bytes);
}

void OutlineFolder::Write(BodyOutlineRole role, bool male, const std::vector<XY>& points) const {
    Write(role, male, OutlineBytes(points));
}

void OutlineFolder::WriteValidSet(bool male) const {
    Write(BodyOutlineRole::Body, male, {{4, 2}, {6, 2}, {6, 8}, {4, 8}});
    Write(BodyOutlineRole::AuraBase, male, {{3, 1}, {7, 1}, {7, 9}, {3, 9}});
    Write(BodyOutlineRole::AuraDirections, male, {{1, 0}, {9, 0}, {9, 10}, {1, 10}});
    Write(BodyOutlineRole::Chakra, male, {{5, 0}, {10, 10}, {0, 10}});
}

} // namespace kvrtest
