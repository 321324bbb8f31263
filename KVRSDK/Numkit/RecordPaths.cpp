/*
 * Cuts record paths by plain text search, without touching the file system, to name side files and
 * to read the time digits of a file name.
 */
#include "KVRSDK/Numkit/RecordPaths.h"

std::string ReplaceRecordExtension(std::string_view path, std::string_view ext) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string result(path.substr(0, dot + 1));
    // The dot is kept and ext supplies no dot of its own: "a/b.kvrten" with "dat" gives "a/b.dat".
    result += ext;
    return result;
}

std::string_view RecordFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

namespace {

int TwoDigitsAt(std::string_view name, std::size_t position) {
    if (name.size() < position + 2)
        return 0;
    const char high = name[position];
    const char low = name[position + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9')
        return 0;
    // No range is enforced: "99" gives 99, even for an hour.
    return (high - '0') * 10 + (low - '0');
}

} // namespace

RecordStampTime RecordStampTimeOfPath(std::string_view path) {
    const std::string_view name = RecordFileName(path);
    // Each pair is read separately, so a name that ends after the hour still yields the hour, with
    // minute and second 0.
    return {TwoDigitsAt(name, 8), TwoDigitsAt(name, 10), TwoDigitsAt(name, 12)};
}
