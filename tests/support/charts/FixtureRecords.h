// The chart test bench's records: a temporary patient folder (with a
// patient.profile holding Name and BDate) into which each record variant is
// written on first use, as a main record file named by a 14-digit time stamp
// with its kind's extension. The charts build the side files themselves.
#pragma once

#include "tests/support/TempDir.h"

#include <map>
#include <string>

namespace kvrtest {

class FixtureRecords {
public:
    FixtureRecords();

    // Five minutes of a synthetic ECG without premature beats.
    std::string normal();
    // Five minutes with one premature beat in ten where the rhythm allows it.
    std::string premature();
    // Half a minute of slow rhythm: fewer than 58 clean intervals.
    std::string shortRecord();
    // A normal record whose summary side file ("$fs") is a folder, so its
    // side files can never be built or read.
    std::string unreadable();
    // A record path whose file does not exist.
    std::string missing() const;
    // The recorded five-minute arrhythmia excerpt of the analysis library's
    // test data; empty when the source tree is not known (KVR_SOURCE_DIR).
    std::string realExcerpt();
    static std::string emptyPath() { return {}; }

    // The patient folder, with '/' separators.
    std::string folder() const;

private:
    std::string write(const std::string& stamp, double seconds, double prematureShare);

    TempDir m_dir;
    std::map<std::string, std::string> m_made;
};

} // namespace kvrtest
